#!/usr/bin/env bash
# Compiles the C libraries the engine needs in the browser (zlib, libpng, FreeType,
# HarfBuzz, FriBidi) to WebAssembly, from the Debian sources of the versions the
# desktop build links, so text shapes and pictures decode exactly as on the desktop.
#   tools/web-deps.sh [BUILD_DIR]    default build/web-deps
# Sources come with `apt-get source` (a deb-src line for Debian's main suite is added
# when missing). Everything lands in BUILD_DIR: src/ the unpacked sources, obj/ the
# builds, prefix/ the headers, static libraries and pkg-config files. A library whose
# stamp matches its version and flags is not built again, so a second run is quick.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/web-deps}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
src="$out/src" obj="$out/obj" prefix="$out/prefix"
jobs="${WEB_JOBS:-$(nproc)}"
mkdir -p "$src" "$obj" "$prefix"

# Debian's emscripten runs its JS tools with Debian's node modules (acorn).
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
cflags="-O2"

# Source package, upstream version (the one Debian bookworm's desktop libraries are),
# and the unpacked folder's name.
libs=(
  "zlib      1.2.13.dfsg  zlib-1.2.13.dfsg"
  "libpng1.6 1.6.39       libpng1.6-1.6.39"
  "freetype  2.12.1+dfsg  freetype-2.12.1+dfsg"
  "harfbuzz  6.0.0+dfsg   harfbuzz-6.0.0+dfsg"
  "fribidi   1.0.8        fribidi-1.0.8"
)

say() { echo "web-deps: $*"; }
die() { echo "web-deps: $*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Adds a deb-src entry for the main suite (the security suite serves no sources).
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/tressaly-deb-src.sources
  [ -f "$list" ] && return 0
  local suite
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  say "adding a deb-src line for $suite main"
  as_root tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  as_root apt-get update -qq
}

# The served Debian version of a source package whose upstream part is $2.
served_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | while read -r v; do
    local up="${v#*:}"
    up="${up%-*}"
    if [ "$up" = "$2" ]; then echo "$v"; break; fi
  done
}

# Unpacks (with Debian's patches applied) one source package into src/.
fetch() {
  local pkg="$1" upstream="$2" dir="$3"
  [ -f "$src/$dir/.unpacked" ] && return 0
  command -v dpkg-source >/dev/null || die "dpkg-dev is missing (bash tools/setup.sh installs it)"
  local version
  version="$(served_version "$pkg" "$upstream")"
  if [ -z "$version" ]; then
    ensure_deb_src
    version="$(served_version "$pkg" "$upstream")"
  fi
  [ -n "$version" ] || die "Debian serves no source of $pkg $upstream"
  say "fetching $pkg $version"
  rm -rf "${src:?}/$dir"
  (cd "$src" && apt-get source -qq "$pkg=$version" >/dev/null 2>"$src/$pkg.log") ||
    die "apt-get source $pkg=$version failed (see $src/$pkg.log)"
  touch "$src/$dir/.unpacked"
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
emversion="$(emcc --version | head -1)"
# Each stamp carries the ones before it, so a rebuilt zlib rebuilds what links it.
chain="$emversion | $cflags"
for entry in "${libs[@]}"; do
  read -r pkg upstream dir <<<"$entry"
  name="$pkg"
  case "$pkg" in libpng1.6) name=png ;; esac
  chain="$chain | $pkg $upstream"
  stamp="$chain"
  if built "$name" "$stamp"; then continue; fi
  fetch "$pkg" "$upstream" "$dir"
  say "building $name"
  "build_$name" "$dir"
  echo "$stamp" >"$obj/$name.stamp"
done
say "ready in $prefix"
