#!/usr/bin/python3
"""Checks a generated content pack with tools we did not write.

    check_pack.py names|png|plist|mp3|fonts|align|words|hair|fit|repeatable --pack DIR --names JSON

Each check prints every fault it finds and exits non-zero if there was one.
"""
import argparse
import functools
import hashlib
import json
import math
import os
import plistlib
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from packgen import registry  # noqa: E402

PARTICLE_KEYS = [
    "emitterType", "duration", "maxParticles", "particleLifespan", "particleLifespanVariance",
    "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
    "radialAcceleration", "tangentialAcceleration", "startParticleSize",
    "finishParticleSize", "startColorRed", "startColorGreen", "startColorBlue",
    "startColorAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue",
    "finishColorAlpha", "rotationStart", "rotationEnd", "sourcePositionVariancex",
    "sourcePositionVariancey", "blendFuncSource", "blendFuncDestination", "textureFileName",
    "maxRadius", "minRadius", "rotatePerSecond", "emissionRate",
]
GL_BLEND = {0, 1, 768, 769, 770, 771, 772, 773, 774, 775}
LOOPS = {"main screen.mp3", "Level Screen.mp3"}


class Faults:
    def __init__(self):
        self.items = []

    def add(self, msg):
        self.items.append(msg)
        print("FAULT:", msg)

    def finish(self, what, count):
        print(f"{what}: {count} checked, {len(self.items)} faults")
        return 1 if self.items else 0


def load_names(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def of_kind(names, kind):
    return [e["name"] for e in names["files"] if e["kind"] == kind]


def check_names(pack, names):
    """Every listed file is there, and nothing else is (fonts/ aside)."""
    faults = Faults()
    want = {e["name"] for e in names["files"]}
    have = {n for n in os.listdir(pack) if n != "fonts"}
    for n in sorted(want - have):
        faults.add(f"missing {n!r}")
    for n in sorted(have - want):
        faults.add(f"unexpected {n!r}")
    for n in sorted(want & have):
        p = os.path.join(pack, n)
        if not os.path.isfile(p) or os.path.getsize(p) == 0:
            faults.add(f"empty or not a file: {n!r}")
    return faults.finish("names", len(want))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def check_png(pack, names):
    """pngcheck passes every picture; no time chunk; sizes stay within reason."""
    faults = Faults()
    pics = of_kind(names, "picture")
    # pngcheck takes many files per call; batches keep the argument list modest.
    for i in range(0, len(pics), 200):
        batch = [os.path.join(pack, n) for n in pics[i:i + 200]]
        r = subprocess.run(["pngcheck", "-v"] + batch, capture_output=True, text=True)
        if r.returncode != 0:
            for line in r.stdout.splitlines():
                if "ERROR" in line or "CRC error" in line:
                    faults.add(line.strip())
            if not faults.items:
                faults.add("pngcheck failed: " + r.stdout[-400:])
        for line in r.stdout.splitlines():
            if "chunk tIME" in line:
                faults.add("time chunk present: " + line.strip())
    for n in pics:
        if not os.path.isfile(os.path.join(pack, n)):
            faults.add(f"{n!r}: missing")
            continue
        w, h = png_size(os.path.join(pack, n))
        if not (1 <= w <= 1024 and 1 <= h <= 1024):
            faults.add(f"{n!r}: implausible size {w}x{h}")
    return faults.finish("png", len(pics))


def check_particle(name, d, pack, faults):
    for k in PARTICLE_KEYS:
        if k not in d:
            faults.add(f"{name!r}: no key {k}")
    if faults.items:
        return
    if d["emitterType"] not in (0, 1):
        faults.add(f"{name!r}: emitterType {d['emitterType']}")
    if d["blendFuncSource"] not in GL_BLEND or d["blendFuncDestination"] not in GL_BLEND:
        faults.add(f"{name!r}: blend enums {d['blendFuncSource']}/{d['blendFuncDestination']}")
    if not os.path.isfile(os.path.join(pack, d["textureFileName"])):
        faults.add(f"{name!r}: texture {d['textureFileName']!r} not in the pack")
    if "textureImageData" in d:
        # The engine draws an inline picture only when it is base64 of a (gzip of a) PNG
        # of at most 512 pixels a side; otherwise it falls back to the named texture.
        import base64
        import gzip
        import io
        import cairo
        try:
            raw = base64.b64decode(d["textureImageData"], validate=True)
            if raw[:2] == b"\x1f\x8b":
                raw = gzip.decompress(raw)
            img = cairo.ImageSurface.create_from_png(io.BytesIO(raw))
            if max(img.get_width(), img.get_height()) > 512:
                faults.add(f"{name!r}: inline texture is {img.get_width()}x{img.get_height()}")
        except Exception as e:  # noqa: BLE001 - any decoding fault is the finding
            faults.add(f"{name!r}: inline texture does not decode ({e})")
    if d["maxParticles"] <= 0 or d["particleLifespan"] <= 0:
        faults.add(f"{name!r}: emits nothing")
    if not (d["duration"] == -1 or d["duration"] > 0):
        faults.add(f"{name!r}: duration {d['duration']}")
    for k in ("startColorAlpha", "startColorRed", "finishColorRed"):
        if not 0 <= d[k] <= 1:
            faults.add(f"{name!r}: {k} out of 0..1")


def check_plist(pack, names):
    """Every property list loads; the two tables have 55 strings per key."""
    faults = Faults()
    tables = of_kind(names, "property list")
    for n in tables:
        try:
            with open(os.path.join(pack, n), "rb") as f:
                d = plistlib.load(f)
        except Exception as e:  # noqa: BLE001 - any load failure is the fault
            faults.add(f"{n!r} does not load: {e}")
            continue
        if not isinstance(d, dict):
            faults.add(f"{n!r} is not a dictionary")
            continue
        if n == "MultiLanguage.plist":
            keys = ["Tressaly", "are you sure", "want to reset?"]
        elif n == "LanguageName.plist":
            keys = ["Name", "LanguageCode"]
        else:
            check_particle(n, d, pack, faults)
            continue
        for k in keys:
            arr = d.get(k)
            if not (isinstance(arr, list) and len(arr) == 55
                    and all(isinstance(s, str) and s.strip() for s in arr)):
                faults.add(f"{n!r}: {k!r} is not 55 non-empty strings")
    if not faults.items:
        with open(os.path.join(pack, "LanguageName.plist"), "rb") as f:
            ln = plistlib.load(f)
        with open(os.path.join(pack, "MultiLanguage.plist"), "rb") as f:
            ml = plistlib.load(f)
        # Spot checks against the index order the game uses.
        for i, code, name in [(13, "EN", "English (UK)"), (10, "DE", "Deutsch"),
                              (22, "HR", "Hrvatski"), (54, "ZH", "中文")]:
            if ln["LanguageCode"][i] != code or ln["Name"][i] != name:
                faults.add(f"LanguageName.plist index {i}: {ln['LanguageCode'][i]} {ln['Name'][i]}")
        if ml["are you sure"][10] == ml["are you sure"][13]:
            faults.add("German reset question is the English one")
        if "Tressaly" not in ml["Tressaly"][13]:
            faults.add("English title lost the game's name")
        question = f'{ml["are you sure"][13]} {ml["want to reset?"][13]}'
        if question != "Are you sure you want to reset?":
            faults.add(f"the English reset question reads {question!r}")
        # A parent picks by name: no two rows of the list may read the same.
        for name in sorted({n for n in ln["Name"] if ln["Name"].count(n) > 1}):
            faults.add(f"LanguageName.plist names {name!r} more than once")
    return faults.finish("plist", len(tables))


def decode(path):
    """(channels, seconds, peak 0..1) of an MP3 as lame decodes it, or None if it cannot."""
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "x.wav")
        r = subprocess.run(["lame", "--quiet", "--decode", path, wav], capture_output=True)
        if r.returncode != 0 or not os.path.isfile(wav):
            return None
        with wave.open(wav, "rb") as w:
            frames = w.readframes(w.getnframes())
            width = w.getsampwidth()
            peak = 0
            if width == 2 and frames:
                peak = max(abs(v) for v in memoryview(frames).cast("h")) / 32768.0
            return w.getnchannels(), w.getnframes() / float(w.getframerate()), peak


def check_mp3(pack, names):
    """Every clip decodes, is mono MP3, and lasts a plausible time."""
    faults = Faults()
    clips = of_kind(names, "sound")
    for n in clips:
        p = os.path.join(pack, n)
        if not os.path.isfile(p):
            faults.add(f"{n!r}: missing")
            continue
        with open(p, "rb") as f:
            head = f.read(3)
        if head == b"ID3":
            faults.add(f"{n!r}: carries an ID3 tag")
        got = decode(p)
        if got is None:
            faults.add(f"{n!r}: lame cannot decode it")
            continue
        channels, secs, peak = got
        lo, hi = (10.0, 20.5) if n in LOOPS else (0.3, 4.0)
        if not lo <= secs <= hi:
            faults.add(f"{n!r}: lasts {secs:.2f} s, want {lo} to {hi}")
        # Effects sit well under the voice, so a bright one may peak near -20 dBFS; a
        # clip that lost its sound peaks far lower (the levels check holds the rest).
        if peak < 0.03:
            faults.add(f"{n!r}: nearly silent (peak {peak:.3f})")
        if channels != 1:
            faults.add(f"{n!r}: {channels} channels")
    return faults.finish("mp3", len(clips))


def check_fonts(pack, names):
    """The renderer's font files and their licences are there and are real fonts."""
    faults = Faults()
    fonts = os.path.join(pack, "fonts")
    for _folder, file, package in registry.FONTS:
        p = os.path.join(fonts, file)
        if not os.path.isfile(p):
            faults.add(f"font {file} missing")
            continue
        with open(p, "rb") as f:
            magic = f.read(4)
        if magic not in (b"\x00\x01\x00\x00", b"OTTO", b"true"):
            faults.add(f"font {file} is not a TrueType/OpenType file")
        if not os.path.isfile(os.path.join(fonts, "licenses", package + ".txt")):
            faults.add(f"licence of {package} missing")
    return faults.finish("fonts", len(registry.FONTS))


# Pictures that must line up with each other where the rooms place them:
# (picture, its design centre, a design point, "opaque" or "clear" there).
ALIGN = [
    ("Hairsalon_Body.png", (395, 416), (292, 547), "clear"),       # eye opening
    ("Hairsalon_Body.png", (395, 416), (482, 544), "clear"),
    ("Hairsalon_Body.png", (395, 416), (387, 470), "opaque"),      # nose
    ("HairalonEyeBrowEyeWhitePart.png", (386, 543), (292, 547), "opaque"),
    ("Hairsalon_EyeBall.png", (386, 542), (482, 540), "opaque"),
    ("hairsalon_eyeani_L2.png", (292, 547), (292, 547), "opaque"),  # closed lid covers the eye
    ("hairsalon_eyeani_L1.png", (292, 547), (292, 547), "clear"),   # open lid shows it
    ("Hairalon_EyeBrow_normal.png", (385, 610), (292, 630), "opaque"),  # high, soft brows
    ("Hairsalon_Lips_Normal.png", (389, 398), (389, 394), "opaque"),
    ("Spa_Body_6.png", (390, 530), (285, 529), "opaque"),
    ("Spa_Body_1.png", (392, 523), (390, 420), "opaque"),
    ("spa_mask_1.png", (386, 498), (285, 529), "clear"),           # eye hole in the mask
    ("spa_mask_1.png", (386, 498), (300, 440), "opaque"),
    ("makeUp_character_2.png", (272, 575), (272, 575), "opaque"),
    ("makeUp_character_1.png", (365, 577), (272, 575), "opaque"),  # eye white under the iris
    ("Eye Shadow 1_Use.png", (363, 593), (272, 575), "clear"),     # shadow leaves the eye open
    ("Lipe 1_Use.png", (365, 431), (365, 428), "opaque"),
    ("LS_building.png", (384, 450), (235, 671), "clear"),          # spa window
    ("LS_building.png", (384, 450), (235, 310), "opaque"),         # wall beside dress-up
    ("Straight_Hair_1.png", (14, 110), (14, 14), "opaque"),        # root near the bottom
    # Erasing stamps: solid where they must wipe.
    ("Panel_prv.png", (40, 40), (40, 40), "opaque"),
    ("Panel_prv.png", (40, 40), (12, 40), "opaque"),
    ("Brush.png", (40, 40), (40, 40), "opaque"),
    ("HD_Brush_0.png", (35, 35), (35, 35), "opaque"),
]
# Her resting eyes smile: the picture a room shows over the irises lifts the lower lids,
# covering the bottom of each eye opening and leaving its middle open. (Picture, centre,
# shown scale, the eyes' centres, their half height; design units.)
SMILING_EYES = ([("makeUp_character_6.png", (365, 577), (1.0, 0.9), ((272, 575), (457, 576)), 41)]
                + [(f"Eye Liner Use_{n}.png", (365, 581), (1.0, 0.9), ((272, 575), (457, 576)), 41)
                   for n in range(1, 11)]
                + [("HD_Character_5.png", (312.11, 654.31), (1.0, 1.0), ((219.28, 651.28), (401.91, 651.28)), 40)]
                + [(f"EyeLashC{t}_{k}.png", (385, 860), (1.0, 1.0), ((358, 854), (413, 854)), 12)
                   for t in range(1, 7) for k in range(1, 4)])
# Sizes the make-up room's capture cut points rely on.
SIZES = {"Lipe 1_Use.png": (115, 48), "LipeDummy.png": (115, 48), "Eye-Brow-1_Use_1_1.png": (402, 44),
         "Eye Shadow 1_Use.png": (361, 152), "Eye Shadow Dummy.png": (361, 152)}


# The make-up room's fixed first coverage dots (its layer units) must lie on the art the
# child rubs in: picture, the centre it is shown at, its shown scale (x, y), the dots.
MAKEUP_DOTS = [
    ("Eye-Brow-1_Use_1_1.png", (366, 640), (0.8, 1.0),
     [(322.13, 625.9), (315.22, 630.87), (309.17, 634.76)]),
    ("Eye-Brow-1_Use_2_1.png", (366, 640), (0.8, 1.0),
     [(322.13, 625.9), (315.22, 630.87), (309.17, 634.76)]),
    ("Eye-Brow-1_Use_3_1.png", (366, 640), (0.8, 1.0),
     [(322.13, 625.9), (315.22, 630.87), (309.17, 634.76)]),
    # The first shadow dots lie low inside the eye, where no make-up can show (the cover
    # over it can only hide make-up on skin): the wash is on the skin just below them, in the brush's reach.
    ("Eye Shadow 1_Use.png", (363, 593), (1.0, 1.0),
     [(288.2, 550.9 - 20), (271.24, 551.98 - 20), (256.32, 555.01 - 20)]),
    ("Blusher 1_Use.png", (360, 473), (1.0, 0.8),
     [(274.26, 426.2), (291.23, 434.2), (302.14, 448.03)]),
]
# The skin-coloured cover each make-up picture starts under must hide all of it (as
# solid as the make-up is), or make-up shows before it is rubbed: (make-up picture, centre, scale), (cover, centre).
COVERS = [
    (("Eye Shadow 1_Use.png", (363, 593), (1.0, 1.0)), ("Eye Shadow Dummy.png", (363, 593))),
    (("Blusher 1_Use.png", (360, 473), (1.0, 0.8)), ("makeUp_character_5.png", (370, 429))),
]
# Hair pictures whose top edge must be clear, so the hair rounds off inside them; and
# their sides too (with the glitter over them), or the curls are cut off flat on screen.
CLEAR_TOP = [f"HD_Character_{n}.png" for n in range(9, 15)]
CLEAR_SIDES = CLEAR_TOP + [f"HD_Glitter_Use_{n}.png" for n in range(1, 6)]
# The spa's towel, whose locks of hair end inside it.
CLEAR_BOTTOM = ["Spa_Body_8.png"]


@functools.lru_cache(maxsize=8)
def load_png(path):
    import cairo
    return cairo.ImageSurface.create_from_png(path)


def alpha_at(path, centre, point, scale=(1.0, 1.0)):
    """Alpha (0..255) of a picture at a design point, the picture centred at `centre`
    and shown at `scale`."""
    img = load_png(path)
    w, h = img.get_width(), img.get_height()
    x = int(round((point[0] - centre[0]) / scale[0] + w / 2))
    y = int(round((centre[1] - point[1]) / scale[1] + h / 2))
    if not (0 <= x < w and 0 <= y < h):
        return 0
    data = img.get_data()
    return data[y * img.get_stride() + x * 4 + 3]


def check_align(pack, names):
    """Face parts, masks and windows line up where the rooms place them."""
    faults = Faults()
    for name, centre, point, want in ALIGN:
        a = alpha_at(os.path.join(pack, name), centre, point)
        if (want == "opaque" and a < 200) or (want == "clear" and a > 40):
            faults.add(f"{name!r} at {point}: alpha {a}, want {want}")
    for name, centre, scale, eyes, ry in SMILING_EYES:
        for ex, ey in eyes:
            low = alpha_at(os.path.join(pack, name), centre, (ex, ey - 0.8 * ry), scale)
            mid = alpha_at(os.path.join(pack, name), centre, (ex, ey), scale)
            if low < 200 or mid > 40:
                faults.add(f"{name!r}: the eye at ({ex}, {ey}) does not smile (lower lid alpha {low}, "
                           f"middle alpha {mid})")
    for name, size in SIZES.items():
        if png_size(os.path.join(pack, name)) != size:
            faults.add(f"{name!r} is {png_size(os.path.join(pack, name))}, captures need {size}")
    for n in range(1, 11):
        if png_size(os.path.join(pack, f"Blusher {n}_Use.png"))[0] != 318:
            faults.add(f"Blusher {n}_Use.png is not 318 wide")
    for name, centre, scale, dots in MAKEUP_DOTS:
        for dot in dots:
            a = alpha_at(os.path.join(pack, name), centre, dot, scale)
            if a < 60:
                faults.add(f"{name!r}: first dot {dot} has alpha {a}, not on the make-up")
    import cairo
    for (name, centre, scale), (cover, cover_centre) in COVERS:
        img = cairo.ImageSurface.create_from_png(os.path.join(pack, name))
        data, stride = img.get_data(), img.get_stride()
        w, h = img.get_width(), img.get_height()
        bare = 0
        for y in range(0, h, 2):
            for x in range(0, w, 2):
                a = data[y * stride + x * 4 + 3]
                if a < 60:
                    continue
                point = (centre[0] + (x - w / 2) * scale[0], centre[1] - (y - h / 2) * scale[1])
                # Soft edges drawn along the same outline are as see-through as each other.
                if alpha_at(os.path.join(pack, cover), cover_centre, point) < min(200, a - 30):
                    bare += 1
        if bare:
            faults.add(f"{name!r}: {bare} sampled pixels show past the cover {cover!r}")
    for name in CLEAR_TOP:
        img = cairo.ImageSurface.create_from_png(os.path.join(pack, name))
        data, stride = img.get_data(), img.get_stride()
        top = max(data[x * 4 + 3] for x in range(img.get_width()))
        if top:
            faults.add(f"{name!r}: top row has alpha {top}, the hair is cut at the edge")
    for name in CLEAR_SIDES:
        img = cairo.ImageSurface.create_from_png(os.path.join(pack, name))
        data, stride = img.get_data(), img.get_stride()
        for x, side in ((0, "left"), (img.get_width() - 1, "right")):
            edge = max(data[y * stride + x * 4 + 3] for y in range(img.get_height()))
            if edge:
                faults.add(f"{name!r}: {side} column has alpha {edge}, the hair is cut at the edge")
    for name in CLEAR_BOTTOM:
        img = cairo.ImageSurface.create_from_png(os.path.join(pack, name))
        data, stride, h = img.get_data(), img.get_stride(), img.get_height()
        bottom = max(data[(h - 1) * stride + x * 4 + 3] for x in range(img.get_width()))
        if bottom:
            faults.add(f"{name!r}: bottom row has alpha {bottom}, the hair is cut at the edge")
    return faults.finish("align", len(ALIGN) + 2 * len(SMILING_EYES) + len(SIZES) + 10 + 3 * len(MAKEUP_DOTS) + len(COVERS)
                         + len(CLEAR_TOP) + len(CLEAR_SIDES) + len(CLEAR_BOTTOM))


STRANDS = ["Straight_Hair_1.png", "Straight_Hair_2.png", "Curl_Hair_1.png", "Curl_Hair_2.png",
           "Soft_Curl_Hair_1.png", "Soft_Curl_Hair_2.png"]
# The room scales strands from this size and roots them 5 % up from the bottom, in the
# middle of the picture (its hit rectangle is the middle 28 columns; it draws the
# middle 32 columns in bending pieces, so the lock stays inside them).
STRAND_SIZE = (56, 220)
STRAND_ROOT_ROW = 209
# Crown points (design units) between and under the front strands' roots: the parting,
# both sides of it, and the temples.
CROWN = [(387, 815), (330, 790), (445, 790), (387, 765), (219, 655), (555, 655)]
# The room tints the scalp picture with the strands' colour, so the crown under them is
# in the strands' own tone: the same hue as a lock, a little deeper, so a recoloured
# head shows its new colour between the roots, not the start colour or a grey cap.
SCALP = ("Hairsalon_Scalp.png", (387, 700))
CROWN_MOST_HUE_GAP = 0.04


class Pixels:
    """A PNG's pixels as (r, g, b, a), colour taken out of cairo's premultiplied form."""

    def __init__(self, path):
        import cairo
        img = cairo.ImageSurface.create_from_png(path)
        self.w, self.h = img.get_width(), img.get_height()
        self.stride = img.get_stride()
        self.data = bytes(img.get_data())

    def at(self, x, y):
        o = y * self.stride + x * 4
        b, g, r, a = self.data[o:o + 4]
        if a == 0:
            return 0, 0, 0, 0
        return r * 255 // a, g * 255 // a, b * 255 // a, a

    def row_alpha(self, y):
        return [self.at(x, y)[3] for x in range(self.w)]


def check_hair(pack, names):
    """Strands are soft locks (round, fading tip; soft sides; lighter middle; root end
    that fades instead of a cut), curls still curl, and the crown is a neutral shade of
    hair, not skin and not the start colour."""
    faults = Faults()
    checked = 0
    for name in STRANDS:
        checked += 1
        px = Pixels(os.path.join(pack, name))
        if (px.w, px.h) != STRAND_SIZE:
            faults.add(f"{name!r} is {(px.w, px.h)}, the room needs {STRAND_SIZE}")
            continue
        root = max(px.row_alpha(STRAND_ROOT_ROW))
        # The lock leaves the scalp where the room roots it: the picture's middle.
        row = px.row_alpha(STRAND_ROOT_ROW)
        if sum(row):
            mid = sum(x * a for x, a in enumerate(row)) / sum(row)
            if abs(mid - (px.w - 1) / 2) > 1.5:
                faults.add(f"{name!r}: the root is at x {mid:.1f}, not the middle of the picture")
        below = [max(px.row_alpha(y)) for y in range(STRAND_ROOT_ROW + 1, px.h)]
        if root < 200:
            faults.add(f"{name!r}: the root row is not solid (alpha {root})")
        # Under the root the lock fades out over a few rows: no cut across it.
        if below[-1] > 40 or sum(1 for a in below if 30 < a < 220) < 3:
            faults.add(f"{name!r}: the root end is cut off hard (alphas below the root {below})")
        tip = max(max(px.row_alpha(y)) for y in range(0, 8))
        if tip > 90:
            faults.add(f"{name!r}: the tip does not fade (alpha {tip} in the top rows)")
        # Across the lock a third of the way up: soft sides, lighter in the middle.
        y = 140
        alpha = px.row_alpha(y)
        solid = [x for x, a in enumerate(alpha) if a >= 250]
        if not solid:
            faults.add(f"{name!r}: nothing solid across row {y}")
            continue
        lo, hi = solid[0], solid[-1]
        soft = [a for a in alpha[max(0, lo - 3):lo] + alpha[hi + 1:hi + 4] if 10 < a < 245]
        if len(soft) < 2:
            faults.add(f"{name!r}: hard sides across row {y} ({alpha})")
        mid = px.at((lo + hi) // 2, y)[0]
        edge = min(px.at(lo, y)[0], px.at(hi, y)[0])
        if name.startswith("Straight") and mid - edge < 25:
            faults.add(f"{name!r}: the middle ({mid}) is not lighter than the sides ({edge})")
    # The lock's centre swings: a straight lock only sways (the room bends it), curls
    # a lot, and the flutter's second frame is not the first one.
    for stem, least, most in (("Straight_Hair", 0.5, 5), ("Curl_Hair", 10, 28), ("Soft_Curl_Hair", 7, 28)):
        checked += 1
        frames = []
        for f in (1, 2):
            px = Pixels(os.path.join(pack, f"{stem}_{f}.png"))
            centres = []
            for y in range(40, 190, 2):
                row = px.row_alpha(y)
                total = sum(row)
                if total:
                    centres.append(sum(x * a for x, a in enumerate(row)) / total)
            swing = max(centres) - min(centres) if centres else 0
            if not least <= swing <= most:
                faults.add(f"{stem}_{f}.png: the centre swings {swing:.1f} px, want {least}..{most}")
            frames.append(px.data)
        if frames[0] == frames[1]:
            faults.add(f"{stem}: both flutter frames are the same picture")
        # The room draws only the middle 32 columns of a lock.
        for f, data in enumerate(frames, 1):
            px = Pixels(os.path.join(pack, f"{stem}_{f}.png"))
            outside = max(max(px.row_alpha(y)[:12] + px.row_alpha(y)[44:]) for y in range(px.h))
            if outside:
                faults.add(f"{stem}_{f}.png: alpha {outside} outside the middle 32 columns the room draws")
    lock = Pixels(os.path.join(pack, "Straight_Hair_1.png"))
    lr, lg, lb, _ = lock.at(lock.w // 2, 140)
    scalp = Pixels(os.path.join(pack, SCALP[0]))
    for point in CROWN:
        checked += 1
        x = int(round(point[0] - SCALP[1][0] + scalp.w / 2))
        y = int(round(SCALP[1][1] - point[1] + scalp.h / 2))
        r, g, b, a = scalp.at(x, y) if 0 <= x < scalp.w and 0 <= y < scalp.h else (0, 0, 0, 0)
        if a < 250:
            faults.add(f"the crown shows through the scalp at {point} (alpha {a})")
            continue
        # Same hue as the lock: the ratios of green and blue to red match.
        gap = max(abs(g / max(r, 1) - lg / max(lr, 1)), abs(b / max(r, 1) - lb / max(lr, 1)))
        if gap > CROWN_MOST_HUE_GAP or max(r, g, b) >= max(lr, lg, lb):
            faults.add(f"the scalp at {point} is {(r, g, b)}, the lock {(lr, lg, lb)}: "
                       "not a deeper shade of the same hair")
    return faults.finish("hair", checked)


# The make-up tool bar: main tools per page, (picture, home x, home y) in room units.
# The room hit-tests each tool's picture box in order, so boxes on one page must not
# overlap, or a tap on one tool picks its neighbour.
TOOLBAR = {
    1: [("MakeUp_Bottomtool_1.png", 214, 82), ("MakeUp_Bottomtool_2.png", 544, 94)],
    2: [(f"MakeUp_Bottomtool_{k}.png", x, 113) for k, x in ((3, 117), (4, 196), (5, 264))]
       + [(f"EyeBrow_Pattern_1_{k}.png", x, 113) for k, x in ((1, 442), (2, 526), (3, 603), (4, 671))],
    3: [(f"Eye Lash {k}_Button.png", x, 133) for k, x in ((1, 145), (2, 257), (3, 365))]
       + [(f"Eyelash_Pattern_1_{k}.png", x, 133) for k, x in ((1, 495), (2, 574), (3, 650))],
    4: [(f"Eye Lash {k}_Button.png", x, 133) for k, x in ((4, 145), (5, 257), (6, 365))]
       + [(f"Eyelash_Pattern_4_{k}.png", x, 133) for k, x in ((1, 495), (2, 574), (3, 650))],
    5: [(f"MakeUp_Shadow Tool {k}_Penal.png", x, 88) for k, x in zip(range(1, 6), (127, 257, 389, 510, 639))],
    6: [(f"MakeUp_Shadow Tool {k}_Penal.png", x, 88) for k, x in zip(range(6, 11), (127, 257, 389, 510, 639))],
    7: [(f"MakeUp_Blusher Tool {k}_Penal.png", x, 120) for k, x in zip(range(1, 6), (127, 257, 389, 510, 639))],
    8: [(f"MakeUp_Blusher Tool {k}_Penal.png", x, 100) for k, x in zip(range(6, 11), (137, 257, 389, 510, 639))],
    9: [(f"MakeUp_PanelLipestick_{k}.png", x, 110) for k, x in zip(range(1, 6), (132, 253, 387, 517, 638))],
    10: [(f"MakeUp_PanelLipestick_{k}.png", x, 110) for k, x in zip(range(6, 11), (132, 253, 387, 517, 638))],
    11: [("Makeup_Comb-Button_Penal.png", 224, 84), ("Makeup_Crown_BUtton_Penal.png", 527, 84)],
    12: [("Makeup_Earing-Button_Penal.png", 247, 140), ("Makeup_Neckless_Button_Penal.png", 540, 130)],
}
# The page arrows: a row menu (padding 590) at (384, 198) in the character layer, which
# the room shows at y 50 + 0.8 y.
ARROWS = ("Makeup_Panel_prv.png", "Makeup_Panel_next.png")
# The side panel's categories: thumbnails, shown scale, layout spacing. Five items are
# stacked by picture height plus spacing round the middle one, between two arrows at
# scale 1.2 in a column menu with padding 500.
SIDE = [("Makeup_Lence %d_Thumb.png", 1.0, 20), ("Makeup_EYe-Liner-%d_Thumb.png", 1.0, 30),
        ("Makeup_Hair %d_Thumb.png", 0.7, -60), ("Makeup_Crown-%d_Thumb.png", 0.8, 9),
        ("Makeup_Earing %d_Thumb.png", 0.8, -20), ("Makeup_Neckles-%d_Thumb.png", 0.6, -30)]
SIDE_ARROWS = ("MakeUP_Side-Penal_Up-Button.png", "MakeUP_Side-Penal_Bottom-Button.png")


def _boxes_overlap(a, b):
    """Boxes (centre x, centre y, width, height) overlap."""
    return abs(a[0] - b[0]) < (a[2] + b[2]) / 2 and abs(a[1] - b[1]) < (a[3] + b[3]) / 2


def _drawn_rows(path):
    """First and last rows (from the top) where the picture is drawn (alpha above 100)."""
    px = Pixels(path)
    rows = [y for y in range(px.h) if max(px.row_alpha(y)) > 100]
    return (rows[0], rows[-1], px.h) if rows else (0, -1, px.h)


def check_makeup_layout(pack, faults):
    """The make-up tool bar's and side panel's pictures fit the places they are given."""
    checked = 0
    (aw, ah), (bw, bh) = (png_size(os.path.join(pack, n)) for n in ARROWS)
    half = (aw + bw + 590) / 2
    arrows = [(384 - half + aw / 2, 50 + 0.8 * 198, aw, 0.8 * ah, ARROWS[0]),
              (384 + half - bw / 2, 50 + 0.8 * 198, bw, 0.8 * bh, ARROWS[1])]
    for x, _y, w, _h, name in arrows:
        if x - w / 2 < 0 or x + w / 2 > 768:
            faults.add(f"{name!r} reaches off the screen")
    for page, tools in TOOLBAR.items():
        checked += 1
        boxes = [(x, y, *png_size(os.path.join(pack, n)), n) for n, x, y in tools]
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:] + arrows:
                if _boxes_overlap(a[:4], b[:4]):
                    faults.add(f"tool bar page {page}: {a[4]!r} and {b[4]!r} overlap, "
                               "so a tap on one can pick the other")
    up, down = (png_size(os.path.join(pack, n))[1] * 1.2 for n in SIDE_ARROWS)
    inner_top = (up + down + 500) / 2 - up
    inner_bottom = -((up + down + 500) / 2 - down)
    for pattern, scale, spacing in SIDE:
        for first in (1, 6):
            checked += 1
            items = range(first, first + 5)
            rows = {n: _drawn_rows(os.path.join(pack, pattern % n)) for n in items}
            h = {n: rows[n][2] for n in items}
            mid = first + 2
            y = {mid: 0.0}
            y[mid - 1] = y[mid] + h[mid - 1] + spacing
            y[mid - 2] = y[mid - 1] + h[mid - 2] + spacing
            y[mid + 1] = y[mid] - h[mid + 1] - spacing
            y[mid + 2] = y[mid + 1] - h[mid + 2] - spacing
            # What each shows: its drawn rows, at the item scale, about its centre.
            shown = {n: (y[n] + (h[n] / 2 - rows[n][0]) * scale, y[n] - (rows[n][1] - h[n] / 2) * scale)
                     for n in items}
            label = pattern % first
            if shown[first][0] > inner_top or shown[first + 4][1] < inner_bottom:
                faults.add(f"{label!r}..: the side page runs under its arrows")
            for n in items[:-1]:
                if shown[n][1] < shown[n + 1][0]:
                    faults.add(f"{pattern % n!r} and {pattern % (n + 1)!r} overlap on the side panel")
    return checked


# The dress-up wardrobe: thumbnails at (96, y) in their panel ("dressup_Penal.png",
# shown at (691, 512)), items n and n + 5 sharing a slot, dress items at Y scale 0.9;
# the up and down buttons stand at (708, 880) and (708, 143) on the screen.
WARDROBE = {"dressup_HairTh%d.png": [642, 510, 364, 225, 96], "dressup_EaringTh%d.png": [630, 495, 370, 230, 100],
            "dressup_DressTh%d.png": [630, 510, 385, 250, 130], "dressup_ShoeTh%d.png": [630, 510, 385, 265, 130],
            "dressup_HandObject_Th%d.png": [615, 505, 380, 260, 135]}
WARDROBE_MOVED = {("dressup_HairTh%d.png", 7): 490, ("dressup_HairTh%d.png", 8): 340,
                  ("dressup_ShoeTh%d.png", 7): 490}


def check_wardrobe(pack, faults):
    """Every page of thumbnails fits its slots: no frame over a neighbour or a page button."""
    checked = 0
    pw, ph = png_size(os.path.join(pack, "dressup_Penal.png"))
    buttons = []
    for name, (x, y) in (("dressup_UpButton.png", (708, 880)), ("dressup_DownButton.png", (708, 143))):
        w, h = png_size(os.path.join(pack, name))
        buttons.append((x - 691 + pw / 2, y - 512 + ph / 2, w, h, name))
    for pattern, slots in WARDROBE.items():
        for first in (1, 6):
            checked += 1
            boxes = []
            for n in range(first, first + 5):
                w, h = png_size(os.path.join(pack, pattern % n))
                y = WARDROBE_MOVED.get((pattern, n), slots[(n - 1) % 5])
                boxes.append((96, y, w, h * (0.9 if "Dress" in pattern else 1.0), pattern % n))
            for i, a in enumerate(boxes):
                if a[0] - a[2] / 2 < 0 or a[0] + a[2] / 2 > pw or a[1] - a[3] / 2 < 0 or a[1] + a[3] / 2 > ph:
                    faults.add(f"{a[4]!r} reaches out of its panel")
                for b in boxes[i + 1:] + buttons:
                    if _boxes_overlap(a[:4], b[:4]):
                        faults.add(f"{a[4]!r} overlaps {b[4]!r} in the wardrobe")
    return checked


def _lowest_drawn(path, centre, scale):
    """Per design column, the lowest (or highest) drawn point of a picture shown there."""
    px = Pixels(path)
    low, high = {}, {}
    for x in range(px.w):
        ys = [y for y in range(px.h) if px.at(x, y)[3] > 100]
        if ys:
            col = round(centre[0] + (x - px.w / 2) * scale)
            low[col] = min(low.get(col, 1e9), centre[1] - (max(ys) - px.h / 2) * scale)
            high[col] = max(high.get(col, -1e9), centre[1] - (min(ys) - px.h / 2) * scale)
    return low, high


def _strokes(path, centre, scale):
    """The separate strokes (connected drawn pixels, alpha above 100) of a picture shown
    centred at `centre` with `scale` (x, y): each as its lowest design point (x, y)."""
    px = Pixels(path)
    drawn = {(x, y) for y in range(px.h) for x in range(px.w) if px.at(x, y)[3] > 100}
    lows = []
    while drawn:
        todo, low = [drawn.pop()], None
        while todo:
            x, y = todo.pop()
            if low is None or y > low[1]:
                low = (x, y)
            for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if q in drawn:
                    drawn.remove(q)
                    todo.append(q)
        lows.append((centre[0] + (low[0] + 0.5 - px.w / 2) * scale[0],
                     centre[1] - (low[1] + 0.5 - px.h / 2) * scale[1]))
    return lows


def _drawn_points(path, centre, scale):
    """The design points where a picture shown centred at `centre` with `scale` is drawn."""
    px = Pixels(path)
    return [(centre[0] + (x + 0.5 - px.w / 2) * scale[0], centre[1] - (y + 0.5 - px.h / 2) * scale[1])
            for y in range(px.h) for x in range(px.w) if px.at(x, y)[3] > 100]


# Lashes grow out of the lid line they are shown with: (lid picture, centre, scale), then
# the lash pictures shown with it (centre, scale 1), in the room's own units.
LASHES_ON_LIDS = [
    (("makeUp_character_6.png", (365, 577), (1.0, 0.9)),
     [("makeUp_character_7.png", (364, 595))]
     + [(f"Makeup_Eye Lash {t}_{k}.png", (364, 595)) for t in range(1, 7) for k in range(1, 4)]),
    (("HD_Character_5.png", (312.11, 654.31), (1.0, 1.0)), [("HD_Character_7.png", (311.03, 671.17))]),
]
# (The dress-up room's lashes are drawn at 0.3 of this size, a pixel wide: too fine for
# this measure, so they are looked at on the room's review sheet instead.)


def check_lashes_on_lids(pack, faults):
    """Each lash (a stroke of its own) starts on the lid: its lowest point lies on or
    next to the lid line, wherever along the lid it grows."""
    checked = 0
    for (lid, lid_centre, lid_scale), lashes in LASHES_ON_LIDS:
        line = _drawn_points(os.path.join(pack, lid), lid_centre, lid_scale)
        for name, centre in lashes:
            checked += 1
            for x, y in _strokes(os.path.join(pack, name), centre, (1.0, 1.0)):
                near = [(lx, ly) for lx, ly in line if abs(lx - x) < 6]
                if not near or y < min(ly for _, ly in near):
                    continue  # beyond the lid's ends, or a lower lash under the eye
                gap = min(math.hypot(lx - x, ly - y) for lx, ly in near)
                if gap > 1.5:
                    faults.add(f"{name!r}: a lash starts {gap:.1f} units from the lid of {lid!r} "
                               f"(at ({x:.0f}, {y:.0f})), floating")
                    break
    return checked


# The hub's rooms, behind the building's windows (building units, y up): each room's
# picture at the place the hub puts it, and the window it shows through.
HUB_ROOMS = {"LS_spa_0.png": ((235, 674), "spa"), "LS_makeup_0.png": ((512, 666), "makeup"),
             "LS_hairDey_0.png": ((237, 484), "hairDey"), "LS_hairSalon_0.png": ((537, 484), "hairSalon"),
             "LS_dressup_0.png": ((526, 317), "dressup"), "LS_reception_0.png": ((286, 140), "reception")}


def check_hub_windows(pack, faults):
    """A room of the hub shows in its own window only, and the dress swinging in the
    dress-up room hangs whole inside it."""
    from packgen import art_screens as S
    checked = 0
    for name, (centre, own) in HUB_ROOMS.items():
        checked += 1
        for point in _drawn_points(os.path.join(pack, name), centre, (1.0, 1.0))[::7]:
            other = [k for k, (x0, y0, x1, y1) in S.WINDOWS.items()
                     if k != own and x0 <= point[0] <= x1 and y0 <= point[1] <= y1]
            if other:
                faults.add(f"{name!r} shows in the {other[0]} window at ({point[0]:.0f}, {point[1]:.0f})")
                break
    checked += 1
    w, h = png_size(os.path.join(pack, "LS_dressup_2.png"))
    # Anchor (0.5, 0.9) at (551, 302): the picture's centre stands 0.4 h lower.
    low = min(y for _, y in _drawn_points(os.path.join(pack, "LS_dressup_2.png"), (551, 302 - 0.4 * h), (1.0, 1.0)))
    if low < S.WINDOWS["dressup"][1]:
        faults.add(f"LS_dressup_2.png hangs {S.WINDOWS['dressup'][1] - low:.0f} units below its window")
    return checked


def check_hair_salon_arrows(pack, faults):
    """The hair-salon page arrows stand clear of the outer bottles' tiles and backdrops
    (bottles at 93 + 115 j and shown at 0.75, with their tiles in the cap picture;
    backdrops at 0.7)."""
    def span(pictures):
        xs = [x for name, centre, scale in pictures
              for x, _ in _drawn_points(os.path.join(pack, name), centre, (scale, scale))]
        return min(xs), max(xs)

    def bottle(x):
        return [("Hairsalon_Toll13.png", (x, 120), 0.7), ("hairsalon_colourbottlecap.png", (x, 120), 0.75)]
    _, left = span([("hairsalon_Left_Arrow.png", (30, 100), 1.0)])
    first, _ = span(bottle(93))
    _, last = span(bottle(93 + 115 * 5))
    right, _ = span([("hairsalon_Right_Arrow.png", (736, 100), 1.0)])
    if left >= first or last >= right:
        faults.add(f"hair-salon page arrows and bottle tiles overlap ({left:.0f} / {first:.0f}, {last:.0f} / {right:.0f})")
    return 1


# The hair-salon panel's icons: picture, home, anchor, and how far the room lifts it
# when it is picked (a fifth of its height when it moves the anchor, else 35). The
# picked icon's backdrop is hidden, so each icon carries its own tile.
HAIR_ICONS = [("hairsalon_panel_shampoo.png", (133, 156), (0.5, 0.5), "anchor"),
              ("hairsalon_panel_towel.png", (400, 80), (0.5, 0.5), "anchor"),
              ("hairsalon_panel_shower.png", (683, 200), (0.7, 0.85), 35),
              ("hairsalon_panel_hairgrow.png", (130, 170), (0.5, 0.5), "anchor"),
              ("hairsalon_panel_comb.png", (370, 115), (0.5, 0.5), 35),
              ("hairsalon_panelHairDryer.png", (600, 100), (0.5, 0.5), 35),
              ("hairsalon_panel_scissor.png", (170, 120), (0.5, 0.5), 35),
              ("hairsalon_panel_rimmer.png", (390, 130), (0.5, 0.5), "anchor"),
              ("hairsalon_panel_hairtatner.png", (175, 100), (0.5, 0.5), 35),
              ("hairsalon_panel_haircurler.png", (417, 135), (0.5, 0.5), "anchor"),
              ("hairsalon_panelhairollcurler.png", (627, 135), (0.5, 0.5), 35),
              ("hairsalon_panel_lezar.png", (600, 120), (0.5, 0.5), 35)]


def _solid_share(pixel_sets, w, h):
    """Of the box round what is drawn (alpha over 100) in pictures laid on each other,
    the share that is solid (alpha over 200), and the box's size."""
    drawn = [(x, y) for y in range(h) for x in range(w) if max(p.at(x, y)[3] for p in pixel_sets) > 100]
    if not drawn:
        return 0.0, (0, 0)
    x0, x1 = min(x for x, _ in drawn), max(x for x, _ in drawn)
    y0, y1 = min(y for _, y in drawn), max(y for _, y in drawn)
    solid = sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
                if max(p.at(x, y)[3] for p in pixel_sets) > 200)
    return solid / ((x1 - x0 + 1) * (y1 - y0 + 1)), (x1 - x0 + 1, y1 - y0 + 1)


def check_hair_salon_panel(pack, faults):
    """Every hair-salon icon and bottle stands on its own tile, one size for the tools,
    and stays under the panel's top edge resting and when picked (lifted, turned 10
    degrees either way about its anchor)."""
    _, high = _lowest_drawn(os.path.join(pack, "Hairsalon_Panel.png"), (384, 70), 1.0)
    edge = max(high.values())
    items = [(n, home, a, lift, [Pixels(os.path.join(pack, n))], 1.0) for n, home, a, lift in HAIR_ICONS]
    bottle = [Pixels(os.path.join(pack, n)) for n in ("hairsalon_colourbottle.png", "hairsalon_colourbottlecap.png")]
    items.append(("hairsalon_colourbottle.png", (93, 120), (0.5, 0.5), "anchor", bottle, 0.75))
    sizes = {}
    for name, (hx, hy), (ax, ay), lift, pxs, scale in items:
        w, h = pxs[0].w, pxs[0].h
        share, size = _solid_share(pxs, w, h)
        if share < 0.9:
            faults.add(f"{name!r} stands on no tile of its own (only {share:.0%} of its box is solid)")
        if scale == 1.0:
            sizes[name] = size
        picked_ay = 0.3 if lift == "anchor" else ay
        rise = 35 if lift != "anchor" else 0
        for turn in (-10.0, 0.0, 10.0):
            t = math.radians(turn)
            top = -1e9
            for y in range(h):
                for x in range(w):
                    if max(p.at(x, y)[3] for p in pxs) <= 100:
                        continue
                    # Design offset from the anchor, then turned (clockwise) about it.
                    dx, dy = (x + 0.5 - ax * w) * scale, ((1 - picked_ay) * h - y - 0.5) * scale
                    top = max(top, hy + rise - dx * math.sin(t) + dy * math.cos(t))
            if top > edge + 1:
                faults.add(f"{name!r} picked and turned {turn:+.0f} degrees stands {top - edge:.0f} units "
                           "over the panel's top edge")
    widths = sorted(max(sz) for sz in sizes.values())
    if widths and widths[-1] - widths[0] > 4:
        faults.add(f"the hair-salon tools' tiles differ in size ({widths[0]} to {widths[-1]} pixels)")
    return len(items)


# The make-up room draws a held tool at the finger + (-10, 40) and paints at the finger
# + its brush offset (character units, shown at 0.8 tall): relative to the picture's
# centre, the eyebrow pencils and the lipsticks paint 56 units above it.
PAINT_TIPS = ([(f"EyeBrow_Pattern_1_{k}.png", (0.0, 56.0)) for k in range(1, 5)]
              + [(f"MakeUp_PanelLipestick_{k}.png", (0.0, 56.0)) for k in range(1, 11)])


def check_paint_tips(pack, faults):
    """A held pencil or lipstick has its tip where the room paints, and is whole."""
    for name, (px, py) in PAINT_TIPS:
        pts = _drawn_points(os.path.join(pack, name), (0.0, 0.0), (1.0, 1.0))
        w, h = png_size(os.path.join(pack, name))
        tx, ty = max(pts, key=lambda p: p[1])
        if abs(ty - py) > 8 or abs(tx - px) > 12:
            faults.add(f"{name!r}: its tip is at ({tx:.0f}, {ty:.0f}) from its centre, "
                       f"it paints at ({px:.0f}, {py:.0f})")
        if min(y for _, y in pts) < -h / 2 + 1:
            faults.add(f"{name!r} is cut off at its bottom edge")
    return len(PAINT_TIPS)


def _flight(d, t):
    """Where a particle of definition d is after t seconds (mean angle and speed, no
    variance), relative to the emitter, y up."""
    a = math.radians(d["angle"])
    return (d["speed"] * math.cos(a) * t + 0.5 * d["gravityx"] * t * t,
            d["speed"] * math.sin(a) * t + 0.5 * d["gravityy"] * t * t)


# Tool-bar pictures and the design heights the rooms show them at (their icon tables,
# applicators beside their palettes): none may stand over its bar's rim. The spa's rim
# is at design height 158; the make-up bar's is wherever its own picture's top edge is
# (shown centred at height 78), since its held pencils and lipsticks must reach their
# paint tips and stay inside it.
SPA_RIM = 158
SPA_BAR_PICTURES = [("spa_soap_2.png", 85), ("spa_sower.png", 85), ("spa_towel.png", 85),
                    ("Cream-_penal.png", 85), ("Cuke Plate_Penal.png", 85), ("Pimple-Remover_Penal.png", 120),
                    ("Trace-Lostion_penal.png", 120), ("EyemaskPlate.png", 85), ("Lazer_penal.png", 85),
                    ("Box_Penal.png", 125), ("Spray-Bottle_Penal.png", 140), ("Steamer_Penal.png", 140),
                    ("Dot_Cleaner_Tube_Penal.png", 140), ("Powder_Penal.png", 75),
                    ("Spa_Cream-Applier_penal.png", 115), ("Spa_Trace-Remover_Penal.png", 115),
                    ("Spa_NOseObject.png", 105), ("Spa_Tube-Appllier_Penal.png", 90), ("Spa_Applier_Penal.png", 105)]
MAKEUP_BAR = ("MakeupView_Penal.png", 78)
# Every page of the make-up bar (TOOLBAR), with the pictures the room swaps in on its
# buttons (brushes and lash colours follow the chosen shape and lash type) and the
# applicators and sponges beside their palettes.
MAKEUP_BAR_PICTURES = ([(n, y) for tools in TOOLBAR.values() for n, _x, y in tools]
                       + [("MakeUp_Bottomtoolextra_1.png", 114)]
                       + [(f"EyeBrow_Pattern_{s}_{k}.png", 113) for s in (2, 3) for k in range(1, 5)]
                       + [(f"Eyelash_Pattern_{t}_{k}.png", 133) for t in (2, 3, 5, 6) for k in range(1, 4)]
                       + [(f"MakeUp_Bottomtoolextra_{n + 1}.png", 108 if n <= 5 else 93) for n in range(1, 11)]
                       + [(f"MakeUp_blushuse_{n}.png", 75) for n in range(1, 11)])


def _picture_top(pack, name, y):
    _, high = _lowest_drawn(os.path.join(pack, name), (0, y), 1.0)
    return max(high.values(), default=0)


def check_bar_pictures(pack, faults):
    makeup_rim = _picture_top(pack, *MAKEUP_BAR)
    bars = [(SPA_RIM, SPA_BAR_PICTURES), (makeup_rim, MAKEUP_BAR_PICTURES)]
    for rim, pictures in bars:
        for name, y in pictures:
            top = _picture_top(pack, name, y)
            if top > rim:
                faults.add(f"{name!r} shown at height {y} stands {top - rim:.0f} units over its tool bar")
    return sum(len(p) for _, p in bars)


def check_fit(pack, names):
    """Pictures and particles fit what the rooms do with them."""
    faults = Faults()
    checked = check_makeup_layout(pack, faults) + check_wardrobe(pack, faults) + check_lashes_on_lids(pack, faults)
    checked += check_bar_pictures(pack, faults)
    checked += check_hub_windows(pack, faults) + check_hair_salon_arrows(pack, faults)
    checked += check_hair_salon_panel(pack, faults)
    checked += check_paint_tips(pack, faults)
    # Dress-up lashes stay under the brows (the default ones at (385, 872), scale 0.3; a
    # captured brow sits 3 higher): they may only graze the brows' thin inner ends.
    brow, _ = _lowest_drawn(os.path.join(pack, "Dressup_DefaultEyeBrow.png"), (385, 872), 0.3)
    for t in range(1, 7):
        for k in range(1, 4):
            checked += 1
            _, lash = _lowest_drawn(os.path.join(pack, f"EyeLashC{t}_{k}.png"), (385, 860), 1.0)
            worst = min((brow[x] - lash[x] for x in lash if x in brow), default=99)
            if worst < -1.5:
                faults.add(f"EyeLashC{t}_{k}.png reaches {-worst:.1f} units into the brows")
    # The hair-salon shower: the room puts the head's anchor (0.7, 0.85) at the finger
    # + (110, 1), the emitter at the finger + (44, 105) and wets the hair about the finger
    # + (-120, 11). The water leaves in front of the head's plate and lands on that hair.
    checked += 1
    head = os.path.join(pack, "hairsalon_moving_shower.png")
    w, h = png_size(head)
    anchor = (110.0, 1.0)
    centre = (anchor[0] + (0.5 - 0.7) * w, anchor[1] + (0.5 - 0.85) * h)
    nozzle, wet = (44.0, 105.0), (-120.0, 11.0)
    ux, uy = wet[0] - nozzle[0], wet[1] - nozzle[1]
    n = math.hypot(ux, uy)
    ux, uy = ux / n, uy / n
    if alpha_at(head, centre, nozzle) > 40:
        faults.add("hairsalon_moving_shower.png covers the spray's start: the water would leave inside the head")
    if alpha_at(head, centre, (nozzle[0] - 12 * ux, nozzle[1] - 12 * uy)) < 200:
        faults.add("hairsalon_moving_shower.png has no head just behind the spray's start")
    with open(os.path.join(pack, "shower_view1_particle.plist"), "rb") as f:
        spray = plistlib.load(f)
    reach = min(math.hypot(x - (wet[0] - nozzle[0]), y - (wet[1] - nozzle[1]))
                for x, y in (_flight(spray, k / 100 * spray["particleLifespan"]) for k in range(101)))
    if reach > 40:
        faults.add(f"the shower's water passes {reach:.0f} units from the hair it wets")
    # The dryer: the room turns its emitter with the blown hair, whose tips point up the
    # strand picture, so the air must go up in the emitter's space.
    checked += 1
    with open(os.path.join(pack, "DrierNew.plist"), "rb") as f:
        air = plistlib.load(f)
    if abs(air["angle"] - 90) > 15:
        faults.add(f"DrierNew.plist blows at {air['angle']} degrees, across the hair (want 90, along it)")
    # The hair-colour brush: the room puts the picture's centre at the finger and paints
    # there, so the bristles end at the centre; the handle runs away from it.
    checked += 1
    px = Pixels(os.path.join(pack, "HD_Brush_2.png"))
    rows = [y for y in range(px.h) if max(px.row_alpha(y)) > 100]
    if not rows:
        faults.add("HD_Brush_2.png is empty")
    else:
        end = rows[-1] if abs(rows[-1] - px.h / 2) < abs(rows[0] - px.h / 2) else rows[0]
        cols = [x for x in range(px.w) if px.at(x, end)[3] > 100]
        if abs(end - px.h / 2) > 4 or not cols or abs((cols[0] + cols[-1]) / 2 - px.w / 2) > 4:
            faults.add(f"HD_Brush_2.png: the bristles end at row {end} (columns {cols[:1]}..{cols[-1:]}), "
                       f"not at the centre ({px.w // 2}, {px.h // 2}) where it paints")
    # Make-up eye shadows show on her skin and end softly: their strongest quarter stands
    # well apart from the skin, and where a shadow meets the bare skin round it, it has
    # faded (the eye openings inside are cut sharp on purpose).
    from packgen import girl as G
    skin = [v * 255 for v in G.SKIN]
    for n in range(1, 11):
        checked += 1
        name = f"Eye Shadow {n}_Use.png"
        px = Pixels(os.path.join(pack, name))
        apart = []
        for y in range(0, px.h, 2):
            for x in range(0, px.w, 2):
                r, g, b, a = px.at(x, y)
                if a:
                    t = a / 255
                    apart.append(math.dist([skin[i] * (1 - t) + (r, g, b)[i] * t for i in range(3)], skin))
        apart.sort()
        strong = apart[-max(1, len(apart) // 4):]
        if sum(strong) / len(strong) < 75:
            faults.add(f"{name!r} is hard to see on her skin ({sum(strong) / len(strong):.0f} apart)")
        # The bare skin round it: clear pixels reached from the picture's border.
        outside = set()
        todo = [(x, y) for x in range(px.w) for y in (0, px.h - 1)] + [(x, y) for y in range(px.h) for x in (0, px.w - 1)]
        while todo:
            x, y = todo.pop()
            if (x, y) in outside or not (0 <= x < px.w and 0 <= y < px.h) or px.at(x, y)[3] > 0:
                continue
            outside.add((x, y))
            todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
        hard = sum(1 for x, y in outside for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))
                   if 0 <= q[0] < px.w and 0 <= q[1] < px.h and px.at(*q)[3] > 100)
        # Inside, away from the eye openings, the shadow changes gently too: no seam.
        near_eye = {(x + i, y + j) for x in range(px.w) for y in range(px.h)
                    if px.at(x, y)[3] == 0 and (x, y) not in outside
                    for i in (-2, -1, 0, 1, 2) for j in (-2, -1, 0, 1, 2)}
        for y in range(px.h - 1):
            for x in range(px.w - 1):
                a = px.at(x, y)[3]
                for q in ((x + 1, y), (x, y + 1)):
                    b = px.at(*q)[3]
                    if a and b and abs(a - b) > 48 and (x, y) not in near_eye and q not in near_eye:
                        hard += 1
        if hard > 3:
            faults.add(f"{name!r} has hard edges ({hard} pixels jump in strength)")
    return faults.finish("fit", checked)


def check_words(pack, names):
    """Spoken clips are told their own words; effects are not spoken."""
    from packgen import sounds
    faults = Faults()
    cases = [("NICE SHAMPOO .mp3", "Nice shampoo!"), ("GOOD 1.mp3", "Good!"),
             ("SO GOOD.mp3 ", "So good!"), ("LOVE THIS 1.mp3", "Love this!"),
             ("I LOOK SO PRETTY NOW .mp3", "I look so pretty now!"),
             ("THAT'S VERY NICE .mp3", "That's very nice!")]
    for name, words in cases:
        if not sounds.is_spoken(name) or sounds.spoken_text(name) != words:
            faults.add(f"{name!r} would say {sounds.spoken_text(name)!r}, want {words!r}")
    for name in ("Tap button.mp3", "main screen.mp3", "hair dryer.mp3", "Spa_Shower.mp3"):
        if sounds.is_spoken(name):
            faults.add(f"{name!r} would be spoken")
    spoken = [n for n in of_kind(names, "sound") if sounds.is_spoken(n)]
    if len(spoken) < 60:
        faults.add(f"only {len(spoken)} clips are treated as speech")
    return faults.finish("words", len(cases) + 4)


def tree_hashes(root):
    out = {}
    for base, _dirs, files in os.walk(root):
        for f in files:
            p = os.path.join(base, f)
            with open(p, "rb") as fh:
                out[os.path.relpath(p, root)] = hashlib.sha256(fh.read()).hexdigest()
    return out


def check_repeatable(pack, names, generator, names_path):
    """A second generation, into a temporary folder, gives the same bytes."""
    faults = Faults()
    with tempfile.TemporaryDirectory() as d:
        again = os.path.join(d, "content")
        subprocess.run([sys.executable, generator, "--names", names_path, "--out", again],
                       check=True)
        a, b = tree_hashes(pack), tree_hashes(again)
    for n in sorted(set(a) | set(b)):
        if a.get(n) != b.get(n):
            faults.add(f"{n!r} differs between two builds")
    return faults.finish("repeatable", len(a))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("check", choices=["names", "png", "plist", "mp3", "fonts", "align", "words",
                                      "hair", "fit", "repeatable"])
    ap.add_argument("--pack", required=True)
    ap.add_argument("--names", required=True)
    ap.add_argument("--generator", default="")
    a = ap.parse_args()
    names = load_names(a.names)
    if not os.path.isdir(a.pack):
        print(f"FAULT: no pack at {a.pack}")
        return 1
    if a.check == "repeatable":
        return check_repeatable(a.pack, names, a.generator, a.names)
    return {"names": check_names, "png": check_png, "plist": check_plist,
            "mp3": check_mp3, "fonts": check_fonts, "align": check_align,
            "words": check_words, "hair": check_hair, "fit": check_fit}[a.check](a.pack, names)


if __name__ == "__main__":
    sys.exit(main())
