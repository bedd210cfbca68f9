#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest. Tests
# that write the main store run twice: on SQLite (label "sqlite") and on a
# throw-away PostgreSQL cluster (label "postgresql") that CTest starts and
# stops through scripts/postgresql-pruebas.sh.
set -euo pipefail
cd "$(dirname "$0")"
raiz="$PWD"
scripts/preparar.sh postgresql
export QT_QPA_PLATFORM=offscreen
# CTest stops the cluster after the last test that needs it, failed or not;
# this also covers a run that is itself interrupted.
trap '"$raiz/scripts/postgresql-pruebas.sh" detener "$raiz/build/postgresql" || true' EXIT
cd build
ctest --output-on-failure --parallel "$(nproc)"
