#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the test suite.
#   iniciar DIR   creates and starts a cluster in a new temporary folder (data,
#                 log and Unix socket; no TCP port) and writes its address to
#                 DIR/servidor
#   detener DIR   stops the cluster named in DIR/servidor and removes its folder
# CTest runs these as the setup and cleanup of the "postgresql" fixture; test.sh
# also calls `detener` on exit, so a cluster never outlives the run.
set -uo pipefail

accion="${1:-}"
estado="${2:-}"
if [ -z "$accion" ] || [ -z "$estado" ]; then
  echo "Uso: $0 iniciar|detener CARPETA" >&2
  exit 2
fi

falla() {
  echo "PostgreSQL de pruebas: $* — las pruebas sobre PostgreSQL no pueden correr." >&2
  exit 1
}

binarios() {
  local d
  d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -n "$d" ] && [ -x "$d/initdb" ]; then
    echo "$d"
  elif command -v initdb >/dev/null 2>&1; then
    dirname "$(command -v initdb)"
  fi
}

# The server refuses to run as root: there it runs as the "postgres" account
# that Debian's package creates.
como_dueno() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

detener() {
  local archivo="$estado/servidor" carpeta bin
  [ -f "$archivo" ] || return 0
  carpeta=$(sed -n 's/^host=//p' "$archivo")
  bin=$(binarios)
  if [ -n "$carpeta" ] && [ -f "$carpeta/datos/postmaster.pid" ] && [ -n "$bin" ]; then
    como_dueno "$bin/pg_ctl" -D "$carpeta/datos" -m immediate -w stop >/dev/null 2>&1 ||
      kill -9 "$(head -n 1 "$carpeta/datos/postmaster.pid")" 2>/dev/null
  fi
  case "$carpeta" in
  /tmp/clinara-pg.*) rm -rf "$carpeta" ;;
  esac
  rm -f "$archivo"
}

iniciar() {
  detener # a cluster left behind by an interrupted run
  local bin carpeta
  bin=$(binarios)
  [ -n "$bin" ] || falla "falta el paquete postgresql (./test.sh lo instala)"
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    falla "se corre como root y no existe la cuenta postgres para el servidor"
  fi
  mkdir -p "$estado" || falla "no se pudo crear $estado"
  carpeta=$(mktemp -d /tmp/clinara-pg.XXXXXX) || falla "no se pudo crear la carpeta temporal"
  printf 'host=%s\nport=5432\nuser=postgres\n' "$carpeta" >"$estado/servidor"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$carpeta"

  if ! como_dueno "$bin/initdb" -D "$carpeta/datos" -U postgres --auth=trust -E UTF8 \
    --locale=C.UTF-8 --no-sync >"$carpeta/initdb.log" 2>&1; then
    falla "initdb falló: $(tail -n 1 "$carpeta/initdb.log")"
  fi
  # Speed over durability: the cluster is deleted at the end of the run.
  if ! como_dueno "$bin/pg_ctl" -D "$carpeta/datos" -l "$carpeta/servidor.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$carpeta' -c port=5432 \
        -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
    start >/dev/null 2>&1; then
    falla "el servidor no arrancó: $(tail -n 1 "$carpeta/servidor.log" 2>/dev/null)"
  fi
  local disponible
  disponible=$("$bin/psql" -h "$carpeta" -p 5432 -U postgres -d postgres -XAtq \
    -c "SELECT count(*) FROM pg_available_extensions WHERE name = 'unaccent'" 2>&1)
  [ "$disponible" = "1" ] || falla "el servidor no responde o le falta la extensión unaccent ($disponible)"
  echo "PostgreSQL de pruebas en $carpeta"
}

case "$accion" in
iniciar) iniciar ;;
detener) detener ;;
*)
  echo "Acción desconocida: $accion" >&2
  exit 2
  ;;
esac
