#!/usr/bin/env bash
# Runs the built tests once more with the clock moved to another moment (libfaketime), so a test bound to
# the day it was written cannot pass. Usage: scripts/test-relogio.sh "YYYY-MM-DD HH:MM:SS" [ctest args]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
alvo=${1:?usage: test-relogio.sh "YYYY-MM-DD HH:MM:SS" [ctest args]}
shift
lib=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketimeMT\.so\.1$' | head -1)
[ -n "$lib" ] || { echo "libfaketime is not installed (scripts/install-deps.sh)"; exit 1; }
cd "${CLINICA_BUILD_DIR:-$root/build}"
# An offset rather than a fixed start: every process of the run, servers included, sees one clock that
# goes on running. The monotonic clock stays real: timers and timeouts keep their length.
export FAKETIME="+$(( $(date -d "$alvo" +%s) - $(date +%s) ))"
export FAKETIME_DONT_FAKE_MONOTONIC=1
export LD_PRELOAD="$lib${LD_PRELOAD:+:$LD_PRELOAD}"
echo "Tests under the clock of $(date '+%d/%m/%Y %H:%M:%S')"
ctest --output-on-failure --timeout 600 -j "$(( $(nproc) * ${CLINICA_TEST_JOBS_PER_CORE:-2} ))" "$@"
