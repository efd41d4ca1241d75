#!/usr/bin/env bash
# Installs what the 64-bit ARM cross build needs (tools/arm64-packages.txt). tools/setup.sh
# calls it once the amd64 packages are in, and the order matters: an arm64 library must have
# exactly the version of its amd64 twin (Multi-Arch "same"), so each is asked for at the
# version installed for amd64 when the archive still has it, and otherwise apt moves the twin
# to the archive's version with it. apt is asked first; nothing is installed when it would
# remove a package. Safe to run again: it installs only what is missing.
set -Eeuo pipefail
trap 'echo "arm64 setup: \"$BASH_COMMAND\" failed (line $LINENO); see the message above" >&2' ERR
here="$(cd "$(dirname "$0")" && pwd)"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/arm64-packages.txt")
missing=()
for p in "${wanted[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" || status=""
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "arm64 setup: all ${#wanted[@]} packages present"
  exit 0
fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
fi
$sudo apt-get update -qq
asked=()
for p in "${missing[@]}"; do
  twin="${p%:arm64}:amd64"
  version=""
  if [ "$p" != "${p%:arm64}" ]; then version="$(dpkg-query -W -f='${Version}' "$twin" 2>/dev/null)" || version=""; fi
  if [ -n "$version" ] && apt-cache madison "$p" | awk -F'|' '{gsub(/ /, "", $2); print $2}' | grep -qxF "$version"; then
    asked+=("$p=$version")
  else
    asked+=("$p")
  fi
done
export DEBIAN_FRONTEND=noninteractive
plan="$($sudo apt-get install -s -y --no-install-recommends "${asked[@]}")"
if grep -q '^Remv ' <<<"$plan"; then
  echo "arm64 setup: installing ${asked[*]} would remove packages; nothing was installed:" >&2
  grep '^Remv ' <<<"$plan" >&2
  exit 1
fi
echo "arm64 setup: installing ${asked[*]}"
$sudo apt-get install -y -qq --no-install-recommends "${asked[@]}"
