#!/usr/bin/env bash
# Configures and builds into build/ (or $QUARB_BUILD_DIR) with the given extra CMake options;
# builds only $QUARB_BUILD_TARGET when it is set. The files are compiled in batches
# (QUARB_UNITY_BUILD, set QUARB_UNITY_BUILD=OFF for a tree that is edited file by file).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${QUARB_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${QUARB_BUILD_TYPE:-RelWithDebInfo} \
  -DQUARB_UNITY_BUILD=${QUARB_UNITY_BUILD:-ON} "$@" > /dev/null
if [ -n "${QUARB_BUILD_TARGET:-}" ]; then
  cmake --build "$build_dir" -j "$(nproc)" --target "$QUARB_BUILD_TARGET"
else
  cmake --build "$build_dir" -j "$(nproc)"
fi
