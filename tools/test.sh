#!/usr/bin/env bash
# Builds everything (content pack included) and runs every test.
#   tools/test.sh            optimised build in build/release
#   tools/test.sh --sanitize AddressSanitizer + UndefinedBehaviorSanitizer in build/asan
#   --clang (with either)    built by clang-14 instead of the default compiler, in build/KIND-clang
set -Eeuo pipefail
trap 'echo "test: \"$BASH_COMMAND\" failed (line $LINENO); see the message above" >&2' ERR
root="$(cd "$(dirname "$0")/.." && pwd)"
kind=release
args=(-DCMAKE_BUILD_TYPE=Release)
sanitize=0
clang=0
for a in "$@"; do
  case "$a" in
    --sanitize) sanitize=1 ;;
    --clang) clang=1 ;;
    *) echo "test: unknown option $a (--sanitize, --clang)" >&2; exit 2 ;;
  esac
done
if [ "$sanitize" = 1 ]; then
  kind=asan
  args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRESSALY_SANITIZE=ON -DTRESSALY_BUILD_BENCH=OFF)
  # Reuse the optimised build's pack when it is there: same input, same bytes.
  if [ -d "$root/build/release/content" ]; then args+=(-DTRESSALY_CONTENT_DIR="$root/build/release/content"); fi
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
if [ "$clang" = 1 ]; then
  kind="$kind-clang"
  export CC=clang-14 CXX=clang++-14
fi
jobs="$(nproc)"
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${args[@]}"
cmake --build "$root/build/$kind" -j "$jobs"
cd "$root/build/$kind"
ctest --output-on-failure -j "$jobs" --timeout 600
