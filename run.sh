#!/usr/bin/env bash
# Installs what is missing, builds, creates the program folder and store on the
# first start, and starts Clinara.
set -euo pipefail
cd "$(dirname "$0")"
scripts/preparar.sh

carpeta="${CLINARA_HOME:-$HOME/.local/share/Quorvanta}"
if [ ! -f "$carpeta/ZUV Datos.mdb" ]; then
  echo "Primer inicio: se crea la carpeta del programa en $carpeta"
  build/clinara --inicializar
fi
exec build/clinara "$@"
