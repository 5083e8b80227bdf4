#!/usr/bin/env bash
# Configures and builds into a folder: build.sh DIR [extra cmake args...]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
shift
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$repo" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"$jobs"
