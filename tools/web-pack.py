#!/usr/bin/python3
"""Mirrors the content pack for the browser build, its pictures recompressed
losslessly by optipng (the same pixels in about a fifth fewer bytes, which is what a
first visit waits for). Every other file is copied as it is.

    web-pack.py PACK_DIR OUT_DIR [JOBS]

A picture is recompressed once: the result is kept in OUT_DIR/../web-pack-cache under
the hash of the original, so a second run only copies. Files of OUT_DIR that the pack
no longer has are removed; files that did not change keep their time, and
MultiLanguage.plist is touched whenever anything changed (the program's link waits on
it).
"""
import hashlib
import multiprocessing
import os
import shutil
import subprocess
import sys


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def optimise(job):
    source, cached = job
    tmp = cached + ".tmp.png"
    shutil.copyfile(source, tmp)
    # -o2: the filters and zlib settings worth trying; -strip all: no metadata chunks
    # (the pack's pictures carry none the game reads).
    r = subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", tmp], capture_output=True, text=True)
    if r.returncode != 0:
        os.remove(tmp)
        return source, r.stderr.strip() or "optipng failed"
    # optipng keeps the original when it cannot do better; either way the smaller wins.
    if os.path.getsize(tmp) > os.path.getsize(source):
        shutil.copyfile(source, tmp)
    os.replace(tmp, cached)
    return source, None


def same(a, b):
    return os.path.exists(b) and os.path.getsize(a) == os.path.getsize(b) and digest(a) == digest(b)


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    pack, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    jobs = int(sys.argv[3]) if len(sys.argv) == 4 else (os.cpu_count() or 2)
    if shutil.which("optipng") is None:
        print("web-pack: optipng is missing (run bash tools/setup.sh)", file=sys.stderr)
        sys.exit(1)
    cache = os.path.join(os.path.dirname(out), "web-pack-cache")
    os.makedirs(cache, exist_ok=True)

    wanted = {}  # relative path -> file to copy from
    todo = {}  # cached picture -> an original of it (the pack has a few identical pictures)
    for root, _, files in os.walk(pack):
        for name in files:
            source = os.path.join(root, name)
            rel = os.path.relpath(source, pack)
            if name.lower().endswith(".png"):
                cached = os.path.join(cache, digest(source) + ".png")
                if not os.path.exists(cached):
                    todo.setdefault(cached, source)
                wanted[rel] = cached
            else:
                wanted[rel] = source
    if todo:
        with multiprocessing.Pool(max(1, jobs)) as pool:
            work = [(source, cached) for cached, source in todo.items()]
            failures = [(s, e) for s, e in pool.imap_unordered(optimise, work, chunksize=4) if e]
        for source, error in failures:
            print(f"web-pack: {source}: {error}", file=sys.stderr)
        if failures:
            sys.exit(1)

    changed = 0
    for rel, source in wanted.items():
        target = os.path.join(out, rel)
        if same(source, target):
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)
        changed += 1
    for root, _, files in os.walk(out):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), out)
            if rel not in wanted:
                os.remove(os.path.join(root, name))
                changed += 1
    if changed:
        os.utime(os.path.join(out, "MultiLanguage.plist"))
    before = sum(os.path.getsize(os.path.join(pack, r)) for r in wanted)
    after = sum(os.path.getsize(os.path.join(out, r)) for r in wanted)
    print(f"web-pack: {len(todo)} pictures recompressed, {changed} files updated; "
          f"{before / 1048576:.1f} MB -> {after / 1048576:.1f} MB")


if __name__ == "__main__":
    main()
