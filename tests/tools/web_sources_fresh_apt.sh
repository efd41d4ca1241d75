#!/usr/bin/env bash
# The fresh-machine path of tools/web-sources.sh (run by tools/setup.sh): with an apt
# configuration whose sources hold only binary entries, it adds a deb-src entry to that
# configuration's own source folder, updates only it, and fetches the first library.
# The apt configuration is a private one (APT_CONFIG) in a temporary folder, so the
# machine's own apt is read, never changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: \"$BASH_COMMAND\" failed (line $LINENO)" >&2' ERR
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
mkdir -p "$tmp/etc/sources.list.d" "$tmp/lists/partial" "$tmp/cache/archives/partial" "$tmp/src"
echo "deb http://deb.debian.org/debian $suite main" >"$tmp/etc/sources.list"
{
  echo "Dir::Etc::sourcelist \"$tmp/etc/sources.list\";"
  echo "Dir::Etc::sourceparts \"$tmp/etc/sources.list.d\";"
  echo "Dir::State::lists \"$tmp/lists/\";"
  echo "Dir::Cache \"$tmp/cache/\";"
  # apt's download user cannot enter a private temporary folder.
  [ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";'
} >"$tmp/apt.conf"
export APT_CONFIG="$tmp/apt.conf"
# Every file of the machine's apt folder, to show none changed.
machine_apt() { find /etc/apt -type f -print0 | sort -z | xargs -0 md5sum; }
machine_before="$(machine_apt)"

# The fresh machine: apt serves no sources at all (apt-cache exits 100 or finds nothing).
listing="$(apt-cache showsrc zlib 2>/dev/null)" || true
if grep -q '^Version:' <<<"$listing"; then fail "the private apt already serves sources"; fi

out="$(bash "$root/tools/web-sources.sh" --first-only "$tmp/src" 2>&1)" || fail "web-sources failed: $out"
added="$tmp/etc/sources.list.d/tressaly-deb-src.sources"
[ -f "$added" ] || fail "no deb-src entry in the private source folder: $out"
grep -qx 'Types: deb-src' "$added" || fail "the added entry is not deb-src: $(cat "$added")"
grep -qx "Suites: $suite" "$added" || fail "the added entry is not for $suite: $(cat "$added")"
[ -f "$tmp/src/zlib-1.2.13.dfsg/.unpacked" ] && [ -f "$tmp/src/zlib-1.2.13.dfsg/zlib.h" ] ||
  fail "zlib was not unpacked: $out"
[ -d "$tmp/src/libpng1.6-1.6.39" ] && fail "--first-only went on past zlib"

# Again: nothing to add and nothing to fetch.
again="$(bash "$root/tools/web-sources.sh" --first-only "$tmp/src" 2>&1)" || fail "second run failed: $again"
grep -q 'adding\|fetching' <<<"$again" && fail "second run did work again: $again"

machine_after="$(machine_apt)"
[ "$machine_before" = "$machine_after" ] || fail "the machine's apt sources changed"
printf "%s\n" "$out"
echo "web-sources on a fresh apt: ok"
