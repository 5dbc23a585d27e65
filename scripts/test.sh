#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test (window tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export GDK_BACKEND=x11
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --test-dir "${QUARB_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
