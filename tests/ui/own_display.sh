#!/usr/bin/env bash
# Runs one window test program on an X display of its own: a fresh Xvfb that
# picks a free display number itself (-displayfd), so that test programs run in
# parallel never share a screen, a keyboard focus or a pointer, and two runs on
# one machine cannot pick the same display. Only clients holding the random
# cookie of this run may connect. Listing the tests needs no display.
set -euo pipefail
for arg in "$@"; do
  [ "$arg" = "--gtest_list_tests" ] && exec "$@"
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/quarb-display.XXXXXX")
xvfb=""
finish() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# One cookie for any display number (family "wild", no number), so that it can be
# written before the server has chosen its number.
export XAUTHORITY="$dir/Xauthority"
{ printf '\377\377\000\000\000\000\000\022MIT-MAGIC-COOKIE-1\000\020'; head -c 16 /dev/urandom; } > "$XAUTHORITY"

# The server writes its display number once it accepts clients; it ends by itself
# when its last client goes, should this script be killed outright.
mkfifo "$dir/ready"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -auth "$XAUTHORITY" -terminate \
  3>"$dir/ready" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
if ! read -r -t 60 number < "$dir/ready" || [ -z "$number" ]; then
  echo "own_display.sh: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
export GDK_BACKEND=x11
status=0
"$@" || status=$?
exit "$status"
