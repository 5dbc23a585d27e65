#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it on the bundled sample tower.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DQUARB_BUILD_TESTS=OFF -DQUARB_BUILD_BENCH=OFF
model=${1:-examples/suspension-tower.quarb}
exec "${QUARB_BUILD_DIR:-build}/quarb9" "$model"
