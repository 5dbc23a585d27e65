#!/usr/bin/env bash
# Configures and builds into build/ (or $QUARB_BUILD_DIR) with the given extra CMake options.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${QUARB_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${QUARB_BUILD_TYPE:-RelWithDebInfo} "$@" > /dev/null
cmake --build "$build_dir" -j "$(nproc)"
