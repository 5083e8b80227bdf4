#!/usr/bin/env bash
# Is the draw fair? Many seeded headless draws, then one line per test with its
# statistic and p-value, and fairness_min_p=X last (see bench/fairness_stats.py).
#
#   bash bench/fairness.sh            full run: 1250 draws per case (~15 min on 8 cores)
#   FAIR_QUICK=1 bash bench/fairness.sh   a tenth of the draws
#
#   PLINKORA   the app to run (default: build/plinkora of this repo, built if missing)
#   FAIR_DRAWS draws per case (overrides the above)
#   FAIR_JOBS  processes at once (default 8)
#   FAIR_BALLS, FAIR_SECONDS  the cases (default "10 50 152" and "1 3 10")
#   FAIR_KINDS what the user does and how the glasses hang together (default "plain"):
#              plain   nothing
#              pause   Pause held through every filling (resumed once the glass blows)
#              taps    three taps on the glass at random moments of every blow
#              linked  glass 1 draws from the balls glass 0 left
#              keep8   glass 1 keeps its balls over 8 picks instead of 5
#   FAIR_KEEP  folder to keep the draw lines in (default: a temporary one)
#   FAIR_SEED_BASE added to every seed: the same cases on other draws (default 0)
#
# Each draw is one plan of two glasses: glass 0 pops its 4 picks, glass 1 keeps its
# balls over 5 picks (8 for keep8). Each process runs its draws back to back, as a user
# drawing again and again would. Only the drawn result and the fill order of each draw
# line are read.
set -euo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${PLINKORA:-$REPO/build/plinkora}"
if [ ! -x "$bin" ]; then
  bin="$(BUILD_DIR="${BUILD_DIR:-$REPO/build}" "$REPO/bench/build-target.sh" plinkora)"
fi

if [ -n "${FAIR_DRAWS:-}" ]; then draws="$FAIR_DRAWS"
elif [ -n "${FAIR_QUICK:-}" ]; then draws=125
else draws=1250; fi
jobs="${FAIR_JOBS:-8}"
balls_list="${FAIR_BALLS:-10 50 152}"
seconds_list="${FAIR_SECONDS:-1 3 10}"
kinds_list="${FAIR_KINDS:-plain}"
pop_picks=4

out="${FAIR_KEEP:-}"
if [ -z "$out" ]; then
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"

ball_set() {
  local n="$1"
  if [ "$n" -le 100 ]; then seq -s '*' 0 $((n - 1)); else
    { seq -s '*' -$((n - 100)) -1; seq -s '*' 0 99; } | paste -sd '*'
  fi
}

kind_number() {
  case "$1" in plain) echo 0 ;; pause) echo 1 ;; taps) echo 2 ;; linked) echo 3 ;; keep8) echo 4 ;;
    *) echo "fairness: unknown kind '$1'" >&2; exit 2 ;; esac
}

# One job a line: balls seconds kind seed draws. Small chunks keep the processes busy.
joblist="$out/jobs.txt"
: >"$joblist"
for kind in $kinds_list; do
  kn="$(kind_number "$kind")"
  for n in $balls_list; do
    chunk=$(( n >= 100 ? 10 : (n >= 50 ? 25 : 125) ))
    for s in $seconds_list; do
      left="$draws"; seed=$((${FAIR_SEED_BASE:-0} + kn * 100000000 + n * 100000 + s * 1000))
      while [ "$left" -gt 0 ]; do
        k=$(( left < chunk ? left : chunk ))
        echo "$n $s $kind $seed $k" >>"$joblist"
        left=$((left - k)); seed=$((seed + 1))
      done
    done
  done
done

run_one() {
  local bin="$1" out="$2" pop_picks="$3" n="$4" s="$5" kind="$6" seed="$7" k="$8"
  local set; set="$(ball_set "$n")"
  local prefs="$out/prefs_${n}_${s}_${kind}_${seed}.sqlite3"
  local file="$out/${n}_${s}_${kind}_${seed}.jsonl"
  [ -s "$file" ] && [ "$(grep -c '^{"draw"' "$file")" -eq "$k" ] && return 0
  local keep_picks=5 links='0_0' sets="${set}_${set}" extra=()
  case "$kind" in
    pause) extra=(--pause-fill) ;;
    taps) extra=(--taps 3) ;;
    linked) links='0_1'; sets="${set}_" ;;
    keep8) keep_picks=8 ;;
  esac
  rm -f "$prefs"
  "$bin" --headless --render-every 0 --seed "$seed" --draws "$k" --prefs "$prefs" "${extra[@]}" \
    --set "date_-1=1*${n}*${pop_picks}*${s}_1*${n}*${keep_picks}*${s}" \
    --set "date_all_ball_-1=${sets}" --set 'date_shan_-1=0*1' \
    --set "is_use_last_glass_ball_-1=${links}" >"$file.tmp" 2>/dev/null
  mv "$file.tmp" "$file"
  rm -f "$prefs"
}
export -f run_one ball_set

start=$(date +%s)
xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1" "$2" $3 $4 $5 $6 $7' "$bin" "$out" "$pop_picks" <"$joblist"
echo "# $(wc -l <"$joblist") processes, $draws draws per case, $(( $(date +%s) - start )) s" >&2

python3 "$REPO/bench/fairness_stats.py" "$out"
