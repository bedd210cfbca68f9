#!/usr/bin/env bash
# Installs what is missing, builds, sets up (or completes, or upgrades) the
# program folder and stores, and starts Clinara.
set -euo pipefail
cd "$(dirname "$0")"
scripts/preparar.sh

# On the first start this creates the stores and asks for the Administrador
# password until an acceptable one is typed twice; later it changes nothing
# unless the store lacks something. It stops when input ends.
build/clinara --inicializar
exec build/clinara "$@"
