#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. With CLINICA_CI=1 it builds as
# continuous integration does (-DCLINICA_CI=ON: warnings are errors, no debug information).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
args=(-DCLINICA_TESTS=ON)
[ "${CLINICA_CI:-0}" = 1 ] && args+=(-DCLINICA_CI=ON)
bash "$root/scripts/build.sh" "${args[@]}"
cd "${CLINICA_BUILD_DIR:-$root/build}"
# Many tests wait on their databases and servers rather than on the processor: run more than one per core.
ctest --output-on-failure --timeout 600 -j "$(( $(nproc) * ${CLINICA_TEST_JOBS_PER_CORE:-2} ))" "$@"
