#!/usr/bin/env bash
# The web build's size, start-up, physics-step and frame figures (bench/README.md
# "In the browser"): builds the page, the WebAssembly step benchmark, the
# native Release step benchmark and the desktop app, then runs bench/web/run.mjs.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
bash "$repo/scripts/install-web-deps.sh" --test
bash "$repo/scripts/build-web.sh" "$repo/build-web"
for work in "$repo/build-web-deps/app-build" "$repo/build-web-deps/app-build-compat"; do
    cmake -S "$repo" -B "$work" -DPLINKORA_WEB_BENCH=ON >/dev/null
    cmake --build "$work" -j"${WEB_JOBS:-6}" --target plinkora_peer_bench_web
    cp "$repo/bench/web/peer.html" "$work/bench/"
done
BUILD_DIR="$repo/build-release" JOBS="${WEB_JOBS:-6}" "$repo/bench/build-target.sh" plinkora_peer_bench >/dev/null
[ -x "$repo/build/plinkora" ] || bash "$repo/scripts/build.sh" "$repo/build"
cd "$repo/tests/web" && exec node "$repo/bench/web/run.mjs"
