#!/usr/bin/env bash
# Builds DRQ and starts its window on a copy of the bundled wire-load sample:
# examples/drq/ is copied into the build folder (drq-examples/) and DRQ opens
# the copy, so that saving and calculating never rewrite the bundled files.
# An existing copy is kept (with the user's edits); --fresh copies anew.
set -euo pipefail
cd "$(dirname "$0")/.."
fresh=0
if [ "${1:-}" = "--fresh" ]; then
  fresh=1
  shift
fi
scripts/setup.sh
QUARB_BUILD_TARGET=drq scripts/build.sh -DQUARB_BUILD_UI=ON
build=${QUARB_BUILD_DIR:-build}
copy="$build/drq-examples"
if [ "$fresh" = 1 ] || [ ! -d "$copy" ]; then
  rm -rf "$copy"
  mkdir -p "$copy"
  cp -R examples/drq/. "$copy/"
  chmod -R u+w "$copy"
fi
exec "$build/drq" "${1:-$copy/sample.drq}"
