#!/usr/bin/env bash
# tools/web-deps.sh reads its toolchain's stamp safely and never fails in silence:
#  - an emcc whose --version keeps writing long after its first line (as a loaded
#    machine's emcc can, once a reader that stops early has closed the pipe) still
#    gives the first line as the stamp;
#  - a failing emcc, or sources setup has not fetched, end in one line that says what to run.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$tmp/no-sources"
fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: \"$BASH_COMMAND\" failed (line $LINENO)" >&2' ERR

fake_emcc() { # $1: what --version does after its first line
  cat >"$tmp/bin/emcc" <<EOT
#!/usr/bin/env bash
echo "emcc (Emscripten gcc/clang-like replacement) 9.9.9 (test)"
$1
EOT
  printf '#!/bin/sh\nexec "$@"\n' >"$tmp/bin/emcmake"
  chmod +x "$tmp/bin/emcc" "$tmp/bin/emcmake"
}
run_deps() { PATH="$tmp/bin:$PATH" TRESSALY_WEB_SOURCES="$tmp/no-sources" bash "$root/tools/web-deps.sh" "$@" "$tmp/deps"; }

# A megabyte of further lines: far past a pipe's buffer, so an early reader would break it.
fake_emcc 'seq 1 200000'
for i in 1 2 3; do
  out="$(run_deps --stamp)" || fail "the stamp step failed on a long emcc answer (run $i)"
  [ "$out" = "emcc (Emscripten gcc/clang-like replacement) 9.9.9 (test) | -O2" ] || fail "stamp was: $out"
done

# Each failure: non-zero, and one line of ours that says what to run.
cases=(
  "exit 3|--stamp|emcc --version failed"
  ":||the Debian source of zlib 1.2.13.dfsg is missing from $tmp/no-sources: run bash tools/setup.sh"
)
for c in "${cases[@]}"; do
  IFS='|' read -r tail arg want <<<"$c"
  fake_emcc "$tail"
  if err="$(run_deps $arg 2>&1 >/dev/null)"; then fail "web-deps $arg succeeded with: $tail"; fi
  lines="$(grep -c '^web-deps: ' <<<"$err" || true)"
  [ "$lines" = 1 ] || fail "expected one web-deps line, got: $err"
  grep -qF "$want" <<<"$err" || fail "expected '$want' in: $err"
done
echo "web-deps stamp: ok"
