#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) in build-fuzz/ and runs each, reporting
# executions and findings.
#   bench/fuzz.sh [--seconds S] [--runs N] [--jobs J] [TARGET...]
#     --seconds S  run each target S seconds (default 20)
#     --runs N     instead, run each target until N executions in all (split over the jobs)
#     --jobs J     parallel fuzzing processes per target (default 1; keep to 6)
# New inputs go to build-fuzz/corpus/TARGET (the seeds in fuzz/corpus/TARGET are
# read, never written); a crash, leak, timeout or broken invariant leaves its
# input in build-fuzz/findings/TARGET/ and makes the script exit 1.
# Copy a finding into fuzz/corpus/TARGET once it is fixed: every run replays it.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
seconds=20
runs=""
jobs=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
build="${FUZZ_BUILD_DIR:-$repo/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLINKORA_FUZZ=ON \
  -DPLINKORA_TESTS=OFF -DPLINKORA_BENCH=OFF >/dev/null
cmake --build "$build" -j"${BUILD_JOBS:-4}" >/dev/null
if [ ${#targets[@]} -eq 0 ]; then
  for s in "$repo"/fuzz/*_fuzz.cpp; do n="$(basename "$s" _fuzz.cpp)"; targets+=("$n"); done
fi
# A short allocation context keeps the executions fast; a finding replays with the full one.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1:malloc_context_size=2}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
printf '%-14s %14s %8s %8s %s\n' target executions seconds corpus findings
for t in "${targets[@]}"; do
  bin="$build/fuzz/fuzz_$t"
  work="$build/corpus/$t"
  found="$build/findings/$t"
  logs="$build/logs/$t"
  mkdir -p "$work" "$found" "$logs"
  rm -f "$logs"/*.log
  args=(-print_final_stats=1 -timeout=10 -rss_limit_mb=2048 -max_len=${MAX_LEN:-2048} -artifact_prefix="$found/")
  start=$(date +%s)
  for j in $(seq 1 "$jobs"); do
    if [ -n "$runs" ]; then
      per=$(( (runs + jobs - 1) / jobs ))
      "$bin" "${args[@]}" -runs="$per" -seed="$j" "$work" "$repo/fuzz/corpus/$t" >"$logs/$j.log" 2>&1 &
    else
      "$bin" "${args[@]}" -max_total_time="$seconds" -seed="$j" "$work" "$repo/fuzz/corpus/$t" >"$logs/$j.log" 2>&1 &
    fi
  done
  fail=0
  for j in $(jobs -p); do wait "$j" || fail=1; done
  took=$(( $(date +%s) - start ))
  execs=$(cat "$logs"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s+=$1} END {print s+0}')
  findings=$(find "$found" -type f | wc -l)
  printf '%-14s %14s %8s %8s %s\n' "$t" "$execs" "$took" "$(ls "$work" | wc -l)" "$findings"
  if [ "$fail" -ne 0 ] || [ "$findings" -ne 0 ]; then
    status=1
    grep -h -m3 -E "ERROR|INVARIANT|runtime error|SUMMARY" "$logs"/*.log || true
  fi
done
exit $status
