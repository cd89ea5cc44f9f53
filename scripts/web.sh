#!/usr/bin/env bash
# The browser build: `scripts/web.sh build` compiles the libraries from Debian's source packages with
# emscripten (once, cached under build-web/libs) and the game into build-web/site/; `scripts/web.sh serve`
# serves that folder on localhost; `scripts/web.sh test` runs the browser test against a fresh build.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
source scripts/deps.sh

# PT_WEB_OUT: another folder for everything the build writes (a clean measured run beside the usual one).
out="${PT_WEB_OUT:-$root/build-web}"
src_dir="$out/src"
libs="$out/libs"
jobs="${PT_WEB_JOBS:-$(nproc)}"
# PT_WEB_NATIVE: a native build of this checkout to draw the assets and the desktop's reference
# picture in (test.sh passes its own); without it the page gets a native build of its own.
native="${PT_WEB_NATIVE:-$out/native}"
# Source packages built for the page, as Debian names them.
web_sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d sqlite3 pugixml)

usage() {
    echo "usage: scripts/web.sh build | serve [PORT] | test | libs" >&2
    exit 2
}

# Seconds since the script started, so a CI log shows where the time goes.
log() { echo "== web (${SECONDS} s): $*"; }

# emscripten's JavaScript tools find Debian's node modules (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
export EM_PKG_CONFIG_PATH="$libs/lib/pkgconfig"
# Debian's python for Debian's emscripten: a python3 found first on PATH may be a launcher
# (pyenv's shims) that costs more than the compile at each of the thousand emcc calls.
if [ -x /usr/bin/python3 ]; then export EMSDK_PYTHON=/usr/bin/python3; fi

sudo_cmd() {
    if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# apt-get source needs a deb-src entry; one is added beside the binary entry, with the same archive.
ensure_deb_src() {
    if grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local entry=/etc/apt/sources.list.d/debian.sources
    if [ -f "$entry" ]; then
        log "adding a deb-src entry beside $entry"
        sed -n '/^Types: deb$/,/^$/p' "$entry" | sed 's/^Types: deb$/Types: deb-src/' |
            sudo_cmd tee /etc/apt/sources.list.d/physics-trio-src.sources >/dev/null
    elif grep -qs '^deb ' /etc/apt/sources.list; then
        log "adding deb-src lines beside the deb lines of /etc/apt/sources.list"
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
            sudo_cmd tee /etc/apt/sources.list.d/physics-trio-src.list >/dev/null
    else
        echo "web: apt has no deb-src entry and no Debian entry to copy one from; add a deb-src line" >&2
        exit 1
    fi
    sudo_cmd apt-get update -qq
}

# Each source package is fetched once; its unpacked folder name carries its Debian version.
fetch_sources() {
    mkdir -p "$src_dir"
    local pkg
    for pkg in "${web_sources[@]}"; do
        if ! source_folder "$pkg" >/dev/null; then
            ensure_deb_src
            log "fetching the Debian source of $pkg"
            (cd "$src_dir" && apt-get source -qq "$pkg" >"$src_dir/$pkg.log" 2>&1) || true
            source_folder "$pkg" >/dev/null ||
                { tail -20 "$src_dir/$pkg.log"; echo "web: apt-get source $pkg gave no folder" >&2; exit 1; }
        fi
    done
}

# The unpacked folder of a source package (freetype unpacks as freetype-<version>, libsdl2-image as
# libsdl2-image-<version>).
source_folder() {
    local d
    d="$(find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1)"
    [ -n "$d" ] || return 1
    echo "$d"
}

emcmake_lib() {
    local name="$1" srcdir="$2"
    shift 2
    local b="$out/lib-build/$name"
    local start=$SECONDS
    log "configuring $name"
    # Configure checks compile without linking: an emcc link costs three compiles, and the
    # libraries are static, so nothing is linked until the game is (SDL2's 318 checks give the
    # same SDL_config.h either way).
    emcmake cmake -S "$srcdir" -B "$b" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$libs" \
        -DCMAKE_PREFIX_PATH="$libs" -DCMAKE_FIND_ROOT_PATH="$libs" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY \
        "$@" >"$out/lib-build/$name.log" 2>&1 || { tail -30 "$out/lib-build/$name.log"; exit 1; }
    log "building $name (configured in $((SECONDS - start)) s)"
    cmake --build "$b" -j"$jobs" >>"$out/lib-build/$name.log" 2>&1 || { tail -30 "$out/lib-build/$name.log"; exit 1; }
    cmake --install "$b" >>"$out/lib-build/$name.log" 2>&1 || { tail -30 "$out/lib-build/$name.log"; exit 1; }
    log "built $name in $((SECONDS - start)) s"
}

# SQLite's Debian source has no amalgamation: it is generated with the host compiler and tclsh,
# then compiled with emcc.
build_sqlite() {
    local srcdir="$1" b="$out/lib-build/sqlite3"
    mkdir -p "$b"
    log "generating the SQLite amalgamation"
    (cd "$b" && "$srcdir/configure" --disable-tcl >"$b.log" 2>&1 && make sqlite3.c >>"$b.log" 2>&1) ||
        { tail -30 "$b.log"; exit 1; }
    log "building sqlite3"
    mkdir -p "$libs/lib/pkgconfig" "$libs/include"
    emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$b/sqlite3.c" -o "$b/sqlite3.o"
    emar rcs "$libs/lib/libsqlite3.a" "$b/sqlite3.o"
    cp "$b/sqlite3.h" "$libs/include/"
    local version
    version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$b/sqlite3.h")"
    cat >"$libs/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$libs
Name: SQLite
Description: SQL database engine (emscripten build)
Version: $version
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
}

# Waits for every background job and fails when any of them failed.
wait_all() {
    local failed=0 pid
    for pid in "$@"; do wait "$pid" || failed=1; done
    [ "$failed" -eq 0 ] || { echo "web: a build step failed (logs in $out and $out/lib-build)" >&2; exit 1; }
}

build_libs() {
    fetch_sources
    mkdir -p "$out/lib-build" "$libs"
    # The cache is keyed by the unpacked source folders (their Debian versions) and this script's
    # library flags; a change of either rebuilds every library.
    local key
    key="$( (for p in "${web_sources[@]}"; do basename "$(source_folder "$p")"; done
             sed -n '/^build_libs()/,/^}/p;/^build_sqlite()/,/^}/p;/^emcmake_lib()/,/^}/p' scripts/web.sh) | sha256sum | cut -c1-16)"
    if [ -f "$libs/.key" ] && [ "$(cat "$libs/.key")" = "$key" ]; then
        log "libraries cached in $libs (key $key)"
        return 0
    fi
    rm -rf "$libs" "$out/lib-build"
    mkdir -p "$out/lib-build" "$libs"
    local start=$SECONDS
    # Configuring is mostly emcc linking one test program after another, so the libraries that
    # need nothing but the toolchain configure side by side, then the three that need SDL2.
    local per=$(( jobs / 3 > 0 ? jobs / 3 : 1 ))
    local pids=()
    # SDL2 with what the game uses: video and its GL ES renderer, events, audio, timers, the
    # joystick behind game controllers, locale; no haptics, HID, power, sensors, shared objects,
    # URL opening or the dummy and disk drivers.
    (jobs=$per; emcmake_lib sdl2 "$(source_folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF \
        -DSDL_LOADSO=OFF -DSDL_MISC=OFF -DSDL_OPENGL=OFF -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF \
        -DSDL_DISKAUDIO=OFF -DSDL_CCACHE=OFF) &
    pids+=($!)
    (jobs=$per; emcmake_lib freetype "$(source_folder freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
     emcmake_lib box2d "$(source_folder box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF) &
    pids+=($!)
    (jobs=$per; emcmake_lib pugixml "$(source_folder pugixml)" -DPUGIXML_BUILD_TESTS=OFF
     build_sqlite "$(source_folder sqlite3)") &
    pids+=($!)
    wait_all "${pids[@]}"
    local sdl_dir="$libs/lib/cmake/SDL2"
    pids=()
    (jobs=$per; emcmake_lib sdl2-ttf "$(source_folder libsdl2-ttf)" -DSDL2_DIR="$sdl_dir" -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
        -DFREETYPE_INCLUDE_DIR_ft2build="$libs/include/freetype2" \
        -DFREETYPE_INCLUDE_DIR_freetype2="$libs/include/freetype2" \
        -DFREETYPE_LIBRARY="$libs/lib/libfreetype.a") &
    pids+=($!)
    (jobs=$per; emcmake_lib sdl2-image "$(source_folder libsdl2-image)" -DSDL2_DIR="$sdl_dir" \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
        -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_TESTS=OFF) &
    pids+=($!)
    # MP3 through dr_mp3, built into SDL2_mixer; WAV built in; nothing else is played.
    (jobs=$per; emcmake_lib sdl2-mixer "$(source_folder libsdl2-mixer)" -DSDL2_DIR="$sdl_dir" \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_WAVE=ON) &
    pids+=($!)
    wait_all "${pids[@]}"
    echo "$key" >"$libs/.key"
    log "libraries built in $((SECONDS - start)) s into $libs"
}

# The native build draws the assets (the art step needs cairo and pango, which the page does not).
build_assets() {
    log "drawing the assets in a native build ($native)"
    mkdir -p "$out"
    if [ -z "${PT_WEB_NATIVE:-}" ]; then
        cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DPT_BUILD_TESTS=OFF -DPT_BUILD_BENCH=OFF \
            >"$out/native.log" 2>&1 || { tail -30 "$out/native.log"; exit 1; }
    elif [ ! -f "$native/CMakeCache.txt" ]; then
        echo "web: PT_WEB_NATIVE=$native is not a configured build of this checkout" >&2
        exit 1
    fi
    cmake --build "$native" -j"$jobs" --target assets art_web_pack >>"$out/native.log" 2>&1 ||
        { tail -30 "$out/native.log"; exit 1; }
    # Repacked only when the art changed: a new pack relinks the game (its files are packed in).
    if [ -f "$out/assets/manifest.txt" ] &&
       [ -z "$(find "$native/assets" -newer "$out/assets/manifest.txt" -print -quit)" ]; then
        log "the packed assets in $out/assets are up to date"
        return 0
    fi
    log "recompressing the pictures for download into $out/assets"
    rm -rf "$out/assets"
    "$native/art/art_web_pack" "$native/assets" "$out/assets"
}

build_site() {
    local start=$SECONDS
    # The libraries' configure steps run one compile at a time: the native asset build fills the
    # cores beside them.
    mkdir -p "$out"
    (build_libs) &
    local libs_pid=$!
    (build_assets) &
    wait_all "$libs_pid" "$!"
    log "libraries and assets ready after $((SECONDS - start)) s"
    local game="$out/game"
    log "configuring the game for the browser ($game)"
    emcmake cmake -S "$root" -B "$game" -DCMAKE_BUILD_TYPE=MinSizeRel -DPT_WEB_LIBS="$libs" \
        -DPT_PREBUILT_ASSETS="$out/assets" >"$out/game.log" 2>&1 || { tail -30 "$out/game.log"; exit 1; }
    log "building the game with emscripten"
    cmake --build "$game" -j"$jobs" >>"$out/game.log" 2>&1 || { tail -40 "$out/game.log"; exit 1; }
    rm -rf "$out/site"
    mkdir -p "$out/site"
    cp "$game/site/index.html" "$game/site/physics-trio.js" "$game/site/physics-trio.wasm" \
       "$game/site/physics-trio.data" "$out/site/"
    log "page written to $out/site in $((SECONDS - start)) s:"
    (cd "$out/site" && for f in *; do printf '   %-20s %9d bytes\n' "$f" "$(stat -c %s "$f")"; done
     printf '   %-20s %9d bytes\n' "total" "$(cat -- * | wc -c)")
}

web_packages=(emscripten dpkg-dev tcl "${PT_BUILD_PACKAGES[@]}")

case "${1:-}" in
    build)
        [ $# -eq 1 ] || usage
        pt_install_missing "${web_packages[@]}"
        build_site
        ;;
    libs)
        [ $# -eq 1 ] || usage
        pt_install_missing "${web_packages[@]}"
        build_libs
        ;;
    serve)
        [ $# -le 2 ] || usage
        [ -f "$out/site/index.html" ] || { echo "web: no page in $out/site; run scripts/web.sh build first" >&2; exit 1; }
        exec python3 "$root/web/serve.py" "$out/site" "${2:-8024}"
        ;;
    test)
        [ $# -eq 1 ] || usage
        pt_install_missing "${web_packages[@]}" chromium
        command -v node >/dev/null || { echo "web: the browser test needs Node.js 20 or later (node)" >&2; exit 1; }
        build_site
        # The desktop's own picture of the main menu, for the page's to be compared with.
        log "drawing the desktop's main menu headless for comparison"
        cmake --build "$native" -j"$jobs" --target physics-trio >>"$out/native.log" 2>&1 ||
            { tail -30 "$out/native.log"; exit 1; }
        reference_data="$(mktemp -d)"
        "$native/physics-trio" --headless --frames 60 --window 960x640 --lang en --quiet \
            --data-dir "$reference_data" --screenshot "$out/menu-desktop.png"
        rm -rf "$reference_data"
        log "testing the page in headless Chromium"
        exec node --experimental-websocket "$root/web/browser_test.mjs" "$out/site" "$out/menu-desktop.png"
        ;;
    *) usage ;;
esac
