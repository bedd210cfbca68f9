#!/usr/bin/env bash
# Runs every benchmark built in <build>/bench once, briefly: each timed round
# and each repetition once (CLINARA_BENCH_BREVE), the rest at Google
# Benchmark's least time. A benchmark whose own check fails, or that does not
# end well, fails the run, named; at the end the time of each and of all.
# Usage: bench/breve.sh [build folder, default build]
set -uo pipefail
cd "$(dirname "$0")/.."
carpeta="${1:-build}/bench"
programas=()
for programa in "$carpeta"/bench_*; do
  [ -f "$programa" ] && [ -x "$programa" ] && programas+=("$programa")
done
if [ ${#programas[@]} -eq 0 ]; then
  echo "No hay benchmarks en $carpeta (se compilan con -DCLINARA_BENCH=ON)."
  exit 1
fi
export QT_QPA_PLATFORM=offscreen CLINARA_BENCH_BREVE=1
# The patient search's store of 100,000 patients is filled row by row, the
# longest part of the run; a few thousand show that it works.
export CLINARA_BENCH_PACIENTES="${CLINARA_BENCH_PACIENTES:-5000}"
# As CTest runs the tests of a sanitized build: Qt's caches are no leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
salidas=$(mktemp -d)
trap 'rm -rf "$salidas"' EXIT
fallidos=()
inicio=$SECONDS
for programa in "${programas[@]}"; do
  nombre=$(basename "$programa")
  antes=$SECONDS
  if "$programa" --benchmark_min_time=0 >"$salidas/$nombre" 2>&1; then
    echo "$nombre: bien ($((SECONDS - antes)) s)"
  else
    echo "$nombre: FALLÓ ($((SECONDS - antes)) s); su salida:"
    tail -n 40 "$salidas/$nombre"
    fallidos+=("$nombre")
  fi
done
echo "Benchmarks: ${#programas[@]} en $((SECONDS - inicio)) s."
if [ ${#fallidos[@]} -gt 0 ]; then
  echo "Fallaron: ${fallidos[*]}"
  exit 1
fi
