#!/usr/bin/env bash
# What the web build and its browser tests need, from Debian's packages and
# the npm registry (tests/web/package-lock.json):
#   install-web-deps.sh --build   emscripten, the source tools, fontTools, the desktop -dev packages
#   install-web-deps.sh --test    the above, and chromium with the tests' npm packages
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
what="${1:---test}"
pkgs=(emscripten dpkg-dev tcl python3-fonttools brotli)
[ "$what" = "--test" ] && pkgs+=(chromium)
"$repo/scripts/install-deps.sh" "${pkgs[@]}"
if [ "$what" = "--test" ] && [ ! -d "$repo/tests/web/node_modules/playwright-core" ]; then
  (cd "$repo/tests/web" && npm ci --no-audit --no-fund)
fi
