#!/usr/bin/env bash
# Runs browser tests with node's test runner, with the DevTools client tools/setup.sh
# installed (tools/web-client.sh, pinned by package-lock.json beside this file) and
# Debian's Chromium from the PATH. Nothing is installed here.
#   run.sh CLIENT_DIR TEST.js...
set -Eeuo pipefail
trap 'echo "web tests: \"$BASH_COMMAND\" failed (line $LINENO); see the message above" >&2' ERR
here="$(cd "$(dirname "$0")" && pwd)"
client="$1"
shift
if ! cmp -s "$here/package-lock.json" "$client/package-lock.json" || [ ! -d "$client/node_modules/puppeteer-core" ]; then
  echo "web tests: the browser client in $client is missing or out of date: run bash tools/setup.sh" >&2
  exit 1
fi
tests=()
for t in "$@"; do tests+=("$here/$t"); done
NODE_PATH="$client/node_modules" exec node --test "${tests[@]}"
