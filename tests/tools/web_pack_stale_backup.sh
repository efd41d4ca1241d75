#!/usr/bin/env bash
# tools/web-pack.py recompresses a picture even when an interrupted earlier run left its
# working copy and optipng's backup of it in the cache (optipng refuses a file whose
# backup exists, which used to fail every later web build until the cache was cleared).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v optipng >/dev/null || fail "optipng is missing (run bash tools/setup.sh)"

python3 - "$root/tools/web-pack.py" "$tmp" <<'PY'
import importlib.util, os, struct, sys, zlib
script, tmp = sys.argv[1], sys.argv[2]
spec = importlib.util.spec_from_file_location("web_pack", script)
pack = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pack)

def png(path):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes([x % 256, x * 3 % 256, x * 7 % 256] * 16) for x in range(16))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 0)) + chunk(b"IEND", b""))

source, cached = os.path.join(tmp, "a.png"), os.path.join(tmp, "cache-a")
png(source)
for leftover in (cached + ".tmp.png", cached + ".tmp.png.bak"):
    png(leftover)
_, problem = pack.optimise((source, cached))
if problem:
    sys.exit(f"FAIL: a stale backup stopped the recompression: {problem}")
if not os.path.exists(cached) or os.path.getsize(cached) > os.path.getsize(source):
    sys.exit("FAIL: no smaller cached copy was written")
left = sorted(n for n in os.listdir(tmp) if ".tmp" in n)
if left:
    sys.exit(f"FAIL: working files left behind: {left}")
PY
echo "ok: a stale optipng backup no longer blocks the recompression"
