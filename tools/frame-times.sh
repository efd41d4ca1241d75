#!/usr/bin/env bash
# Times every frame of every game script the way a window host draws them (damage
# tracking on, one frame a frame interval of real time) and prints each script's
# slowest frame, slowest first, by the wall clock (what a player sees, and what a busy
# machine inflates) and by the main thread's own processor time. Runs four scripts at a time.
#   tools/frame-times.sh [BUILD_DIR] (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
export headless=$build/hosts/headless/tressaly-headless content=$build/content
work=$(mktemp -d)
export work
trap 'rm -rf "$work"' EXIT
time_one() {
    local script=$1 name
    name=$(basename "$script" .txt)
    mkdir -p "$work/$name/writable"
    "$headless" --time-frames --script "$script" --content "$content" --out "$work/$name" \
        --writable "$work/$name/writable" > "$work/$name.log" 2>&1 || echo "(the script failed)" >> "$work/$name.log"
    local worst over cpu failed
    worst=$(grep -A1 'frames timed' "$work/$name.log" | tail -1 | sed 's/^ *//')
    over=$(grep -o '[0-9]* over 8 ms' "$work/$name.log" || echo '? over 8 ms')
    cpu=$(grep -o 'processor time, at most [0-9.]* ms' "$work/$name.log" | grep -o '[0-9.]* ms' || echo '?')
    failed=$(grep -q 'the script failed' "$work/$name.log" && echo ' FAILED' || true)
    printf '%-28s %s  (%s; slowest by processor time %s)%s\n' "$name" "${worst:-no frames}" "$over" "$cpu" "$failed"
}
export -f time_one
printf '%s\n' "$root"/tests/game/scripts/*.txt "$root"/tests/game/rooms/*/scripts/*.txt |
    xargs -P 4 -I{} bash -c 'time_one "$1"' _ {} | sort -k2 -g -r
