#!/usr/bin/env bash
# The C libraries of the web build (SDL2, FreeType, SDL2_ttf, SDL2_mixer,
# SQLite), compiled for WebAssembly from Debian's source packages at exactly
# the versions the desktop build links. Emscripten's own ports would download
# at build time, so none is used.
#
#   build-libs.sh CACHE_DIR      prints the install prefix on its last line
#
# Sources are kept in CACHE_DIR/src/<package>_<version>, the libraries in a
# prefix named after every version that went into it, each with a stamp: a
# second run finds them built and does nothing.
set -euo pipefail
cache=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${WEB_JOBS:-6}
# Debian's emscripten runs its JavaScript tools on the node found on PATH; a
# node not built by Debian does not look in Debian's module folder by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Source package and version of the -dev package the desktop build uses.
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"; }
read -r sdl_pkg sdl_ver < <(source_of libsdl2-dev)
read -r ft_pkg ft_ver < <(source_of libfreetype-dev)
read -r ttf_pkg ttf_ver < <(source_of libsdl2-ttf-dev)
read -r mix_pkg mix_ver < <(source_of libsdl2-mixer-dev)
read -r sql_pkg sql_ver < <(source_of libsqlite3-dev)
emver=$(dpkg-query -W -f='${Version}' emscripten)

key=$(printf '%s\n' "$emver" "$sdl_ver" "$ft_ver" "$ttf_ver" "$mix_ver" "$sql_ver" | sha1sum | cut -c1-12)
prefix=$cache/prefix-$key
mkdir -p "$prefix" "$cache/src"

# apt with a deb-src list of the project's own, beside the system's lists
# and never in them: the same archives the system's binary packages come from.
apt_dir=$cache/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Get::Only-Source=true")
apt_ready=0
apt_prepare() {
    [ "$apt_ready" = 1 ] && return
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    # deb822 (.sources) and one-line (.list) entries of the system, as deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        awk 'BEGIN{RS=""; FS="\n"} {
               types=""; uris=""; suites=""; comps=""; signed="";
               for (i = 1; i <= NF; i++) {
                 if ($i ~ /^Types:/) types=$i; else if ($i ~ /^URIs:/) { uris=$i; sub(/^URIs:[ \t]*/, "", uris) }
                 else if ($i ~ /^Suites:/) { suites=$i; sub(/^Suites:[ \t]*/, "", suites) }
                 else if ($i ~ /^Components:/) { comps=$i; sub(/^Components:[ \t]*/, "", comps) }
                 else if ($i ~ /^Signed-By:/) { signed=$i; sub(/^Signed-By:[ \t]*/, "", signed) }
               }
               if (types !~ /deb/ || uris == "" || uris ~ /nodesource|cloud.google/) next;
               n = split(suites, s, /[ \t]+/);
               for (j = 1; j <= n; j++) {
                 opt = signed != "" ? "[signed-by=" signed "] " : "";
                 print "deb-src " opt uris " " s[j] " " comps
               }
             }' "$f" >>"$apt_dir/sources.list"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$apt_dir/sources.list"
    fi
    [ -s "$apt_dir/sources.list" ] || { echo "build-libs: no Debian archive found in /etc/apt" >&2; exit 1; }
    apt-get "${apt_opts[@]}" update >"$apt_dir/update.log" 2>&1 ||
        { cat "$apt_dir/update.log" >&2; echo "build-libs: apt-get update (deb-src) failed" >&2; exit 1; }
    apt_ready=1
}

# Unpacks PACKAGE=VERSION (Debian's patches applied) and prints its folder.
fetch() {
    local pkg=$1 ver=$2 dir=$cache/src/${1}_${2}
    if [ ! -f "$dir/.unpacked" ]; then
        apt_prepare
        rm -rf "$dir" "$dir.tmp"
        mkdir -p "$dir.tmp"
        (cd "$dir.tmp" && apt-get "${apt_opts[@]}" source --download-only "$pkg=$ver" >fetch.log 2>&1 &&
            dpkg-source --no-check -x ./*.dsc unpacked >>fetch.log 2>&1) ||
            { cat "$dir.tmp/fetch.log" >&2; echo "build-libs: cannot fetch the source of $pkg $ver" >&2; exit 1; }
        mv "$dir.tmp/unpacked" "$dir"
        rm -rf "$dir.tmp"
        touch "$dir/.unpacked"
    fi
    echo "$dir"
}

emcmake_build() {  # NAME SOURCE_DIR [cmake args...]
    local name=$1 src=$2
    shift 2
    local b=$cache/work-$key/$name
    rm -rf "$b"
    emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="-O2" "$@" >"$b.log" 2>&1 &&
        cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 && cmake --install "$b" >>"$b.log" 2>&1 ||
        { tail -40 "$b.log" >&2; echo "build-libs: $name failed (log: $b.log)" >&2; exit 1; }
}

built() { [ -f "$prefix/.stamp-$1" ]; }
stamp() { touch "$prefix/.stamp-$1"; echo "build-libs: $1 built" >&2; }
mkdir -p "$cache/work-$key"

if ! built "sdl2-$sdl_ver"; then
    src=$(fetch "$sdl_pkg" "$sdl_ver")
    emcmake_build sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
        -DSDL_THREADS=OFF
    stamp "sdl2-$sdl_ver"
fi

if ! built "freetype-$ft_ver"; then
    src=$(fetch "$ft_pkg" "$ft_ver")
    emcmake_build freetype "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    stamp "freetype-$ft_ver"
fi

if ! built "sdl2-ttf-$ttf_ver"; then
    src=$(fetch "$ttf_pkg" "$ttf_ver")
    emcmake_build sdl2-ttf "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
        -DSDL2TTF_INSTALL=ON
    stamp "sdl2-ttf-$ttf_ver"
fi

if ! built "sdl2-mixer-$mix_ver"; then
    src=$(fetch "$mix_pkg" "$mix_ver")
    # Every clip is synthesized in code: no decoder is needed.
    emcmake_build sdl2-mixer "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
    stamp "sdl2-mixer-$mix_ver"
fi

if ! built "sqlite-$sql_ver"; then
    src=$(fetch "$sql_pkg" "$sql_ver")
    # The amalgamation is made by the source tree's own tools (host compiler
    # and tclsh), then compiled for WebAssembly. One thread, no extensions
    # and no write-ahead log (browser storage has no shared memory between tabs).
    w=$cache/work-$key/sqlite
    rm -rf "$w" && mkdir -p "$w"
    (cd "$w" && "$src/configure" --disable-tcl >config.log 2>&1 && make -j"$jobs" sqlite3.c >make.log 2>&1) ||
        { tail -30 "$w/make.log" "$w/config.log" >&2; echo "build-libs: the SQLite amalgamation failed" >&2; exit 1; }
    emcc -O2 -c "$w/sqlite3.c" -o "$w/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
    mkdir -p "$prefix/lib" "$prefix/include"
    rm -f "$prefix/lib/libsqlite3.a"
    emar rcs "$prefix/lib/libsqlite3.a" "$w/sqlite3.o"
    cp "$w/sqlite3.h" "$prefix/include/"
    stamp "sqlite-$sql_ver"
fi

echo "$prefix"
