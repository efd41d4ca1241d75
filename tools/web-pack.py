#!/usr/bin/python3
"""Mirrors the content pack for the browser build, smaller for the wire: its pictures
recompressed losslessly by optipng (the same pixels in about a fifth fewer bytes), and
its Latin fonts cut down (fontTools) to the characters the game can draw with them:
the text of the pack's property lists, which is all the text the game shows, plus
printable ASCII and Latin-1 in case. Outlines, hinting and layout tables of the kept
characters stay as they are, so text draws the same (CUT_FONTS says why only these).
The two CJK fonts, which the page fetches only for a CJK language, also leave a tiny
copy each in the pack holding just the characters of the CJK languages' own names in
the language list (NAME_FONTS), so those names draw before the fetch. Every other file
is copied as it is.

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

# The fonts left out of the pack's preload (hosts/web/CMakeLists.txt), each with the name
# of its copy cut down to the language list's names in its scripts (FontLibrary draws with
# these only when no other font has a character). Two files, not one: the fonts differ in
# units per em and in their hinting programs. Hangul goes to Nanum, the rest (Han, kana)
# to the Droid font, as FontLibrary's script table does.
NAME_FONTS = {
    "DroidSansFallbackFull.ttf": ("DroidSansFallback-LanguageNames.ttf", ("CJK", "HIRAGANA", "KATAKANA", "BOPOMOFO")),
    "NanumGothic.ttf": ("NanumGothic-LanguageNames.ttf", ("HANGUL",)),
}


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def optimise(job):
    source, cached = job
    tmp = cached + ".tmp.png"
    # An interrupted run can leave optipng's backup of the working copy behind, and
    # optipng then refuses to touch that file on every later run.
    for stale in (tmp, tmp + ".bak"):
        if os.path.exists(stale):
            os.remove(stale)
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


# Han characters FreeType's automatic hinter measures a CJK font's top and bottom edges
# and stem widths by (both fonts hold them). The game draws with light hinting, so a copy
# without them hints its few glyphs differently (a few pixels of 中 and of 한국어 moved);
# with them the names draw exactly as the whole fonts draw them, for some 30 KB.
HINTER_SAMPLES = ("他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
                  "个为人他以们你來個們到和大对對就我时時有来為要說说主些因它想意理生當看着置者自著裡过还进進過道還里面田囗")


def language_name_text(pack, scripts):
    """The characters of the language list's names whose Unicode names start with one of
    `scripts` ("" when the pack has no readable list)."""
    import unicodedata
    try:
        with open(os.path.join(pack, "LanguageName.plist"), "rb") as f:
            names = plistlib.load(f).get("Name", [])
    except Exception:  # no list, no names to draw
        return ""
    chars = set("".join(n for n in names if isinstance(n, str)))
    return "".join(sorted(c for c in chars if unicodedata.name(c, "").startswith(scripts)))


def subset(job):
    source, cached, text, lean = job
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
    if lean:
        # A last fallback for a few names: outlines and hinting only. No shaping features
        # (CJK names need none), no vertical metrics, no glyph names.
        options.layout_features = []
        options.drop_tables += ["GSUB", "GPOS", "GDEF", "vhea", "vmtx", "kern"]
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
        options.name_languages = [0x409]
        options.glyph_names = False
        options.legacy_kern = False
    try:
        font = ft.load_font(source, options)
        s = ft.Subsetter(options)
        s.populate(text=text)
        s.subset(font)
        tmp = cached + ".tmp.ttf"
        ft.save_font(font, tmp, options)
        os.replace(tmp, cached)
    except Exception as e:  # noqa: BLE001 - the pack's font stays whole, said once
        if lean:  # a whole CJK font would undo the point of leaving it out: no copy then
            return source, None, f"no language-name copy ({e})"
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
    fonts = {}  # cached font -> (its original, the text kept, whether lean)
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
                    fonts[cached] = (source, text, False)
                wanted[rel] = cached
            else:
                wanted[rel] = source
            if name in NAME_FONTS:
                copy, scripts = NAME_FONTS[name]
                names = language_name_text(pack, scripts)
                if names:
                    names += HINTER_SAMPLES
                    key = hashlib.sha256(("lean" + names).encode("utf-8")).hexdigest()[:16]
                    cached = os.path.join(cache, digest(source) + "-" + key + ".ttf")
                    if not os.path.exists(cached):
                        fonts[cached] = (source, names, True)
                    wanted[os.path.join(os.path.dirname(rel), copy)] = cached
    if todo or fonts:
        with multiprocessing.Pool(max(1, jobs)) as pool:
            work = [(source, cached) for cached, source in todo.items()]
            failures = [(s, e) for s, e in pool.imap_unordered(optimise, work, chunksize=4) if e]
            for source, _, note in pool.imap_unordered(subset, [(s, c, t, lean) for c, (s, t, lean) in fonts.items()]):
                if note:
                    print(f"web-pack: {os.path.basename(source)}: {note}", file=sys.stderr)
        for source, error in failures:
            print(f"web-pack: {source}: {error}", file=sys.stderr)
        if failures:
            sys.exit(1)

    wanted = {rel: source for rel, source in wanted.items() if os.path.exists(source)}  # a copy that failed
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
    before = sum(os.path.getsize(os.path.join(pack, r)) for r in wanted if os.path.exists(os.path.join(pack, r)))
    after = sum(os.path.getsize(os.path.join(out, r)) for r in wanted)
    print(f"web-pack: {len(todo)} pictures recompressed, {len(fonts)} fonts cut down, {changed} files updated; "
          f"{before / 1048576:.1f} MB -> {after / 1048576:.1f} MB")


if __name__ == "__main__":
    main()
