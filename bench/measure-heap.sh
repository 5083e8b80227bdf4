#!/usr/bin/env bash
# Peak heap of one headless draw of a 152-ball glass (drawing every frame), under
# heaptrack, split into the GL driver's part and ours (bench/heap_split.py).
#   BUILD_DIR      build folder for the plinkora program (see build-target.sh)
#   BLOW_SECONDS   seconds of blowing (default 3; one pick)
#   SEED           draw seed (default 11)
# Prints peak_heap_mib=... driver_mib=... ours_mib=..., the largest parts of each,
# and the goal line (ours at most 30 MiB).
set -uo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BLOW_SECONDS="${BLOW_SECONDS:-3}"
SEED="${SEED:-11}"
GOAL_MIB=30

command -v heaptrack >/dev/null && command -v heaptrack_print >/dev/null ||
  { echo "measure-heap: heaptrack is not installed (Debian: heaptrack)" >&2; exit 1; }
app="$("$REPO/bench/build-target.sh" plinkora)" || exit 1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
balls="$(seq -s '*' -52 99)"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy heaptrack -o "$work/heap" "$app" --headless \
  --prefs "$work/prefs.sqlite3" --set "date_-1=1*152*1*$BLOW_SECONDS" --set "date_all_ball_-1=$balls" \
  --seed "$SEED" --draws 1 >"$work/out.txt" 2>&1 || { tail -n 5 "$work/out.txt"; exit 1; }
grep -m1 '"draw":1' "$work/out.txt" | sed 's/"fill":"[^"]*",//'
heaptrack_print "$work"/heap.*zst --flamegraph-cost-type peak -F "$work/peak.folded" >/dev/null 2>&1
python3 "$REPO/bench/heap_split.py" "$work/peak.folded" 8 | tee "$work/split.txt"
ours="$(sed -n 's/.*ours_mib=\([0-9.]*\).*/\1/p' "$work/split.txt")"
verdict="met"
awk -v o="$ours" -v g="$GOAL_MIB" 'BEGIN { exit !(o > g) }' && verdict="missed"
echo "goal ours_mib<=$GOAL_MIB: $verdict ($ours MiB)"
