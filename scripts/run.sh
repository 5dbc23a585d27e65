#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it on the bundled sample tower.
# Builds only the program's target in the shared build folder and leaves the folder's
# options as they are, so a later scripts/test.sh still finds its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
QUARB_BUILD_TARGET=quarb9 scripts/build.sh -DQUARB_BUILD_UI=ON
model=${1:-examples/suspension-tower.quarb}
exec "${QUARB_BUILD_DIR:-build}/quarb9" "$model"
