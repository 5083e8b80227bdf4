#!/usr/bin/env bash
# Serves the browser page on this machine: builds it first when build-web/ has
# no page yet, then prints the address to open (http://127.0.0.1:8026/).
#   bash scripts/serve-web.sh [PORT]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
out="$repo/build-web"
[ -f "$out/plinkora.wasm" ] && [ -f "$out/index.html" ] || bash "$repo/scripts/build-web.sh" "$out"
exec /usr/bin/python3 "$repo/scripts/web/serve.py" "$out" "${1:-8026}"
