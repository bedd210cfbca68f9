#!/usr/bin/env bash
# Checks that every C++ file of src, tests and bench is as clang-format (the
# .clang-format at the root) writes it; names each file that is not and fails.
# With --corregir it rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/paquetes.sh clang-format
mapfile -t archivos < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ "${1:-}" = "--corregir" ]; then
  clang-format -i "${archivos[@]}"
  exit 0
fi
# One run over every file; each place off format is reported as "file:line:col: ...".
salida=$(clang-format --dry-run "${archivos[@]}" 2>&1) || {
  echo "clang-format no pudo leer los archivos:"
  printf '%s\n' "$salida" | head -20
  exit 1
}
mapfile -t fuera < <(printf '%s\n' "$salida" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: \(warning\|error\): .*/\1/p' | sort -u)
if [ ${#fuera[@]} -gt 0 ]; then
  echo "Formato distinto del de .clang-format (corríjalo con scripts/formato.sh --corregir):"
  printf '  %s\n' "${fuera[@]}"
  exit 1
fi
echo "Formato: ${#archivos[@]} archivos conformes."
