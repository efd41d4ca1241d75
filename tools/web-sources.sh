#!/usr/bin/env bash
# Fetches the Debian sources of the C libraries the browser build compiles
# (tools/web-libs.txt) and unpacks them, Debian's patches applied, into DIR.
# tools/setup.sh runs it; tools/web-deps.sh only reads what it leaves.
#   tools/web-sources.sh [--first-only] [DIR]      default build/web-sources
# apt serves sources only through a deb-src entry. When the apt configuration in force
# (APT_CONFIG included) serves none of a library, an entry for the main suite (the
# security suite serves no sources) is added to apt's own source folder, as apt-config
# names it, and only that entry is updated. --first-only stops after the first library
# (the fresh-machine test).
set -Eeuo pipefail
trap 'echo "web-sources: \"$BASH_COMMAND\" failed (line $LINENO); run bash tools/setup.sh again, or see the message above" >&2' ERR
root="$(cd "$(dirname "$0")/.." && pwd)"
first_only=false
if [ "${1:-}" = "--first-only" ]; then first_only=true; shift; fi
out="${1:-$root/build/web-sources}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

say() { echo "web-sources: $*"; }
die() { trap - ERR; echo "web-sources: $*" >&2; exit 1; }

# Runs a command as root, through sudo when we are not, unless the target is ours to write.
as_root_for() {
  local target="$1"
  shift
  if [ -w "$target" ] || [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

command -v apt-get >/dev/null || die "apt-get is missing: the browser build's sources come from Debian"
command -v dpkg-source >/dev/null || die "dpkg-dev is missing: run bash tools/setup.sh"

# The served Debian version of source package $1 whose upstream part is $2 (empty when
# none is served). apt-cache exits 100 when apt knows no sources at all; that is an answer.
served_version() {
  local listing v up
  listing="$(apt-cache showsrc "$1" 2>/dev/null)" || true
  while read -r v; do
    up="${v#*:}"
    up="${up%-*}"
    if [ "$up" = "$2" ]; then echo "$v"; return 0; fi
  done < <(awk '/^Version:/ {print $2}' <<<"$listing")
}

updated=false
# Adds (when missing) and updates a deb-src entry for the main suite, once per run.
ensure_deb_src() {
  $updated && return 0
  updated=true
  local parts suite list
  eval "$(apt-config shell parts Dir::Etc::sourceparts/d)"
  [ -n "${parts:-}" ] || die "apt-config names no source folder (Dir::Etc::sourceparts)"
  list="${parts%/}/tressaly-deb-src.sources"
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  if [ ! -f "$list" ]; then
    say "adding a deb-src entry for $suite main to $list"
    as_root_for "$parts" tee "$list" >/dev/null <<EOT || die "cannot write $list: run as root or with sudo"
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOT
  fi
  say "updating the deb-src entry"
  # Only this entry: the binary lists stay as they are.
  as_root_for "$parts" apt-get update -qq -o Dir::Etc::sourcelist="$list" -o Dir::Etc::sourceparts=- \
    -o APT::Get::List-Cleanup=0 >"$out/apt-update.log" 2>&1 ||
    die "apt-get update of $list failed (see $out/apt-update.log): check the network, then run bash tools/setup.sh again"
}

# Unpacks one source package into DIR, unless it is there already.
fetch() {
  local pkg="$1" upstream="$2" dir="$3" version
  [ -f "$out/$dir/.unpacked" ] && return 0
  version="$(served_version "$pkg" "$upstream")"
  if [ -z "$version" ]; then
    ensure_deb_src
    version="$(served_version "$pkg" "$upstream")"
  fi
  [ -n "$version" ] || die "Debian serves no source of $pkg $upstream (apt-cache showsrc $pkg lists the ones it does)"
  say "fetching $pkg $version"
  rm -rf "${out:?}/$dir"
  (cd "$out" && apt-get source -qq "$pkg=$version" >"$out/$pkg.log" 2>&1) ||
    die "apt-get source $pkg=$version failed (see $out/$pkg.log)"
  touch "$out/$dir/.unpacked"
}

while read -r pkg upstream dir; do
  fetch "$pkg" "$upstream" "$dir"
  if $first_only; then say "stopping after $pkg"; exit 0; fi
done < <(grep -v -E '^\s*(#|$)' "$root/tools/web-libs.txt")
say "sources ready in $out"
