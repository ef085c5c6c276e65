#!/usr/bin/env bash
# Sets up, builds and starts Pixvane; its start folder (settings, plug-ins) is build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
cd build && exec ./pixvane "$@"
