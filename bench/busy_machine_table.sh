#!/usr/bin/env bash
# bench/busy_machine_table.sh BUILD_DIR [--before ANALYZE_MODEL] [--also LABEL=ANALYZE_MODEL]
#                             [--busy "K ..."] [--runs N] [--towers "truss frame"] [--joints N]
#
# The analysis of the 16,000-joint explicit synthetic towers (truss and frame,
# bench/write_synthetic_tower) beside K busy processes (`while :; do :; done`),
# on one thread and on the default thread count (every core), as
# `analyze_model MODEL --threads N` reports its "analysis" step. K defaults to
# 0, half the cores, all of them and twice as many. Each run of the set is made
# in turn by every build (this one, then the one given with --before, the
# analyze_model of an earlier build, then each --also, any number, labelled as
# given), one thread then the default, so that the
# builds meet the same background; the table gives, per background, tower and
# build, the median (and range) of the runs in seconds and the ratio of the
# default thread count's median to the one thread's. The load average is shown
# before each background's busy processes start.
#
# Example (the table of docs/performance.md):
#   bench/busy_machine_table.sh build --before /path/to/main/build/bench/analyze_model --runs 3
set -euo pipefail

if [ $# -lt 1 ] || [ "${1:0:1}" = "-" ]; then
  sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
build=$1
shift
labels=(after)
programs=()
cores=$(nproc)
busy="0 $((cores / 2)) $cores $((2 * cores))"
runs=3
towers="truss frame"
joints=16000
while [ $# -gt 0 ]; do
  case "$1" in
    --before) labels+=(before); programs+=("$2"); shift 2 ;;
    --also) labels+=("${2%%=*}"); programs+=("${2#*=}"); shift 2 ;;
    --busy) busy=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --towers) towers=$2; shift 2 ;;
    --joints) joints=$2; shift 2 ;;
    *) echo "busy_machine_table.sh: bad argument $1" >&2; exit 2 ;;
  esac
done
programs=("$build/bench/analyze_model" "${programs[@]}")
writer="$build/bench/write_synthetic_tower"
for program in "$writer" "${programs[@]}"; do
  [ -x "$program" ] || { echo "busy_machine_table.sh: no program $program" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/busy-machine.XXXXXX")
busy_pids=()
stop_busy() {
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy_pids=()
}
trap 'stop_busy; rm -rf "$work"' EXIT

for tower in $towers; do
  case "$tower" in
    truss) "$writer" "$work/truss.quarb" --explicit --joints "$joints" ;;
    frame) "$writer" "$work/frame.quarb" --explicit --frame --joints "$joints" ;;
    *) echo "busy_machine_table.sh: no tower $tower (truss or frame)" >&2; exit 2 ;;
  esac
done

# The analysis step's seconds of one run.
analysis_seconds() { # program model threads
  "$1" "$2" --threads "$3" | awk '$1 == "analysis" { print $2 }'
}
# Median and range of the numbers given.
summary() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.3f %.3f %.3f\n", m, v[1], v[NR] }'
}

declare -A times
loads=()
for k in $busy; do
  loads+=("$k busy: load average $(cut -d' ' -f1-3 /proc/loadavg) before they started")
  for ((i = 0; i < k; i++)); do
    (while :; do :; done) &
    busy_pids+=($!)
  done
  sleep 1
  for ((run = 0; run < runs; run++)); do
    for tower in $towers; do
      for ((b = 0; b < ${#programs[@]}; b++)); do
        program=${programs[$b]}
        for threads in 1 0; do
          t=$(analysis_seconds "$program" "$work/$tower.quarb" "$threads")
          times[$k,$tower,$b,$threads]+="$t "
        done
      done
    done
  done
  stop_busy
done

echo "analyze_model, the analysis step in seconds: median (range) of $runs runs; $cores cores"
echo
echo "| busy processes | tower | build | 1 thread | default threads | default / 1 thread |"
echo "|---:|---|---|---:|---:|---:|"
for k in $busy; do
  for tower in $towers; do
    for ((b = 0; b < ${#programs[@]}; b++)); do
      read -r m1 lo1 hi1 <<< "$(summary ${times[$k,$tower,$b,1]})"
      read -r mn lon hin <<< "$(summary ${times[$k,$tower,$b,0]})"
      ratio=$(awk -v a="$mn" -v b="$m1" 'BEGIN { printf "%.2f", a / b }')
      echo "| $k | $tower | ${labels[$b]} | $m1 ($lo1 to $hi1) | $mn ($lon to $hin) | $ratio |"
    done
  done
done
echo
printf '%s\n' "${loads[@]}"
