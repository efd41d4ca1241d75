#!/usr/bin/env bash
# Installs the browser tests' DevTools client (puppeteer-core, pinned by
# tests/hosts/web/package-lock.json) from the npm registry into DIR, with npm's cache kept
# there too. tools/setup.sh runs it; the browser tests only read DIR. Again only when the
# lock changed. No install scripts run: nothing downloaded may run, and no browser is
# fetched (the tests drive Debian's).
#   tools/web-client.sh [DIR]      default build/web-client
set -Eeuo pipefail
trap 'echo "web-client: \"$BASH_COMMAND\" failed (line $LINENO); see the message above" >&2' ERR
root="$(cd "$(dirname "$0")/.." && pwd)"
lock="$root/tests/hosts/web/package-lock.json"
out="${1:-$root/build/web-client}"
mkdir -p "$out"
if cmp -s "$lock" "$out/package-lock.json" && [ -d "$out/node_modules/puppeteer-core" ]; then
  echo "web-client: ready in $out"
  exit 0
fi
command -v npm >/dev/null || { echo "web-client: npm is missing (bash tools/setup.sh installs it)" >&2; exit 1; }
cp "$root/tests/hosts/web/package.json" "$lock" "$out/"
(cd "$out" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error --cache "$out/.npm-cache") >"$out/npm.log" 2>&1 ||
  { echo "web-client: npm ci failed (see $out/npm.log): check the network, then run bash tools/setup.sh again" >&2; exit 1; }
echo "web-client: installed in $out"
