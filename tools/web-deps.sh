#!/usr/bin/env bash
# Compiles the C libraries the engine needs in the browser (tools/web-libs.txt: zlib,
# libpng, FreeType, HarfBuzz, FriBidi) to WebAssembly, from the Debian sources of the
# versions the desktop build links, so text shapes and pictures decode exactly as on the
# desktop.
#   tools/web-deps.sh [BUILD_DIR]    default build/web-deps
#   tools/web-deps.sh --stamp        prints the toolchain's stamp and stops
# It fetches nothing: tools/setup.sh unpacks the sources into build/web-sources (or
# TRESSALY_WEB_SOURCES). Everything else lands in BUILD_DIR: obj/ the builds, prefix/ the
# headers, static libraries and pkg-config files. A library whose stamp matches its
# version and flags is not built again, so a second run is quick.
set -Eeuo pipefail
trap 'echo "web-deps: \"$BASH_COMMAND\" failed (line $LINENO); see the message above, or run bash tools/setup.sh" >&2' ERR
root="$(cd "$(dirname "$0")/.." && pwd)"
stamp_only=false
if [ "${1:-}" = "--stamp" ]; then stamp_only=true; shift; fi
out="${1:-$root/build/web-deps}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
src="${TRESSALY_WEB_SOURCES:-$root/build/web-sources}" obj="$out/obj" prefix="$out/prefix"
jobs="${WEB_JOBS:-$(nproc)}"
mkdir -p "$obj" "$prefix"

# Debian's emscripten runs its JS tools with Debian's node modules (acorn).
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
cflags="-O2"

say() { echo "web-deps: $*"; }
die() { trap - ERR; echo "web-deps: $*" >&2; exit 1; }

# Sources are setup's to fetch; here they are only found.
need_source() {
  [ -f "$src/$3/.unpacked" ] ||
    die "the Debian source of $1 $2 is missing from $src: run bash tools/setup.sh (it fetches them)"
}

# The emscripten version and the flags every stamp starts with. The whole of emcc's
# answer is read before its first line is taken: a reader that stops early would make a
# still-writing emcc fail on a closed pipe.
toolchain_stamp() {
  local answer
  answer="$(emcc --version)" || return 1
  echo "${answer%%$'\n'*} | $cflags"
}

# True when lib $1 was built with this stamp text already.
built() { [ -f "$obj/$1.stamp" ] && [ "$(cat "$obj/$1.stamp")" = "$2" ]; }

cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  rm -rf "${obj:?}/$name"
  emcmake cmake -S "$src/$dir" -B "$obj/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$cflags" -DCMAKE_CXX_FLAGS_RELEASE="$cflags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$obj/$name.log" 2>&1 || die "configuring $name failed (see $obj/$name.log)"
  cmake --build "$obj/$name" -j "$jobs" >>"$obj/$name.log" 2>&1 || die "building $name failed (see $obj/$name.log)"
  cmake --install "$obj/$name" >>"$obj/$name.log" 2>&1 || die "installing $name failed (see $obj/$name.log)"
}

build_zlib() {
  # Fifteen C files, compiled straight as zlib's own Makefile would (its CMake file
  # wants the Windows resources that the Debian source leaves out).
  local dir="$src/$1" b="$obj/zlib"
  rm -rf "$b"
  mkdir -p "$b" "$prefix/include" "$prefix/lib/pkgconfig"
  local f objs=()
  for f in adler32 crc32 deflate infback inffast inflate inftrees trees zutil compress uncompr \
           gzclose gzlib gzread gzwrite; do
    emcc $cflags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$dir/$f.c" -o "$b/$f.o" 2>>"$obj/zlib.log" ||
      die "building zlib failed (see $obj/zlib.log)"
    objs+=("$b/$f.o")
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/zlib.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: zlib
Description: zlib compression library
Version: 1.2.13
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
EOF
}

build_png() {
  cmake_lib png "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_freetype() {
  # As Debian builds it (zlib and PNG, no bzip2, no HarfBuzz); Brotli only unpacks
  # WOFF2 web fonts, which the pack does not have.
  cmake_lib freetype "$1" -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE \
    -DFT_REQUIRE_ZLIB=TRUE -DFT_REQUIRE_PNG=TRUE \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a"
}

build_harfbuzz() {
  cmake_lib harfbuzz "$1" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
}

build_fribidi() {
  local dir="$1" b="$obj/fribidi"
  rm -rf "$b"
  mkdir -p "$b"
  (cd "$b" && emconfigure "$src/$dir/configure" --host=wasm32-unknown-none --prefix="$prefix" --enable-static --disable-shared \
      --disable-debug CFLAGS="$cflags" >"$obj/fribidi.log" 2>&1) ||
    die "configuring fribidi failed (see $obj/fribidi.log)"
  # Only the library: the tables ship generated, and the command-line tool is of no use here.
  (cd "$b/lib" && emmake make -j "$jobs" install >>"$obj/fribidi.log" 2>&1) || die "building fribidi failed (see $obj/fribidi.log)"
  (cd "$b" && emmake make install-pkgconfigDATA >>"$obj/fribidi.log" 2>&1) || die "installing fribidi.pc failed (see $obj/fribidi.log)"
}

command -v emcmake >/dev/null || die "emscripten is missing (bash tools/setup.sh installs it)"
chain="$(toolchain_stamp)" || die "emcc --version failed: reinstall emscripten (bash tools/setup.sh)"
if $stamp_only; then echo "$chain"; exit 0; fi
# Each stamp carries the ones before it, so a rebuilt zlib rebuilds what links it.
while read -r pkg upstream dir; do
  name="$pkg"
  case "$pkg" in libpng1.6) name=png ;; esac
  chain="$chain | $pkg $upstream"
  stamp="$chain"
  if built "$name" "$stamp"; then continue; fi
  need_source "$pkg" "$upstream" "$dir"
  say "building $name"
  "build_$name" "$dir"
  echo "$stamp" >"$obj/$name.stamp"
done < <(grep -v -E '^\s*(#|$)' "$root/tools/web-libs.txt")
say "ready in $prefix"
