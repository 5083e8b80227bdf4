#!/usr/bin/env bash
# Peer comparison of the physics step: runs bench/peers/scenario.json on Plinkora
# (plinkora_peer_bench) and then on cannon-es, Rapier and Jolt under node, and prints
# a table ending with ratio_vs_fastest_peer=X (our us/step over the fastest peer's).
#   BUILD_DIR  build folder for plinkora_peer_bench (default: build-bench next to the
#              repo); configured as Release if it has no CMakeCache.txt yet.
# Without node or npm it installs Debian's nodejs and npm first (as root, with apt-get).
set -uo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PEERS="$REPO/bench/peers"
SCENARIO="$PEERS/scenario.json"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "run-peers: installing Debian's nodejs and npm" >&2
    { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y nodejs npm; } >&2 ||
      { echo "run-peers: apt-get could not install nodejs and npm" >&2; exit 2; }
  else
    echo "run-peers: node and npm are needed (as root this script installs them with apt-get)" >&2
    exit 2
  fi
fi

if [ ! -d "$PEERS/node_modules" ]; then
  echo "run-peers: installing the peer engines from package-lock.json" >&2
  npm ci --prefix "$PEERS" --no-audit --no-fund >&2 || { echo "run-peers: npm ci failed" >&2; exit 2; }
fi

results="$(mktemp)"
trap 'rm -f "$results"' EXIT

# Ours first. A failed build is reported, and the peers still run.
if ours_bin="$("$REPO/bench/build-target.sh" plinkora_peer_bench)"; then
  echo "run-peers: running plinkora ($ours_bin)" >&2
  if line="$("$ours_bin" "$SCENARIO" | tail -n 1)" && [ -n "$line" ]; then
    echo "plinkora $line" >>"$results"
  else
    echo "plinkora MISSING plinkora_peer_bench ran but gave no result" >>"$results"
  fi
else
  echo "plinkora MISSING plinkora_peer_bench is not built (see the build output above)" >>"$results"
fi

for peer in cannon rapier jolt; do
  echo "run-peers: running $peer" >&2
  if line="$(node "$PEERS/$peer.mjs" "$SCENARIO" | tail -n 1)" && [ -n "$line" ]; then
    echo "$peer $line" >>"$results"
  else
    echo "$peer MISSING $peer.mjs failed" >>"$results"
  fi
done

node "$PEERS/report.mjs" <"$results"
