#!/usr/bin/env bash
# Pictures of the machine blowing and of a kept ball going back, from the headless app:
# 10, 50 and 152 balls a second and a half into a blow (phone, phone on its side, desktop),
# and a kept ball after its flash, then 6, 14 and 28 frames into the next blow.
#   bash bench/motion-shots.sh [OUT_DIR]    (PLINKORA: the app, default build/plinkora)
set -euo pipefail
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${PLINKORA:-$REPO/build/plinkora}"
out="${1:-$REPO/build/motion-shots}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
full="$(python3 -c "print('*'.join(str(n) for n in range(-52, 100)))")"

blow() {
  printf '%s\n' 'wait_state BIAN_JI 20' 'press create_balls' 'wait_state BLOOM 60' 'wait_frames 90' \
    "screenshot $out/$1.png"
}
kept() {
  printf '%s\n' 'wait_state BIAN_JI 20' 'press create_balls' 'wait_state OUT_BALL 120' 'wait_frames 20' \
    "screenshot $out/$1_0.png" 'wait_state BLOOM 60' 'wait_frames 6' "screenshot $out/$1_6.png" \
    'wait_frames 8' "screenshot $out/$1_14.png" 'wait_frames 14' "screenshot $out/$1_28.png"
}
# name, script maker, size, plan, balls, pops
shot() {
  "$2" "$1" >"$work/$1.txt"
  SDL_VIDEODRIVER=offscreen "$bin" --headless --render-every 1 --seed 5 --size "$3" --prefs "$work/$1.sqlite3" \
    --set "date_-1=$4" --set "date_all_ball_-1=$5" --set "date_shan_-1=$6" --script "$work/$1.txt" >/dev/null 2>&1 ||
    echo "motion-shots: $1 failed" >&2
}
shot blow10_phone blow 390x844 "1*10*1*3" "$(seq -s '*' 0 9)" 1 &
shot blow50_landscape blow 844x390 "1*50*1*3" "$(seq -s '*' 0 49)" 1 &
shot blow152_phone blow 390x844 "1*152*1*3" "$full" 1 &
shot blow152_desktop blow 1920x1080 "1*152*1*3" "$full" 1 &
shot kept10_phone kept 390x844 "1*10*3*2" "$(seq -s '*' 0 9)" 0 &
wait
echo "$out"
