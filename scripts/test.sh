#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test (window tests under Xvfb).
# The tests and windows are switched on explicitly, since CMake keeps whatever an earlier
# configure of the same folder chose, and finding no test is an error, not a pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DQUARB_BUILD_TESTS=ON -DQUARB_BUILD_UI=ON
export GDK_BACKEND=x11
# The tests' files go to a temporary folder of this run: several runs on one machine
# at once (other builds, other checkouts) must not meet in /tmp.
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/quarb-test.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
# The analysis runs OpenBLAS on one thread of its own; its idle pool would only take
# cores from the tests running beside it.
export OPENBLAS_NUM_THREADS=1
# No test takes more than a minute or two here; one still running after fifteen is
# hung, and CTest stops it and names it rather than waiting for ever.
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir "${QUARB_BUILD_DIR:-build}" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 900
