#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo databases on first use and starts the workstation.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
CLINICA_TARGETS="clinica clinica-banco" bash "$root/scripts/build.sh"
build=${CLINICA_BUILD_DIR:-$root/build}
work=${CLINICA_HOME:-$HOME/.local/share/clinica}
mkdir -p "$work"
if [ ! -f "$work/config.qcf" ]; then
  "$build/src/app/clinica-banco" --prefixo "$work/dados" --empresa 1 --demo --config "$work"
fi
cd "$work"
exec "$build/src/app/clinica"
