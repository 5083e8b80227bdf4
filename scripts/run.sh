#!/usr/bin/env bash
# Installs what the app needs, builds it and starts it. Arguments go to the app.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/install-deps.sh"
"$repo/scripts/build.sh" "$repo/build" -DPLINKORA_TESTS=OFF -DPLINKORA_BENCH=OFF
exec "$repo/build/plinkora" "$@"
