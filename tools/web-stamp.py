#!/usr/bin/python3
"""Stamps a built browser page with its build: gzip copies of the large files, and the
list of every file the page is made of (size and SHA-256 of each, and of its gzip
copy) under one version, the hash of them all.

    web-stamp.py PAGE_DIR WORKER_SOURCE

Writes PAGE_DIR/tressaly-build.js (the list, for the page) and PAGE_DIR/sw.js (the
offline copy's worker: the same list, then WORKER_SOURCE). Files the page fetches only
when a language needs them (the CJK fonts, in PAGE_DIR/cjk/) are listed as such; the
worker keeps them too once fetched. Gzip copies are made with no name and no time in
their header, so the same files always give the same version.
"""
import gzip
import hashlib
import json
import os
import re
import sys

# Fetched at start (and kept offline): the page, its scripts, the program, the pack,
# the manifest and its icons.
PAGE_FILES = ["index.html", "tressaly-lang.js", "tressaly-page.js", "tressaly.js", "tressaly.wasm",
              "tressaly.data", "manifest.webmanifest"]
# Sent as gzip where the browser can unpack it.
PACKED = {"tressaly.js", "tressaly.wasm", "tressaly.data"}


# The scenes whose clips the page decodes as each starts, by the folders of the game
# that play them; every scene also gets the clips of the shared parts (the settings
# panel, the celebration, the particles, the audio policy).
SCENE_SOURCES = {
    "SplashScreen": ["screens/SplashScreen"],
    "MainScreen": ["screens/MainScreen"],
    "LevelScreen": ["screens/LevelScreen"],
    "HairSalon": ["rooms/hairsalon"],
    "SpaView": ["rooms/spa"],
    "HairDayView": ["rooms/haircolour"],
    "MakeUpView": ["rooms/makeup"],
    "DressupView": ["rooms/dressup"],
}
SHARED_SOURCES = ["screens/SettingPanel", "screens/LeaveRoom", "effects", "shell"]
CLIP = re.compile(r'"([^"\\]+\.mp3)"')


def clips_of(game, parts):
    found = set()
    for part in parts:
        base = os.path.join(game, part)
        paths = [base + ext for ext in (".h", ".cpp") if os.path.isfile(base + ext)]
        if os.path.isdir(base):
            paths += [os.path.join(base, n) for n in os.listdir(base) if n.endswith((".h", ".cpp"))]
        for path in paths:
            with open(path, encoding="utf-8") as f:
                found.update(CLIP.findall(f.read()))
    return found


def scene_clips(game, pack_names):
    """Scene name -> the pack's clips its sources name, sorted."""
    shared = clips_of(game, SHARED_SOURCES)
    return {scene: sorted((clips_of(game, parts) | shared) & pack_names)
            for scene, parts in SCENE_SOURCES.items()}


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def gzip_copy(path):
    out = path + ".gz"
    with open(path, "rb") as f:
        data = f.read()
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    old = None
    if os.path.exists(out):
        with open(out, "rb") as f:
            old = f.read()
    if old != packed:  # an unchanged copy keeps its time, so caches keep it too
        with open(out, "wb") as f:
            f.write(packed)
    return out


def entry(page, name, packed):
    path = os.path.join(page, name)
    e = {"size": os.path.getsize(path), "sha256": sha256(path)}
    if packed:
        gz = gzip_copy(path)
        e["gz"] = {"url": name + ".gz", "size": os.path.getsize(gz), "sha256": sha256(gz)}
    return e


def pack_clips(loader):
    """The clip names the program's pack holds, from its loader's file list."""
    with open(loader, encoding="utf-8") as f:
        return set(re.findall(r'"filename":"/content/([^"]+\.mp3)"', f.read()))


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    page, worker = sys.argv[1], sys.argv[2]
    files = {}
    for name in PAGE_FILES:
        if not os.path.isfile(os.path.join(page, name)):
            print(f"web-stamp: {name} is missing from {page}", file=sys.stderr)
            sys.exit(1)
        files[name] = entry(page, name, name in PACKED)
    icons = os.path.join(page, "icons")
    for name in sorted(os.listdir(icons)) if os.path.isdir(icons) else []:
        if name.endswith(".png"):
            e = entry(page, "icons/" + name, False)
            # The home screen takes its icon when the app is installed; offline the page
            # shows only the tab's. The rest are kept when fetched, not at install.
            e["lazy"] = name != "favicon-32.png"
            files["icons/" + name] = e
    cjk = os.path.join(page, "cjk")
    for name in sorted(os.listdir(cjk)) if os.path.isdir(cjk) else []:
        if name.endswith((".ttf", ".otf")):
            e = entry(page, "cjk/" + name, True)
            e["lazy"] = True
            e["cjkFont"] = True
            e["contentPath"] = "/content/" + name  # where the game looks for a font added late
            files["cjk/" + name] = e
    game = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game")
    clips = scene_clips(game, pack_clips(os.path.join(page, "tressaly.js")))
    version = hashlib.sha256(json.dumps([files, clips], sort_keys=True).encode()).hexdigest()[:16]
    build = json.dumps({"version": version, "files": files, "clips": clips}, indent=1, sort_keys=True)
    with open(os.path.join(page, "tressaly-build.js"), "w", encoding="utf-8") as f:
        f.write("// The files of this build of the page, written by tools/web-stamp.py.\n")
        f.write("self.tressalyBuild = " + build + ";\n")
    with open(worker, encoding="utf-8") as f:
        source = f.read()
    with open(os.path.join(page, "sw.js"), "w", encoding="utf-8") as f:
        f.write("// Build " + version + ", written by tools/web-stamp.py from hosts/web/page/sw.js.\n")
        f.write("self.tressalyBuild = " + build + ";\n\n")
        f.write(source)
    total = sum(e["gz"]["size"] if "gz" in e else e["size"] for e in files.values() if not e.get("lazy"))
    print(f"web-stamp: build {version}, {len(files)} files, {total / 1048576:.1f} MB over the wire at start")


if __name__ == "__main__":
    main()
