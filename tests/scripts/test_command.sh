#!/usr/bin/env bash
# The README's two commands, in the order a user runs them: the run command's
# build folder (tests off) does not make the test command run nothing, and a
# test run that finds no tests fails.
#   test_command.sh REPO
# cmake and ctest are the real ones, save that building is skipped (a stand-in
# on PATH) and the second test run only lists what it would run.
set -euo pipefail
repo="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
real_cmake="$(command -v cmake)"
real_ctest="$(command -v ctest)"

mkdir -p "$work/bin"
cat >"$work/bin/cmake" <<SHIM
#!/usr/bin/env bash
# Configures for real; a build is skipped, and with SKIP_CONFIGURE so is a configure.
for a in "\$@"; do [ "\$a" = "--build" ] && exit 0; done
[ -n "\${SKIP_CONFIGURE:-}" ] && exit 0
exec "$real_cmake" "\$@"
SHIM
cat >"$work/bin/ctest" <<SHIM
#!/usr/bin/env bash
# With LIST_ONLY the tests are listed, not run.
if [ -n "\${LIST_ONLY:-}" ]; then exec "$real_ctest" -N "\$@"; fi
exec "$real_ctest" "\$@"
SHIM
chmod +x "$work/bin/cmake" "$work/bin/ctest"
export PATH="$work/bin:$PATH"

fail() { echo "FAIL: $*" >&2; exit 1; }

# 1. The run command configures its folder (the app itself then fails to start:
#    nothing was built).
PLINKORA_BUILD_DIR="$work/build" timeout 60 bash "$repo/scripts/run.sh" >"$work/run.log" 2>&1 || true
grep -q "PLINKORA_TESTS:BOOL=OFF" "$work/build/CMakeCache.txt" || fail "the run command did not configure with the tests off"

# 2. The test command in that same folder finds the tests.
LIST_ONLY=1 PLINKORA_BUILD_DIR="$work/build" bash "$repo/scripts/test.sh" >"$work/test.log" 2>&1 ||
    { cat "$work/test.log" >&2; fail "the test command failed"; }
listed="$(sed -n 's/^Total Tests: \([0-9]*\)$/\1/p' "$work/test.log")"
[ -n "$listed" ] && [ "$listed" -gt 0 ] || { cat "$work/test.log" >&2; fail "the test command after the run command lists no tests"; }

# 3. A test run in a folder without tests fails.
"$real_cmake" -S "$repo" -B "$work/empty" -DPLINKORA_TESTS=OFF -DPLINKORA_BENCH=OFF >/dev/null
if SKIP_CONFIGURE=1 PLINKORA_BUILD_DIR="$work/empty" bash "$repo/scripts/test.sh" >"$work/empty.log" 2>&1; then
    cat "$work/empty.log" >&2
    fail "a test run that found no tests ended with success"
fi
grep -q "No tests were found" "$work/empty.log" || { cat "$work/empty.log" >&2; fail "the empty run failed for another reason"; }
echo "ok: $listed tests listed after the run command; an empty run fails"
