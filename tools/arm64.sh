#!/usr/bin/env bash
# Cross-builds the game for 64-bit ARM (cmake/aarch64-linux-gnu.cmake, into build/aarch64),
# the Java host's library included, and runs under qemu-aarch64-static the base, draw and
# frame-scaler tests and every headless script, then holds each shot against the x86-64
# build's byte for byte: every CPU must draw the same pictures. Run after tools/setup.sh and tools/test.sh (whose build/release gives the
# content pack and the shots).
set -Eeuo pipefail
trap 'echo "arm64: \"$BASH_COMMAND\" failed (line $LINENO); see the message above" >&2' ERR
root="$(cd "$(dirname "$0")/.." && pwd)"
x86="$root/build/release"
arm="$root/build/aarch64"
if [ ! -d "$x86/script-shots" ] || [ ! -d "$x86/content" ]; then
  echo "arm64: no x86-64 content pack or shots in $x86; run tools/test.sh first" >&2
  exit 1
fi
jobs="$(nproc)"
cmake -S "$root" -B "$arm" -G Ninja --toolchain "$root/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DTRESSALY_BUILD_JNI=ON -DTRESSALY_BUILD_BENCH=OFF -DTRESSALY_CONTENT_DIR="$x86/content"
tests=(test_engine_base test_engine_draw test_hosts_desktop)
# The Java host's library is built too, though not run (that needs an arm64 JVM). This
# machine's JDK headers serve: OpenJDK's jni.h and Linux jni_md.h are the same for every
# 64-bit Linux target, and the library links no JVM library.
cmake --build "$arm" -j "$jobs" --target "${tests[@]}" tressaly-headless tressaly_jni
jni="$arm/hosts/jni/libtressaly.so"
if ! aarch64-linux-gnu-readelf -h "$jni" | grep -q 'Machine: *AArch64' ||
  ! aarch64-linux-gnu-nm -D --defined-only "$jni" | grep -q ' JNI_OnLoad$'; then
  echo "arm64: $jni is not a 64-bit ARM library with JNI_OnLoad" >&2
  exit 1
fi
echo "arm64: built $jni"
for t in "${tests[@]}"; do
  echo "arm64: $t"
  qemu-aarch64-static "$arm/tests/$t" --gtest_brief=1
done
# The scripts as they are (the damage checks and the two drawing modes are held on x86-64).
rm -rf "$arm/script-shots" "$arm/script-writable" "$arm/looks-shots"
(cd "$arm" && ctest -R '^(script_|looks_first_shots$)' -E '^script_(damage|shots)_' -j "$jobs" --timeout 600 \
  --output-on-failure)
compared=0
differ=()
while IFS= read -r -d '' shot; do
  rel="${shot#"$x86"/}"
  compared=$((compared + 1))
  cmp -s "$shot" "$arm/$rel" || differ+=("$rel")
done < <(find "$x86/script-shots" "$x86/looks-shots" -name '*.png' -print0 | sort -z)
extra="$(cd "$arm" && find script-shots looks-shots -name '*.png' | while read -r f; do [ -e "$x86/$f" ] || echo "$f"; done)"
if [ ${#differ[@]} -gt 0 ] || [ -n "$extra" ]; then
  printf 'arm64: differs from the x86-64 shot (or is missing): %s\n' "${differ[@]}" >&2
  [ -z "$extra" ] || printf 'arm64: shot only on arm64: %s\n' $extra >&2
  exit 1
fi
echo "arm64: all $compared shots byte for byte the same as on x86-64"
