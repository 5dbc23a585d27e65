#!/usr/bin/env bash
# bench/beside_busy_processes.sh K PROGRAM [ARGUMENT ...]
#
# Runs PROGRAM with its arguments while K other processes keep cores busy, each
# a loop that never sleeps (`while :; do :; done`), and ends them when it ends:
# any benchmark measured on a busy machine, for example
#   bench/beside_busy_processes.sh 8 build/bench/bench_member_design --benchmark_filter=Cached
# The load average before the busy processes start goes to standard error. The
# program's exit status is this script's.
set -euo pipefail
if [ $# -lt 2 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
count=$1
shift
busy_pids=()
stop_busy() {
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_busy EXIT
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) before $count busy processes" >&2
for ((i = 0; i < count; i++)); do
  (while :; do :; done) &
  busy_pids+=($!)
done
sleep 1
status=0
"$@" || status=$?
exit "$status"
