#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and builds in build/.
# Extra package names given as arguments are installed too (test.sh: postgresql).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/paquetes.sh cmake ninja-build g++ pkg-config ccache qt6-base-dev libqt6sql6-sqlite \
  libqt6sql6-psql libqt6sql6-odbc libsodium-dev libsqlite3-dev libpq-dev libgl-dev \
  qt6-image-formats-plugins libgif-dev fonts-open-sans fonts-dejavu-core fonts-liberation2 \
  poppler-utils libbenchmark-dev sqlite3 qt6-translations-l10n "$@"

# Under CI (the variable CI set) the build only serves one test run: it is compiled with -O1 -g0,
# under AddressSanitizer and UndefinedBehaviorSanitizer, with warnings as errors, and compiles
# every benchmark. Said on every configure, so that a later build of the same folder outside CI
# goes back to the normal optimised build.
ci=OFF
[ -n "${CI:-}" ] && ci=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLINARA_COMPILACION_LIGERA=$ci \
  -DCLINARA_SANITIZADORES=$ci -DCLINARA_BIBLIOTECAS_COMPARTIDAS=$ci -DCLINARA_BENCH=$ci \
  -DCLINARA_AVISOS_COMO_ERRORES=$ci >/dev/null
cmake --build build --parallel "$(nproc)"
