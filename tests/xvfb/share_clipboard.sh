#!/usr/bin/env bash
# The copied result on the real X clipboard: the app runs in a window on its own
# Xvfb, makes a draw, shares and copies the text, and another program (xclip)
# reads the clipboard back while the app still owns it, with the "copied" notice
# open and after its OK is pressed.
#   share_clipboard.sh PATH_TO_PLINKORA
set -euo pipefail
app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb xclip; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
xvfb_pid="" app_pid=""
cleanup() {
  set +e
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number.
# Only the server's built-in fonts: with a font path it cannot read (some
# installed font packages) Xvfb hangs while starting.
Xvfb -displayfd 3 -screen 0 1080x1400x24 -nolisten tcp -fp built-ins 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

started=$(date +%s)
"$app" --no-focus-pause --seed 3 --prefs "$work/prefs.sqlite3" --lang ja_JP --size 540x1170 \
  --set 'date_-1=1*1*1*1_1*1*1*1' --set 'date_all_ball_-1=7_-1' \
  --set 'is_use_last_glass_ball_-1=0_0' --set 'date_shan_-1=0*0' \
  --script "$here/share_copy.script" >"$work/app.log" 2>&1 &
app_pid=$!

# Until the copy: the clipboard has no owner (or another text) before it.
got=""
for _ in $(seq 1 600); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL: the app ended before the text was on the clipboard" >&2
    cat "$work/app.log" >&2
    exit 1
  fi
  got="$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)"
  [[ "$got" == 7* ]] && break
  sleep 0.5
done
ended=$(date +%s)

# The balls of the two glasses, a blank line, then the draw's date in Japanese.
re=$'^7\n\na\n\n([0-9]{4})年 - ([0-9]{1,2})月 - ([0-9]{1,2})日 - ([0-9]{2}:[0-9]{2}:[0-9]{2})$'
if ! [[ "$got" =~ $re ]]; then
  echo "FAIL: the clipboard holds:" >&2
  printf '%s' "$got" | od -c | head -20 >&2
  cat "$work/app.log" >&2
  exit 1
fi
when=$(date -d "${BASH_REMATCH[1]}-${BASH_REMATCH[2]}-${BASH_REMATCH[3]} ${BASH_REMATCH[4]}" +%s)
if [ "$when" -lt "$started" ] || [ "$when" -gt "$ended" ]; then
  echo "FAIL: the copied date $when is not the draw's (between $started and $ended)" >&2
  exit 1
fi
# The notice was open while xclip read; its OK is pressed a few seconds on,
# and the app goes on owning the clipboard after it.
sleep 7
if ! kill -0 "$app_pid" 2>/dev/null; then
  echo "FAIL: the app ended after the notice was answered" >&2
  cat "$work/app.log" >&2
  exit 1
fi
again="$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)"
if [ "$again" != "$got" ]; then
  echo "FAIL: after the notice the clipboard holds: $again" >&2
  exit 1
fi
echo "ok: the X clipboard holds the result text ($(printf '%s' "$got" | tr '\n' '|'))"
