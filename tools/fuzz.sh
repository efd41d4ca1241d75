#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer with float-cast-overflow) in build/fuzz and runs each for
# SECONDS (default 60), at most FUZZ_JOBS at once (default: the number of cores, up to 5).
#   tools/fuzz.sh [SECONDS]
# Seeds: tests/fuzz/seeds, tests/fuzz/regressions, and, when build/release/content is there
# (or FUZZ_CONTENT names a pack), its property lists and small pictures, plus the headless
# scripts. Ends non-zero on any finding and prints the input; findings stay in
# build/fuzz/findings/NAME, to be added to tests/fuzz/regressions/NAME once fixed.
set -Eeuo pipefail
trap 'echo "fuzz: \"$BASH_COMMAND\" failed (line $LINENO); see the message above" >&2' ERR
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
case "$seconds" in '' | *[!0-9]*) echo "fuzz: SECONDS must be a whole number" >&2; exit 2 ;; esac
build="$root/build/fuzz"
content="${FUZZ_CONTENT:-$root/build/release/content}"
jobs="${FUZZ_JOBS:-$(nproc)}"
[ "$jobs" -gt 5 ] && jobs=5
targets=(plist png userdefaults particle script)

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRESSALY_FUZZ=ON -DTRESSALY_BUILD_DESKTOP=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# Each run starts from its seeds afresh, so what a run finds does not depend on the last one.
seed_corpus() {
  local name="$1" dir="$build/corpus/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$root/tests/fuzz/seeds/$name/"* "$root/tests/fuzz/regressions/$name/"* "$dir/" 2>/dev/null || true
  case "$name" in
    plist | userdefaults | particle)
      if [ -d "$content" ]; then find "$content" -maxdepth 1 -name '*.plist' -size -64k -exec cp {} "$dir/" \; ; fi ;;
    png)
      if [ -d "$content" ]; then
        local small f
        mapfile -t small < <(find "$content" -name '*.png' -size -6k | sort)
        for f in "${small[@]:0:40}"; do cp "$f" "$dir/$(basename "$f" | tr ' ' _)"; done
      fi ;;
    script)
      for f in "$root"/tests/game/scripts/*.txt "$root"/tests/game/rooms/*/scripts/*.txt "$root"/hosts/headless/tour.txt; do
        cp "$f" "$dir/$(basename "$(dirname "$(dirname "$f")")")-$(basename "$f")"; done ;;
  esac
}

run_target() {
  local name="$1" findings="$build/findings/$1"
  rm -rf "$findings" && mkdir -p "$findings"
  seed_corpus "$name"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -dict="$root/tests/fuzz/dicts/$name.dict" -artifact_prefix="$findings/" -print_final_stats=1 \
       "$build/corpus/$name" >"$build/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "$build/$name.log" | awk '{print $2}') runs, no finding"
  else
    echo "fuzz $name: FINDING (log: $build/$name.log)"
    grep -E 'ERROR|runtime error|^fuzz |Sanitizer|out-of-memory|timeout' "$build/$name.log" | head -n 20 || true
    for f in "$findings"/*; do
      [ -f "$f" ] || continue
      echo "input $(basename "$f") ($(wc -c <"$f") bytes):"
      head -c 640 "$f" | od -A x -t x1z -v
    done
    return 1
  fi
}

for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  rm -f "$build/$name.status"
  (if run_target "$name" >"$build/$name.summary" 2>&1; then echo 0; else echo 1; fi >"$build/$name.status") &
done
wait
status=0
for name in "${targets[@]}"; do
  cat "$build/$name.summary"
  [ "$(cat "$build/$name.status" 2>/dev/null)" = 0 ] || status=1
done
exit "$status"
