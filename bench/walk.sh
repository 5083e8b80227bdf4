#!/usr/bin/env bash
# The random-touch walk long: SEEDS seeds (default 50) of EVENTS events each
# (default 2000: 10^5 in all), PARALLEL at a time (default 2). Prints each
# seed's boards and states; a failing seed is named with its replay line.
#   bench/walk.sh [SEEDS] [EVENTS] [PARALLEL]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-50}"
events="${2:-2000}"
par="${3:-2}"
build="${BUILD_DIR:-$repo/build}"
cmake --build "$build" -j4 --target plinkora_tests_app >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
start=$(date +%s)
seq 1000 $((1000 + seeds - 1)) | xargs -P "$par" -I{} sh -c \
  "PLINKORA_WALK_SEED={} PLINKORA_WALK_EVENTS=$events '$build/plinkora_tests_app' --gtest_filter='Seeds/RandomWalk.*/0' 2>&1 | grep -E 'walk seed|Failure|after event|replay' || true" \
  | tee "$build/walk.log"
fails=$(grep -c -E 'after event|replay' "$build/walk.log" || true)
echo "walk: $seeds seeds x $events events = $((seeds * events)) events in $(( $(date +%s) - start )) s, $fails failing seeds"
[ "$fails" -eq 0 ]
