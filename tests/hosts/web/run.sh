#!/usr/bin/env bash
# Runs browser tests with node's test runner: puppeteer-core, pinned by
# package-lock.json, is installed (npm ci) into WORK once and again only when the lock
# changes; Chromium is Debian's, from the PATH.
#   run.sh WORK [TEST.js...]     (no test: only install)
set -Eeuo pipefail
trap 'echo "web tests: \"$BASH_COMMAND\" failed (line $LINENO); see the message above" >&2' ERR
here="$(cd "$(dirname "$0")" && pwd)"
work="$1"
shift
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules/puppeteer-core" ]; then
  command -v npm >/dev/null || { echo "web tests: npm is missing (run bash tools/setup.sh)" >&2; exit 1; }
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  # No install scripts: nothing downloaded may run, and no browser is fetched.
  (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
if [ $# -eq 0 ]; then
  echo "web tests: client ready in $work"
  exit 0
fi
tests=()
for t in "$@"; do tests+=("$here/$t"); done
NODE_PATH="$work/node_modules" exec node --test "${tests[@]}"
