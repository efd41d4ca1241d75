"""Maps every pack file name to the job that makes it.

Art modules each offer `pictures()` -> {name: (callable, args)}; a callable returns a
cairo surface. Names no module claims get a plain placeholder of the right kind, so
the pack is always complete even while a family is still being drawn.
"""
import importlib
import os
import plistlib
import shutil
import traceback

# Modules that draw pictures; later entries win when two claim the same name.
ART_MODULES = [
    "packgen.placeholder",
    "packgen.art_flags",
    "packgen.art_screens",
    "packgen.art_hairsalon",
    "packgen.art_spa",
    "packgen.art_haircolour",
    "packgen.art_makeup",
    "packgen.art_dressup",
]

FONTS = [
    ("liberation", "LiberationSans-Regular.ttf", "fonts-liberation"),
    ("liberation", "LiberationSans-Bold.ttf", "fonts-liberation"),
    ("dejavu", "DejaVuSans.ttf", "fonts-dejavu-core"),
    ("dejavu", "DejaVuSans-Bold.ttf", "fonts-dejavu-core"),
    ("noto", "NotoSansArabic-Regular.ttf", "fonts-noto-core"),
    ("noto", "NotoSansHebrew-Regular.ttf", "fonts-noto-core"),
    ("noto", "NotoSansDevanagari-Regular.ttf", "fonts-noto-core"),
    ("noto", "NotoSansBengali-Regular.ttf", "fonts-noto-core"),
    ("noto", "NotoSansGurmukhi-Regular.ttf", "fonts-noto-core"),
    ("noto", "NotoSansTamil-Regular.ttf", "fonts-noto-core"),
    ("noto", "NotoSansTelugu-Regular.ttf", "fonts-noto-core"),
    ("noto", "NotoSansKannada-Regular.ttf", "fonts-noto-core"),
    ("tlwg", "Loma.ttf", "fonts-tlwg-loma-ttf"),  # looped Thai, as children learn it
    ("tlwg", "Loma-Bold.ttf", "fonts-tlwg-loma-ttf"),
    ("noto", "NotoSansGeorgian-Regular.ttf", "fonts-noto-core"),
    ("noto", "NotoSansMalayalam-Regular.ttf", "fonts-noto-core"),
    ("noto", "NotoSansGujarati-Regular.ttf", "fonts-noto-core"),
    ("noto", "NotoSansArmenian-Regular.ttf", "fonts-noto-core"),
    ("droid", "DroidSansFallbackFull.ttf", "fonts-droid-fallback"),
    ("nanum", "NanumGothic.ttf", "fonts-nanum"),  # Hangul: the CJK fallback lacks it
    ("comfortaa", "Comfortaa-Bold.ttf", "fonts-comfortaa"),  # the round bold display face
]


def _art_table():
    table = {}
    for modname in ART_MODULES:
        try:
            mod = importlib.import_module(modname)
        except ModuleNotFoundError as e:
            if e.name == modname:
                continue  # family not drawn yet
            raise
        table.update(mod.pictures())
    return table


def pack_jobs(names, out):
    """One job per file of the names list."""
    from packgen import sounds, plists
    art = _art_table()
    snd = sounds.clips()
    tables = plists.tables()
    jobs = []
    for entry in names["files"]:
        name, kind = entry["name"], entry["kind"]
        path = os.path.join(out, name)
        if kind == "picture":
            fn, args = art.get(name) or art["__placeholder__"](name)
            jobs.append({"name": name, "kind": kind, "path": path, "fn": fn, "args": args,
                         "cost": getattr(fn, "cost", 1)})
        elif kind == "sound":
            fn, args = snd[name] if name in snd else sounds.default_job(name)
            jobs.append({"name": name, "kind": kind, "path": path, "fn": fn, "args": args,
                         "cost": getattr(fn, "cost", 3)})
        elif kind == "property list":
            fn, args = tables[name] if name in tables else plists.default_job(name)
            jobs.append({"name": name, "kind": kind, "path": path, "fn": fn, "args": args})
        else:
            raise ValueError(f"unknown kind {kind!r} for {name!r}")
    return jobs


def run_job(job):
    """Makes one file; returns (name, None) or (name, error text)."""
    try:
        kind, path = job["kind"], job["path"]
        if kind == "picture":
            from packgen import common
            surface = job["fn"](*job["args"])
            common.save_png(surface, path)
        elif kind == "property list":
            data = job["fn"](*job["args"])
            with open(path, "wb") as f:
                plistlib.dump(data, f, fmt=plistlib.FMT_XML, sort_keys=True)
        else:
            job["fn"](path, *job["args"])
        return job["name"], None
    except Exception:  # noqa: BLE001 - reported back to the parent with its trace
        return job["name"], traceback.format_exc()


def copy_fonts(out):
    """Copies the Debian fonts and their licence texts into <out>/fonts."""
    fonts = os.path.join(out, "fonts")
    lic = os.path.join(fonts, "licenses")
    os.makedirs(lic, exist_ok=True)
    packages = set()
    for folder, file, package in FONTS:
        shutil.copyfile(os.path.join("/usr/share/fonts/truetype", folder, file),
                        os.path.join(fonts, file))
        packages.add(package)
    for package in sorted(packages):
        shutil.copyfile(os.path.join("/usr/share/doc", package, "copyright"),
                        os.path.join(lic, package + ".txt"))


def review_jobs(pack, review):
    """Contact sheets and room previews, written from the finished pack."""
    from packgen import review as rv, sound_review
    return rv.jobs(pack, review) + sound_review.jobs(pack, review)
