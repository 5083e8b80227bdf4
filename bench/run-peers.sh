#!/usr/bin/env bash
# Peer comparison of the physics step: runs bench/peers/scenario.json on Plinkora
# (plinkora_peer_bench) and then on cannon-es, Rapier and Jolt under node, and prints
# a table ending with ratio_vs_fastest_peer=X (our us/step over the fastest peer's).
#   BUILD_DIR  build folder for plinkora_peer_bench (default: <repo>/build-bench);
#              configured as Release if it has no CMakeCache.txt yet.
set -uo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PEERS="$REPO/bench/peers"
SCENARIO="$PEERS/scenario.json"
BUILD_DIR="${BUILD_DIR:-$REPO/build-bench}"
JOBS="${JOBS:-$(nproc)}"

for tool in node npm cmake; do
  command -v "$tool" >/dev/null || { echo "run-peers: '$tool' is not installed" >&2; exit 2; }
done

if [ ! -d "$PEERS/node_modules" ]; then
  echo "run-peers: installing the peer engines from package-lock.json" >&2
  npm ci --prefix "$PEERS" --no-audit --no-fund >&2 || { echo "run-peers: npm ci failed" >&2; exit 2; }
fi

results="$(mktemp)"
trap 'rm -f "$results"' EXIT

# Ours first. A missing target or a failed build is reported, and the peers still run.
ours_bin=""
build_log="$(mktemp)"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  echo "run-peers: configuring $BUILD_DIR (Release)" >&2
  cmake -S "$REPO" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DPLINKORA_TESTS=OFF >"$build_log" 2>&1
fi
if [ -f "$BUILD_DIR/CMakeCache.txt" ] &&
   cmake --build "$BUILD_DIR" --target plinkora_peer_bench -j"$JOBS" >"$build_log" 2>&1; then
  ours_bin="$(find "$BUILD_DIR" -name plinkora_peer_bench -type f -perm -u+x -print -quit)"
fi
if [ -n "$ours_bin" ]; then
  echo "run-peers: running plinkora ($ours_bin)" >&2
  if line="$("$ours_bin" "$SCENARIO" | tail -n 1)" && [ -n "$line" ]; then
    echo "plinkora $line" >>"$results"
  else
    echo "plinkora MISSING plinkora_peer_bench ran but gave no result" >>"$results"
  fi
else
  echo "run-peers: plinkora_peer_bench could not be built in $BUILD_DIR; last build output:" >&2
  tail -n 15 "$build_log" >&2
  echo "plinkora MISSING plinkora_peer_bench is not built (target missing or build failed in $BUILD_DIR)" >>"$results"
fi
rm -f "$build_log"

for peer in cannon rapier jolt; do
  echo "run-peers: running $peer" >&2
  if line="$(node "$PEERS/$peer.mjs" "$SCENARIO" | tail -n 1)" && [ -n "$line" ]; then
    echo "$peer $line" >>"$results"
  else
    echo "$peer MISSING $peer.mjs failed" >>"$results"
  fi
done

node "$PEERS/report.mjs" <"$results"
