#!/usr/bin/env bash
# Runs the file readers under libFuzzer for a bounded time each (default 120 s), as a step of its own:
# the RTF reader, then the Paradox table reader and writer.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CLINICA_BUILD_DIR:-$root/build}
seconds=${1:-120}
mkdir -p "$build"
# Each run itself is bounded by libFuzzer; the limit also covers its small clang build.
timeout $((seconds + 600)) bash "$root/tests/platform/richtext/fuzz.sh" "$root" "$build" "$seconds"
timeout $((seconds + 600)) bash "$root/tests/platform/db/fuzz.sh" "$root" "$build" "$seconds"
