#!/usr/bin/env bash
# scripts/run.sh followed by scripts/test.sh in the same build folder must still run the
# tests, and test.sh must fail when the folder holds no test. The scripts run on a copy,
# with cmake, ctest, xvfb-run and the package queries replaced by stand-ins that keep
# -D options across configures the way CMake's cache does.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo" "$work/bin"
cp -r "$source_dir/scripts" "$work/repo/scripts"

cat > "$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
if [ "$1" = "--build" ]; then
  mkdir -p "$2"; printf '#!/bin/sh\nexit 0\n' > "$2/quarb9"; chmod +x "$2/quarb9"; exit 0
fi
build=""
while [ $# -gt 0 ]; do
  case "$1" in
    -B) build=$2; shift ;;
    -D*) mkdir -p "$build"; name=${1#-D}; name=${name%%=*}
         touch "$build/cache"; grep -v "^$name=" "$build/cache" > "$build/cache.new" || true
         echo "${1#-D}" >> "$build/cache.new"; mv "$build/cache.new" "$build/cache" ;;
  esac
  shift
done
STUB
cat > "$work/bin/ctest" <<'STUB'
#!/usr/bin/env bash
dir=""; no_tests_error=0
while [ $# -gt 0 ]; do
  case "$1" in --test-dir) dir=$2; shift ;; --no-tests=error) no_tests_error=1 ;; esac
  shift
done
if grep -q '^QUARB_BUILD_TESTS=OFF' "$dir/cache" 2>/dev/null; then
  echo "No tests were found!!!"
  [ $no_tests_error -eq 1 ] && exit 8
  exit 0
fi
echo ran > "$dir/tests-ran"
STUB
printf '#!/usr/bin/env bash\nwhile [ "$1" = -a ] || [ "$1" = -s ]; do [ "$1" = -s ] && shift; shift; done\nexec "$@"\n' > "$work/bin/xvfb-run"
printf '#!/bin/sh\necho "install ok installed"\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho de_DE.utf8\n' > "$work/bin/locale"
chmod +x "$work/bin"/*
export PATH="$work/bin:$PATH"
unset QUARB_BUILD_DIR QUARB_BUILD_TARGET

cd "$work/repo"
scripts/run.sh > /dev/null
scripts/test.sh > /dev/null || { echo "FAIL: scripts/test.sh failed after scripts/run.sh"; exit 1; }
[ -f build/tests-ran ] || { echo "FAIL: scripts/test.sh ran no test after scripts/run.sh"; exit 1; }

# A folder configured without tests: test.sh switches them on rather than passing empty.
rm -rf build && mkdir build && echo "QUARB_BUILD_TESTS=OFF" > build/cache
scripts/test.sh > /dev/null || { echo "FAIL: scripts/test.sh did not switch the tests on"; exit 1; }
[ -f build/tests-ran ] || { echo "FAIL: scripts/test.sh ran no test"; exit 1; }
echo "ok"
