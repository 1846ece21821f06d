#!/usr/bin/env bash
# Runs the RTF reader under libFuzzer for a bounded time (default 120 s), as a step of its own.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CLINICA_BUILD_DIR:-$root/build}
seconds=${1:-120}
mkdir -p "$build"
# The run itself is bounded by libFuzzer; the limit also covers its small clang build.
timeout $((seconds + 600)) bash "$root/tests/platform/richtext/fuzz.sh" "$root" "$build" "$seconds"
