#!/usr/bin/env bash
# Pictures of a 152-ball draw while it blows, drawn every frame as the app draws
# them (so the renderer's kept parts are in use), for comparing renderer changes
# pixel by pixel. English and Japanese, portrait and landscape.
#
#   bash bench/blow-shots.sh OUT_DIR        (PLINKORA=path, default build/plinkora)
#   python3 bench/compare_shots.py BEFORE_DIR AFTER_DIR
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
app=${PLINKORA:-$root/build/plinkora}
out=${1:?usage: blow-shots.sh OUT_DIR}
[ -x "$app" ] || { echo "no app at $app" >&2; exit 1; }
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

balls=$(python3 -c 'print("*".join([str(-k) for k in range(52, 0, -1)] + [str(b) for b in range(100)]))')
for lang in en_US ja_JP; do
    for size in 540x1170 1170x540; do
        tag=${lang}_${size}
        {
            echo "wait_frames 60"
            echo "press create_balls"
            for n in 1 2 3 4 5 6; do
                echo "wait_frames $((n == 1 ? 200 : 90))"
                printf 'screenshot %s/%s_blow_%d.png\n' "$out" "$tag" "$n"
            done
        } >"$tmp/$tag.txt"
        "$app" --headless --render-every 1 --seed 11 --lang "$lang" --size "$size" --prefs "$tmp/$tag.sqlite3" \
            --set "date_-1=1*152*1*30" --set "date_all_ball_-1=$balls" --script "$tmp/$tag.txt" \
            >"$tmp/$tag.log" 2>&1 || { cat "$tmp/$tag.log" >&2; exit 1; }
    done
done
echo "blow-shots: $(ls "$out" | wc -l) pictures in $out"
