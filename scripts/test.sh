#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
#   test.sh             normal build in build/, and the browser page in build-web/
#   test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
# PLINKORA_BUILD_DIR builds elsewhere. The tests are switched on whatever the
# folder was configured with before (run.sh switches them off), and a run that
# finds no test fails.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/install-deps.sh"
dir="${PLINKORA_BUILD_DIR:-$repo/build}"
extra=(-DPLINKORA_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir="${PLINKORA_BUILD_DIR:-$repo/build-asan}"
  extra+=(-DPLINKORA_SANITIZE=ON -DPLINKORA_BENCH=OFF)
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
if [ "${1:-}" != "--sanitize" ]; then
  # The browser page and what its tests need (ctest's Web.PageInChromium uses them).
  "$repo/scripts/install-web-deps.sh" --test
  bash "$repo/scripts/build-web.sh" "$repo/build-web"
fi
"$repo/scripts/build.sh" "$dir" "${extra[@]}"
cd "$dir"
ctest --output-on-failure --no-tests=error -j"$(nproc 2>/dev/null || echo 2)" --timeout 600
