#!/usr/bin/env bash
# Builds Tressaly for the browser into build/web/ (index.html, its scripts, tressaly.js,
# tressaly.wasm and tressaly.data, the content pack; the manifest, its icons, the CJK
# fonts fetched on demand, gzip copies, sw.js and the build's file list) and copies the
# project's headless scripts into build/web/scripts/ for script mode
# (index.html?script=scripts/NAME.txt).
#   tools/web.sh                 build
#   tools/web.sh --serve [PORT]  build, then serve build/web on 127.0.0.1 (default 8768)
#   tools/web.sh --content DIR   use that content pack (default: build/release's)
#   tools/web.sh --build DIR     put web/, web-deps/ and web-cmake/ in DIR (default build)
# Needs Debian's emscripten (bash tools/setup.sh installs it). The C libraries are
# compiled once into build/web-deps (tools/web-deps.sh); the program is built in
# build/web-cmake; the content pack is the release build's (made when missing).
set -Eeuo pipefail
trap 'echo "web: \"$BASH_COMMAND\" failed (line $LINENO); see the message above" >&2' ERR
root="$(cd "$(dirname "$0")/.." && pwd)"
builds="$root/build"
serve=false
port=8768
content=""
while [ $# -gt 0 ]; do
  case "$1" in
    --content)
      [ $# -gt 1 ] || { echo "web: --content needs a folder" >&2; exit 2; }
      content="$(cd "$2" && pwd)"
      shift
      ;;
    --build)
      [ $# -gt 1 ] || { echo "web: --build needs a folder" >&2; exit 2; }
      mkdir -p "$2"
      builds="$(cd "$2" && pwd)"
      shift
      ;;
    --serve)
      serve=true
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi
      ;;
    -h|--help)
      sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *) echo "web: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
  shift
done

jobs="${WEB_JOBS:-$(nproc)}"
page="$builds/web"
# Debian's emscripten runs its JS tools with Debian's node modules (acorn).
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
command -v emcmake >/dev/null || { echo "web: emscripten is missing (run bash tools/setup.sh)" >&2; exit 1; }

WEB_JOBS="$jobs" bash "$root/tools/web-deps.sh" "$builds/web-deps"

# The same pack as the desktop build: same generator, same bytes.
if [ -n "$content" ]; then
  [ -f "$content/MultiLanguage.plist" ] || { echo "web: $content holds no content pack" >&2; exit 1; }
fi
content="${content:-$root/build/release/content}"
if [ ! -f "$content/MultiLanguage.plist" ]; then
  echo "web: generating the content pack in build/release"
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/release" --target content
fi

# The pack's pictures recompressed for the wire (same pixels, fewer bytes).
/usr/bin/python3 "$root/tools/web-pack.py" "$content" "$builds/web-content" "$jobs"

deps="$builds/web-deps/prefix"
# Only the libraries compiled for the browser, never the desktop's.
PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig" PKG_CONFIG_PATH="" emcmake cmake -S "$root" -B "$builds/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$deps" \
  -DTRESSALY_BUILD_DESKTOP=OFF -DTRESSALY_BUILD_BENCH=OFF \
  -DTRESSALY_CONTENT_DIR="$builds/web-content" -DTRESSALY_WEB_PAGE_DIR="$page" >/dev/null
cmake --build "$builds/web-cmake" -j "$jobs" --target tressaly-web

mkdir -p "$page/scripts" "$page/cjk"
cp "$root"/tests/game/scripts/*.txt "$root"/tests/game/rooms/*/scripts/*.txt "$page/scripts/"
# The fonts only the CJK languages draw with, left out of the pack (hosts/web/CMakeLists.txt).
cp -p "$content"/fonts/DroidSansFallbackFull.ttf "$content"/fonts/NanumGothic.ttf "$page/cjk/"
/usr/bin/python3 "$root/tools/contentgen/icons.py" "$page/icons" >/dev/null
/usr/bin/python3 "$root/tools/web-stamp.py" "$page" "$root/hosts/web/page/sw.js"
size="$(du -cb "$page"/index.html "$page"/tressaly* | tail -1 | cut -f1)"
echo "web: page ready in $page ($((size / 1024 / 1024)) MB with its data)"

if $serve; then
  echo "web: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
fi
