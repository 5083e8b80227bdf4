#!/usr/bin/env bash
# Installs what the app needs, builds it and starts it. Arguments go to the app.
# PLINKORA_BUILD_DIR builds elsewhere than build/.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
dir="${PLINKORA_BUILD_DIR:-$repo/build}"
"$repo/scripts/install-deps.sh"
"$repo/scripts/build.sh" "$dir" -DPLINKORA_TESTS=OFF -DPLINKORA_BENCH=OFF
exec "$dir/plinkora" "$@"
