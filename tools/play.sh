#!/usr/bin/env bash
# Builds the game and its content pack, then opens it (the desktop window when a
# display is there, otherwise the headless tour with its shots in out/tour). Only the
# program it runs is built, not the tests or the benchmark.
set -Eeuo pipefail
trap 'echo "play: \"$BASH_COMMAND\" failed (line $LINENO); see the message above" >&2' ERR
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
bin="$build/hosts"
# The desktop program exists only where SDL2 was found.
# (The whole target list is read first: a reader that stops at the first match would
# break ninja's pipe and, under pipefail, make the test false.)
targets="$(ninja -C "$build" -t targets all)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && grep -q '^tressaly:' <<<"$targets"; then
  cmake --build "$build" -j "$(nproc)" --target tressaly
  exec "$bin/desktop/tressaly" --content "$build/content"
fi
cmake --build "$build" -j "$(nproc)" --target tressaly-headless
shots="$root/out/tour"
mkdir -p "$shots"
log="$shots/tour.log"
# The game logs every touch and step; keep that in a file and say what happened.
status=0
"$bin/headless/tressaly-headless" --content "$build/content" --script "$root/tests/game/scripts/tour.txt" \
  --out "$shots" > "$log" 2>&1 || status=$?
echo "play: no display, so the headless host played the game's tour."
grep -E '^(line [0-9]+:|headless:)' "$log" || true
echo "play: $(find "$shots" -maxdepth 1 -name '*.png' | wc -l) pictures in $shots (the full log is $log)"
exit "$status"
