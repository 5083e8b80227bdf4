#!/usr/bin/env bash
# The crash-consistency harness long: KILLS trials (default 300) of the app
# killed at a random moment, split over PARALLEL test processes (default 2).
#   bench/kill.sh [KILLS] [PARALLEL]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
kills="${1:-300}"
par="${2:-2}"
build="${BUILD_DIR:-$repo/build}"
cmake --build "$build" -j"${BUILD_JOBS:-3}" --target plinkora_tests_app plinkora >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
per=$(( (kills + par - 1) / par ))
start=$(date +%s)
pids=()
for i in $(seq 0 $((par - 1))); do
  PLINKORA_KILL_TRIALS=$per PLINKORA_KILL_SEED=$((1 + i * per)) \
    "$build/plinkora_tests_app" --gtest_filter='CrashConsistency.KilledAtRandom*' >"$build/kill-$i.log" 2>&1 &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
grep -h "kill actions finished" "$build"/kill-*.log || true
echo "kills: $((per * par)) in $(( $(date +%s) - start )) s, $( [ $status -eq 0 ] && echo 'every store intact' || echo 'FAILURES (see build/kill-*.log)')"
exit $status
