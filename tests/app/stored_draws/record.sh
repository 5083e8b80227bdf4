#!/usr/bin/env bash
# Records the draws that tests/app/stored_draws_test.cpp replays: one line per draw,
# "VERSION<TAB>RESULT<TAB>REPLAY ENTRY", from headless draws of the built app. Run it
# once when a draw version is released and commit its output as vN.txt; never again for
# that version (its records must keep replaying as they were drawn).
#   record.sh PATH_TO_PLINKORA > tests/app/stored_draws/vN.txt
set -euo pipefail
app="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
full="$(python3 -c "print('*'.join(str(n) for n in range(-52, 100)))")"
run() {  # seed, extra options, then --set pairs
  local seed="$1" extra="$2"
  shift 2
  local sets=()
  for kv in "$@"; do sets+=(--set "$kv"); done
  rm -f "$work/p.sqlite3"
  "$app" --headless --render-every 0 --seed "$seed" --draws 2 $extra --prefs "$work/p.sqlite3" "${sets[@]}" \
    >"$work/out.txt" 2>/dev/null
  python3 - "$work/out.txt" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
prefs = lines[-1]["prefs"]
results = [r.split("?")[0] for r in prefs["jie_guo_li_shi"].split("!")]
tapes = prefs["jie_guo_replay_li_shi"].split("\v")
for result, tape in zip(results, tapes):
    version = tape.rsplit(";v", 1)[1]
    print(f"{version}\t{result}\t{tape}")
PY
}
# The worked three-glass plan (links and pops), a full glass, ten balls that stay over
# eight picks with taps, and a paused filling.
run 4 "" 'date_-1=1*10*2*10_1*10*1*5_1*10*3*8' \
  'date_all_ball_-1=-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9' \
  'is_use_last_glass_ball_-1=0_1_0' 'date_shan_-1=0*0*1'
run 11 "" 'date_-1=1*152*2*3' "date_all_ball_-1=$full"
run 7 "--taps 4" 'date_-1=1*10*8*1' 'date_all_ball_-1=0*1*2*3*4*5*6*7*8*9' 'date_shan_-1=1'
run 9 "--pause-fill --taps 2" 'date_-1=1*50*3*2_1*20*2*1' \
  "date_all_ball_-1=$(seq -s '*' 0 49)_$(seq -s '*' 50 69)" 'date_shan_-1=0*1'
