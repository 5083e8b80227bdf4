#!/usr/bin/env bash
# Peak memory (maximum resident set size) of one whole draw of a 152-ball glass with
# 8 picks, run through the app's command line:
#   headless            --headless (draws every frame on SDL's offscreen GL driver)
#   headless_no_render  --headless --render-every 0 (if this build has the option)
#   windowed            a window under Xvfb (if xvfb-run is installed)
# Prints one line per run, key=value, and the goal line (under 120 MB).
#   BUILD_DIR      build folder for the plinkora program (see build-target.sh)
#   BLOW_SECONDS   seconds of blowing per pick (default 10, the app's default plan)
#   SEED           draw seed (default 11)
set -uo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BLOW_SECONDS="${BLOW_SECONDS:-10}"
SEED="${SEED:-11}"
GOAL_MB=120

app="$("$REPO/bench/build-target.sh" plinkora)" || exit 1

if [ ! -x /usr/bin/time ] && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "measure-memory: installing Debian's time package" >&2
  { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y time; } >&2
fi

# Every ball: letters -52..-1, then numbers 0..99.
balls="$(seq -s '*' -52 99)"
plan=(--set "date_-1=1*152*8*$BLOW_SECONDS" --set "date_all_ball_-1=$balls" --seed "$SEED" --draws 1)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run NAME PREFS WRAPPER... -- APP-ARGS...: one draw of the app, started through the
# wrapper words (env, xvfb-run), with the peak RSS of the app process alone: from
# /usr/bin/time -v, or else its high-water mark polled from /proc (a lower bound, read
# at most 0.05 s before the app ends).
worst_mb=0
run() {
  local name="$1" prefs="$2"
  shift 2
  local wrap=()
  while [ "$1" != "--" ]; do wrap+=("$1"); shift; done
  shift
  local kb="" status
  if [ -x /usr/bin/time ]; then
    "${wrap[@]}" /usr/bin/time -v -o "$work/time.txt" "$app" --prefs "$prefs" "$@" \
      >"$work/out.txt" 2>"$work/stderr.txt"
    status=$?
    kb="$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt" 2>/dev/null)"
  else
    "${wrap[@]}" "$app" --prefs "$prefs" "$@" >"$work/out.txt" 2>"$work/stderr.txt" &
    local runner=$! pid="" hwm=0 v p exe
    exe="$(readlink -f "$app")"
    while kill -0 "$runner" 2>/dev/null; do
      # The app itself, not a wrapper that carries the same arguments.
      if [ -z "$pid" ]; then
        for p in $(pgrep -f -- "--prefs $prefs"); do
          [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$exe" ] && pid="$p"
        done
      fi
      v="$( [ -n "$pid" ] && sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null)"
      [ -n "$v" ] && [ "$v" -gt "$hwm" ] && hwm="$v"
      sleep 0.05
    done
    wait "$runner"
    status=$?
    [ "$hwm" -gt 0 ] && kb="$hwm"
  fi
  local draw
  draw="$(grep -m1 '"draw":1' "$work/out.txt")"
  if [ $status -ne 0 ] || [ -z "$draw" ] || [ -z "$kb" ]; then
    echo "$name: FAILED (status $status)"
    tail -n 5 "$work/stderr.txt"
    return 1
  fi
  local mb
  mb="$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')"
  echo "$name peak_rss_mb=$mb $(echo "$draw" | sed 's/"jg_shu":"[^"]*",//')"
  worst_mb="$(awk -v a="$worst_mb" -v b="$mb" 'BEGIN { print (b > a) ? b : a }')"
}

failed=0
echo "measure-memory: one draw, plan 1*152*8*$BLOW_SECONDS, seed $SEED, $(nproc) cores" >&2
offscreen=(env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
run headless "$work/p1.sqlite3" "${offscreen[@]}" -- --headless "${plan[@]}" || failed=1
if "$app" --help | grep -q -- --render-every; then
  run headless_no_render "$work/p2.sqlite3" "${offscreen[@]}" -- --headless --render-every 0 "${plan[@]}" || failed=1
fi
if command -v xvfb-run >/dev/null; then
  # A window draws in real time, at most 0.1 s of app time a frame.
  run windowed "$work/p3.sqlite3" env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x1400x24" -- "${plan[@]}" || failed=1
else
  echo "windowed: skipped (xvfb-run is not installed)"
fi
verdict="met"
awk -v w="$worst_mb" -v g="$GOAL_MB" 'BEGIN { exit !(w >= g) }' && verdict="missed"
echo "goal peak_rss_mb<$GOAL_MB: $verdict (highest $worst_mb MB)"
exit $failed
