#!/usr/bin/env bash
# Builds one CMake target of the repo in BUILD_DIR and prints the path of its program.
#   bench/build-target.sh TARGET
#   BUILD_DIR  build folder (default: build-bench next to the repo); configured as
#              Release without tests if it has no CMakeCache.txt yet.
#   JOBS       parallel build jobs (default: nproc)
# Build output goes to stderr only when the build fails; exit 1 then.
set -uo pipefail

target="${1:?usage: build-target.sh TARGET}"
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$(dirname "$REPO")/build-bench}"
JOBS="${JOBS:-$(nproc)}"

command -v cmake >/dev/null || { echo "build-target: cmake is not installed" >&2; exit 1; }

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  echo "build-target: configuring $BUILD_DIR (Release)" >&2
  if ! cmake -S "$REPO" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DPLINKORA_TESTS=OFF >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    exit 1
  fi
fi
if ! cmake --build "$BUILD_DIR" --target "$target" -j"$JOBS" >"$log" 2>&1; then
  echo "build-target: $target did not build in $BUILD_DIR; last output:" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
bin="$(find "$BUILD_DIR" -maxdepth 2 -name "$target" -type f -perm -u+x -print -quit)"
[ -n "$bin" ] || { echo "build-target: no program $target in $BUILD_DIR" >&2; exit 1; }
echo "$bin"
