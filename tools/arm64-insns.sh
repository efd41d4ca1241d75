#!/usr/bin/env bash
# Counts 64-bit ARM instructions (under qemu, with tools/insncount.c) for the reference frame
# and for a frame of the game's tour drawn whole, in the cross build tools/arm64.sh makes
# (configured there without benchmarks: this adds them). Each figure is a difference of two
# runs, so start-up and loading drop out:
#   reference frame: (6 frames - 2 frames) / 4, one benchmark iteration a repetition
#   tour frame: (the tour drawing every frame twice, whole - the tour as it is) / (2 x frames)
set -Eeuo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
arm="$root/build/aarch64"
[ -f "$arm/CMakeCache.txt" ] || { echo "arm64-insns: no cross build in $arm; run tools/arm64.sh first" >&2; exit 1; }
plugin="$arm/libinsncount.so"
cc -O2 -shared -fPIC -o "$plugin" "$root/tools/insncount.c"
cmake -S "$root" -B "$arm" -DTRESSALY_BUILD_BENCH=ON >/dev/null
cmake --build "$arm" -j "$(nproc)" --target tressaly-bench tressaly-headless
count() { qemu-aarch64 -plugin "$plugin" "$@" 2>&1 >/dev/null | awk '/^instructions / { n = $2 } END { print n }'; }
bench() {
  count "$arm/bench/tressaly-bench" --benchmark_filter='BM_RenderFrame_ours$' --benchmark_min_time=1e-9 \
    --benchmark_repetitions="$1"
}
two="$(bench 2)" six="$(bench 6)"
echo "arm64-insns: reference frame $(( (six - two) / 4 )) instructions"
content="$(sed -n 's/^TRESSALY_CONTENT_DIR:PATH=//p' "$arm/CMakeCache.txt")"
tour="$root/tests/game/scripts/tour.txt"
out="$(mktemp -d)"
plain="$(count "$arm/hosts/headless/tressaly-headless" --script "$tour" --content "$content" --out "$out")"
whole="$(count "$arm/hosts/headless/tressaly-headless" --full-redraw --check-damage --script "$tour" --content "$content" --out "$out")"
rm -rf "$out"
# Frames the script steps (the headless README's table: wait, tap, one-frame commands, drag).
frames="$(awk '$1 == "wait" { n += int($2 * 60 + 0.5) } $1 == "tap" { n += 2 }
  $1 ~ /^(down|move|up|back|host)$/ { n += 1 }
  $1 == "drag" { m = int($6 * 60 + 0.5); n += 2 + (m > 1 ? m : 1) } END { print n }' "$tour")"
echo "arm64-insns: tour frame $(( (whole - plain) / (2 * frames) )) instructions ($frames frames)"
