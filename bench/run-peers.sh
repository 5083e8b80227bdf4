#!/usr/bin/env bash
# Peer comparison of the physics step: runs bench/peers/scenario.json on Plinkora
# (plinkora_peer_bench), on ODE (plinkora_ode_peer, when libode-dev is installed) and on
# cannon-es, Rapier (SIMD build) and Jolt under node, each in three glass modes (best, mesh,
# none), beside them the plain sphere solver of bench/plain_reference.cpp as the floor (never
# counted as a peer), and prints a table ending with ratio_vs_fastest_peer=X (our row (a)
# us/step over the fastest peer's row (a)).
#   BUILD_DIR  build folder for the native runners (default: build-bench next to the
#              repo); configured as Release if it has no CMakeCache.txt yet.
#   JOBS       parallel build jobs (default: nproc)
#   PIN_CPU    a core number: every engine runs pinned to it (taskset), so the scheduler's
#              moves between cores do not scatter the figures of a shared machine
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

# Installs when node_modules lacks a package at the version package.json pins.
if ! node -e '
  const fs = require("fs");
  const deps = JSON.parse(fs.readFileSync(process.argv[1] + "/package.json", "utf8")).dependencies;
  for (const [name, version] of Object.entries(deps)) {
    const file = `${process.argv[1]}/node_modules/${name}/package.json`;
    if (!fs.existsSync(file) || JSON.parse(fs.readFileSync(file, "utf8")).version !== version) process.exit(1);
  }' "$PEERS"; then
  echo "run-peers: installing the peer engines from package-lock.json" >&2
  npm ci --prefix "$PEERS" --no-audit --no-fund >&2 || { echo "run-peers: npm ci failed" >&2; exit 2; }
fi

# Every engine runs the same way: pinned to PIN_CPU when it is given.
pin=()
if [ -n "${PIN_CPU:-}" ]; then
  command -v taskset >/dev/null || { echo "run-peers: PIN_CPU needs taskset (util-linux)" >&2; exit 2; }
  pin=(taskset -c "$PIN_CPU")
fi

results="$(mktemp)"
trap 'rm -f "$results"' EXIT

GLASSES=(best mesh none)

# Runs one native program in the given glass modes (default all three); a missing program
# is reported per mode.
native() {
  local name="$1" bin="$2" why="$3"
  local -a glasses=("${GLASSES[@]}")
  [ $# -gt 3 ] && glasses=("${@:4}")
  for glass in "${glasses[@]}"; do
    if [ -z "$bin" ]; then
      echo "$name $glass MISSING $why" >>"$results"
      continue
    fi
    echo "run-peers: running $name, glass $glass" >&2
    if line="$("${pin[@]}" "$bin" "$SCENARIO" "$glass" | tail -n 1)" && [ -n "$line" ]; then
      echo "$name $glass $line" >>"$results"
    else
      echo "$name $glass MISSING $(basename "$bin") ran but gave no result" >>"$results"
    fi
  done
}

# Ours first. A failed build is reported, and the peers still run.
ours_bin="$("$REPO/bench/build-target.sh" plinkora_peer_bench)" || ours_bin=""
native plinkora "$ours_bin" "plinkora_peer_bench is not built (see the build output above)"
ode_bin="$("$REPO/bench/build-target.sh" plinkora_ode_peer 2>/dev/null)" || ode_bin=""
native ode "$ode_bin" "plinkora_ode_peer is not built (is libode-dev installed? scripts/install-deps.sh)"
# The floor, not a peer: the plainest sphere solver (no mesh glass of its own).
plain_bin="$("$REPO/bench/build-target.sh" plinkora_plain_reference)" || plain_bin=""
native plain "$plain_bin" "plinkora_plain_reference is not built" best none

for peer in cannon rapier jolt; do
  for glass in "${GLASSES[@]}"; do
    echo "run-peers: running $peer, glass $glass" >&2
    if line="$("${pin[@]}" node "$PEERS/$peer.mjs" "$SCENARIO" "$glass" | tail -n 1)" && [ -n "$line" ]; then
      echo "$peer $glass $line" >>"$results"
    else
      echo "$peer $glass MISSING $peer.mjs failed" >>"$results"
    fi
  done
done

node "$PEERS/report.mjs" <"$results"
