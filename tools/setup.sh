#!/usr/bin/env bash
# Sets up a Debian machine for the build, the tests and the content generator: installs
# every package of tools/packages.txt that is missing, then fetches the Debian sources the
# browser build compiles (tools/web-sources.sh, into build/web-sources) and the browser
# tests' client from npm (tools/web-client.sh, into build/web-client). Everything the
# project takes from a package registry is taken here; the other scripts only read it.
# Safe to run again: it installs and fetches only what is missing.
set -Eeuo pipefail
trap 'echo "setup: \"$BASH_COMMAND\" failed (line $LINENO); see the message above, then run bash tools/setup.sh again" >&2' ERR
here="$(cd "$(dirname "$0")" && pwd)"
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")
missing=()
# A package counts as there when it is installed for this machine's own architecture (or
# for all); with the arm64 libraries in, dpkg names both twins of a library.
native="$(dpkg --print-architecture)"
for p in "${wanted[@]}"; do
  status="$(dpkg-query -W -f='${Architecture} ${Status}\n' "$p" 2>/dev/null)" || status=""
  grep -qxE "($native|all) install ok installed" <<<"$status" || missing+=("$p")
done
# npm for the browser tests' client: Debian's, unless the node installed brings its own.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#wanted[@]} packages present"
else
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The 64-bit ARM cross build's compiler, qemu and arm64 libraries: after the amd64 packages.
bash "$here/arm64-setup.sh"
bash "$here/web-sources.sh"
bash "$here/web-client.sh"
