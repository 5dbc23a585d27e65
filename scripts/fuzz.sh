#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (into build-fuzz/, or $QUARB_FUZZ_BUILD_DIR) and runs
# each for a fixed number of runs from a fixed seed over the committed corpus and
# the examples, so that a finding fails deterministically. New inputs go to a
# temporary folder, never into the repository's corpus.
#   QUARB_FUZZ_RUNS   mutations per target after the corpus (default 200)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${QUARB_FUZZ_BUILD_DIR:-build-fuzz}
runs=${QUARB_FUZZ_RUNS:-200}
targets=(model exports drq reorder calculators record)
# -O1: the runs, not the build, are what the sanitizers slow down most.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUARB_BUILD_FUZZ=ON -DQUARB_SANITIZE=ON \
  -DQUARB_BUILD_TESTS=ON -DQUARB_BUILD_UI=OFF -DQUARB_BUILD_BENCH=OFF -DQUARB_UNITY_BUILD=ON > /dev/null
cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
work=$(mktemp -d "${TMPDIR:-/tmp}/quarb-fuzz-corpus.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export OPENBLAS_NUM_THREADS=1
for t in "${targets[@]}"; do
  case $t in
    drq) seeds=(tests/fuzz/corpus/drq tests/fixtures/drq/lines.drq) ;;
    calculators) seeds=(tests/fuzz/corpus/calculators) ;;
    record) seeds=(tests/fuzz/corpus/record) ;;
    *) seeds=(tests/fuzz/corpus/model examples tests/fixtures/small.quarb tests/fixtures/reorder) ;;
  esac
  mkdir -p "$work/$t"
  # Loose seed files go into the working corpus; folders are read as they are.
  dirs=("$work/$t")
  for s in "${seeds[@]}"; do
    if [ -d "$s" ]; then dirs+=("$s"); else cp "$s" "$work/$t/"; fi
  done
  start=$(date +%s)
  echo "== fuzz_$t: $runs runs, seed 1"
  status=0
  "$build_dir/tests/fuzz/fuzz_$t" -runs="$runs" -seed=1 -max_len=65536 -timeout=300 -rss_limit_mb=4096 \
    -artifact_prefix="$work/$t-" -print_final_stats=0 "${dirs[@]}" > "$work/$t.log" 2>&1 || status=$?
  tail -n 3 "$work/$t.log"
  echo "fuzz_$t: $(( $(date +%s) - start )) s"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/$t.log"
    mkdir -p "$build_dir/fuzz-findings"
    for a in "$work/$t-"*; do
      [ -e "$a" ] && cp "$a" "$build_dir/fuzz-findings/" && echo "fuzz_$t found a fault; its input: $build_dir/fuzz-findings/$(basename "$a")"
    done
    exit 1
  fi
done
