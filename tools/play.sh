#!/usr/bin/env bash
# Builds the game and its content pack, then opens it (the desktop window when a
# display is there, otherwise the headless tour with its shots in out/tour).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" -j "$(nproc)"
bin="$root/build/release/hosts"
if [ -x "$bin/desktop/tressaly" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/desktop/tressaly" --content "$root/build/release/content"
fi
if [ -x "$bin/headless/tressaly-headless" ]; then
  mkdir -p "$root/out/tour"
  exec "$bin/headless/tressaly-headless" --content "$root/build/release/content" \
    --script "$root/tests/game/scripts/tour.txt" --out "$root/out/tour"
fi
echo "play: no host was built yet" >&2
exit 1
