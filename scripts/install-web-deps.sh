#!/usr/bin/env bash
# What the web build and its browser tests need, from Debian's packages and
# the npm registry (tests/web/package-lock.json):
#   install-web-deps.sh --build   emscripten, the source tools, fontTools, the desktop -dev packages
#   install-web-deps.sh --test    the above, and chromium with the tests' npm packages
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
what="${1:---test}"
"$repo/scripts/install-deps.sh"
pkgs=(emscripten dpkg-dev tcl python3-fonttools brotli)
[ "$what" = "--test" ] && pkgs+=(chromium)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
if [ "$what" = "--test" ] && [ ! -d "$repo/tests/web/node_modules/playwright-core" ]; then
  (cd "$repo/tests/web" && npm ci --no-audit --no-fund)
fi
