#!/usr/bin/python3
"""Mirrors the content pack for the browser build, smaller for the wire: its pictures
recompressed losslessly by optipng (the same pixels in about a fifth fewer bytes), and
its Latin fonts cut down (fontTools) to the characters the game can draw with them:
the text of the pack's property lists, which is all the text the game shows, plus
printable ASCII and Latin-1 in case. Outlines, hinting and layout tables of the kept
characters stay as they are, so text draws the same (CUT_FONTS says why only these).
Every other file is copied as it is.

    web-pack.py PACK_DIR OUT_DIR [JOBS]

A picture or font is made once: the result is kept in OUT_DIR/../web-pack-cache under
the hash of the original, so a second run only copies. Files of OUT_DIR that the pack
no longer has are removed; files that did not change keep their time, and
MultiLanguage.plist is touched whenever anything changed (the program's link waits on
it).
"""
import hashlib
import multiprocessing
import os
import plistlib
import shutil
import subprocess
import sys

# The fonts cut down: the Latin ones, hinted by their own instructions, draw the kept
# characters exactly as before. The script fonts stay whole: cut down, FreeType's
# automatic hinting sees other glyphs and moves a few pixels of Arabic, seen in the
# language list. The two CJK fonts are fetched whole by the page when needed.
CUT_FONTS = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"}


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


def pack_text(pack):
    """Every character of every string (and key) in the pack's property lists."""
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100))
    def walk(v):
        if isinstance(v, str):
            chars.update(v)
        elif isinstance(v, dict):
            for k, x in v.items():
                walk(k)
                walk(x)
        elif isinstance(v, list):
            for x in v:
                walk(x)
    for root, _, files in os.walk(pack):
        for name in files:
            if name.endswith(".plist"):
                with open(os.path.join(root, name), "rb") as f:
                    try:
                        walk(plistlib.load(f))
                    except Exception:  # a particle file the reader cannot take: no text in it
                        pass
    return "".join(sorted(chars))


def subset(job):
    source, cached, text = job
    import logging
    from fontTools import subset as ft
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops (FFTM) are no news
    options = ft.Options()
    options.layout_features = ["*"]  # every shaping feature of what is kept (Indic, Arabic)
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True  # a character no font has shows the same box
    options.glyph_names = True
    options.legacy_kern = True
    options.hinting = True
    try:
        font = ft.load_font(source, options)
        s = ft.Subsetter(options)
        s.populate(text=text)
        s.subset(font)
        tmp = cached + ".tmp.ttf"
        ft.save_font(font, tmp, options)
        os.replace(tmp, cached)
    except Exception as e:  # noqa: BLE001 - the pack's font stays whole, said once
        shutil.copyfile(source, cached)
        return source, None, f"kept whole ({e})"
    return source, None, None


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

    text = pack_text(pack)
    text_key = hashlib.sha256(text.encode("utf-8")).hexdigest()[:16]
    wanted = {}  # relative path -> file to copy from
    todo = {}  # cached picture -> an original of it (the pack has a few identical pictures)
    fonts = {}  # cached font -> its original
    for root, _, files in os.walk(pack):
        for name in files:
            source = os.path.join(root, name)
            rel = os.path.relpath(source, pack)
            if name.lower().endswith(".png"):
                cached = os.path.join(cache, digest(source) + ".png")
                if not os.path.exists(cached):
                    todo.setdefault(cached, source)
                wanted[rel] = cached
            elif name in CUT_FONTS:
                cached = os.path.join(cache, digest(source) + "-" + text_key + ".ttf")
                if not os.path.exists(cached):
                    fonts[cached] = source
                wanted[rel] = cached
            else:
                wanted[rel] = source
    if todo or fonts:
        with multiprocessing.Pool(max(1, jobs)) as pool:
            work = [(source, cached) for cached, source in todo.items()]
            failures = [(s, e) for s, e in pool.imap_unordered(optimise, work, chunksize=4) if e]
            for source, _, note in pool.imap_unordered(subset, [(s, c, text) for c, s in fonts.items()]):
                if note:
                    print(f"web-pack: {os.path.basename(source)}: {note}", file=sys.stderr)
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
    print(f"web-pack: {len(todo)} pictures recompressed, {len(fonts)} fonts cut down, {changed} files updated; "
          f"{before / 1048576:.1f} MB -> {after / 1048576:.1f} MB")


if __name__ == "__main__":
    main()
