#!/usr/bin/env bash
# Builds the browser page into build-web/: index.html, page.js, page.css,
# plinkora.js, plinkora.wasm, plinkora.data (the first screen's font faces;
# plinkora-compat.* the same without WebAssembly SIMD, for older browsers)
# and fonts/ (the full faces, loaded after the first screen). Any static web
# host can serve the folder as it is.
#
#   bash scripts/build-web.sh [OUT_DIR]      (default: build-web)
#
# Installs what it needs from Debian (scripts/install-web-deps.sh), compiles
# the C libraries from Debian's sources into build-web-deps/ once
# (scripts/web/build-libs.sh) and the app with Debian's emscripten.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$repo/build-web}"
cache="${PLINKORA_WEB_CACHE:-$repo/build-web-deps}"
jobs="${WEB_JOBS:-6}"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

"$repo/scripts/install-web-deps.sh" --build
prefix="$(WEB_JOBS=$jobs bash "$repo/scripts/web/build-libs.sh" "$cache" | tail -1)"

# The first screen's faces, made again only when the app's texts change.
texts_key="$(cat "$repo/scripts/web/make-fonts.py" $(find "$repo/src" -name '*.cpp' -o -name '*.hpp' | sort) |
             sha1sum | cut -c1-12)"
fonts="$cache/fonts-$texts_key"
if [ ! -f "$fonts/characters.txt" ]; then
    rm -rf "$cache"/fonts-* && /usr/bin/python3 "$repo/scripts/web/make-fonts.py" "$repo" "$fonts.tmp"
    mv "$fonts.tmp" "$fonts"
fi

# Two builds of the app: with WebAssembly SIMD (the physics' vector lanes),
# and plinkora-compat without it for browsers that lack it (Safari before 16.4);
# the page loads the one the browser can run.
mkdir -p "$out/fonts"
for variant in plinkora:ON plinkora-compat:OFF; do
    name=${variant%%:*}
    work="$cache/app-build${name#plinkora}"
    emcmake cmake -S "$repo" -B "$work" -DCMAKE_BUILD_TYPE=Release -DPLINKORA_TESTS=OFF -DPLINKORA_BENCH=OFF \
        -DPLINKORA_WEB_PREFIX="$prefix" -DPLINKORA_WEB_FIRST_FONTS="$fonts" -DPLINKORA_WEB_NAME="$name" \
        -DPLINKORA_WEB_SIMD="${variant##*:}" >"$cache/app-configure.log" 2>&1 ||
        { cat "$cache/app-configure.log" >&2; exit 1; }
    cmake --build "$work" -j"$jobs" --target plinkora
    for ext in js wasm data; do
        cp -p "$work/page/$name.$ext" "$out/$name.$ext"
    done
done
for f in index.html page.js page.css; do
    cp -p "$repo/src/platform/web/page/$f" "$out/$f"
done
for w in Regular Bold; do
    src=/usr/share/fonts/opentype/noto/NotoSansCJK-$w.ttc
    [ "$out/fonts/NotoSansCJK-$w.ttc" -nt "$src" ] || cp "$src" "$out/fonts/"
done
echo "build-web: the page is in $out"
