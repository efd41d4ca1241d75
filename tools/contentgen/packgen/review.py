"""Contact sheets per family and composition previews per room, for our own eyes.

A family is every picture whose name matches once its numbers are taken out
("Crown 3_Use.png" and "Crown 10_Use.png" are one family). A room preview places the
pack's pictures at the game's design positions (origin bottom left, y up) over the
room's background, in z order, the way the room builds its scene.
"""
import importlib
import math
import os
import re

import cairo

from packgen import common as K
from packgen import registry


def family_of(name):
    """Groups names by their first two words once numbers are taken out."""
    stem = re.sub(r"\.(png)$", "", name)
    words = [w for w in re.split(r"[ _~-]+", re.sub(r"\d+", " ", stem)) if w]
    return "_".join(words[:2]) or stem


def _load(pack, name):
    return cairo.ImageSurface.create_from_png(os.path.join(pack, name))


def contact_sheet(pack, out, family, names):
    cell, label = 150, 16
    cols = min(len(names), 6)
    rows = (len(names) + cols - 1) // cols
    s = K.surface(cols * cell, rows * (cell + label) + 24)
    c = K.ctx(s)
    c.set_source_rgb(0.93, 0.93, 0.95)
    c.paint()
    # A checkerboard under the pictures shows their transparency.
    c.set_source_rgb(0.84, 0.84, 0.88)
    for y in range(0, rows * (cell + label) + 24, 10):
        for x in range(0, cols * cell, 10):
            if (x // 10 + y // 10) % 2 == 0:
                c.rectangle(x, y, 10, 10)
    c.fill()
    K.text(c, family, cols * cell / 2, 12, 12, (0.1, 0.1, 0.1), bold=True)
    for i, n in enumerate(names):
        img = _load(pack, n)
        w, h = img.get_width(), img.get_height()
        f = min((cell - 10) / w, (cell - 10) / h, 2.0)
        x0 = (i % cols) * cell
        y0 = 24 + (i // cols) * (cell + label)
        c.save()
        c.translate(x0 + (cell - w * f) / 2, y0 + (cell - h * f) / 2)
        c.scale(f, f)
        c.set_source_surface(img, 0, 0)
        c.paint()
        c.restore()
        K.text(c, f"{n} {w}x{h}", x0 + cell / 2, y0 + cell + 7, 9, (0.1, 0.1, 0.1), bold=False)
    s.write_to_png(out)


def compose(pack, out, items, size=(768, 1024), shrink=0.5):
    """Draws items [(z, name, x, y, opts)] in design space; opts: scale, sx, sy, rot,
    anchor, tint, opacity, layer (a (ax, ay, sx, sy) layer transform about its anchor),
    bend (the turns of a picture drawn in bands, as the hair salon draws its locks)."""
    W, H = size
    s = K.surface(int(W * shrink), int(H * shrink))
    c = K.ctx(s)
    c.scale(shrink, shrink)
    c.set_source_rgb(0.2, 0.2, 0.2)
    c.paint()
    order = sorted(enumerate(items), key=lambda t: (t[1][0], t[0]))
    for _i, (z, name, x, y, opts) in order:
        img = _load(pack, name)
        w, h = img.get_width(), img.get_height()
        ax, ay = opts.get("anchor", (0.5, 0.5))
        sx = opts.get("sx", opts.get("scale", 1.0))
        sy = opts.get("sy", opts.get("scale", 1.0))
        c.save()
        lay = opts.get("layer")
        if lay:
            lax, lay_y, lsx, lsy = lay
            px, py = lax * W, H - lay_y * H
            c.translate(px, py)
            c.scale(lsx, lsy)
            c.translate(-px, -py)
        c.translate(x, H - y)
        c.rotate(math.radians(opts.get("rot", 0.0)))
        c.scale(sx, sy)
        c.translate(-ax * w, -(1 - ay) * h)
        tint = opts.get("tint")
        if tint:
            # Multiply tint, as the renderer does: draw, then multiply by the colour inside its alpha.
            tmp = K.surface(w, h)
            tc = cairo.Context(tmp)
            tc.set_source_surface(img, 0, 0)
            tc.paint()
            tc.set_operator(cairo.OPERATOR_MULTIPLY)
            tc.set_source_rgb(tint[0] / 255, tint[1] / 255, tint[2] / 255)
            tc.mask_surface(img, 0, 0)
            img = tmp
        bend = opts.get("bend")
        if bend:
            _bent(c, img, w, h, ax, ay, sx, sy, bend)
        else:
            c.set_source_surface(img, 0, 0)
            c.paint_with_alpha(opts.get("opacity", 255) / 255.0)
        c.restore()
    s.write_to_png(out)


def _bent(c, img, w, h, ax, ay, sx, sy, turns):
    """A picture drawn in len(turns) bands of rows from its bottom up, band k turned
    turns[k] degrees about where the band before it ends (a bending hair lock)."""
    n = len(turns)
    band = h / n
    # Back in the unscaled frame at the anchor: the root.
    c.translate(ax * w, (1 - ay) * h)
    c.scale(1 / sx, 1 / sy)
    jx, jy = 0.0, ay * h * sy
    for k, t in enumerate(turns):
        c.save()
        c.translate(jx, jy)
        c.rotate(math.radians(t))
        c.scale(sx, sy)
        top = h - band * (k + 1)
        back = 0 if k == 0 else 3
        c.rectangle(-w / 2, -(band + back), w, band + back)
        c.clip()
        c.set_source_surface(img, -w / 2, -h + (k * band))
        c.paint()
        c.restore()
        r = math.radians(t)
        jx += band * sy * math.sin(r)
        jy -= band * sy * math.cos(r)


def jobs(pack, review):
    fams = {}
    for n in sorted(os.listdir(pack)):
        if n.endswith(".png"):
            fams.setdefault(family_of(n), []).append(n)
    out = []
    for fam, names in sorted(fams.items()):
        names.sort(key=lambda n: [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", n)])
        fname = "sheet_" + re.sub(r"[^A-Za-z0-9_-]+", "_", fam) + ".png"
        out.append({"name": fname, "kind": "review", "path": os.path.join(review, fname),
                    "fn": _sheet_job, "args": (pack, fam, names)})
    for modname in registry.ART_MODULES:
        try:
            mod = importlib.import_module(modname)
        except ModuleNotFoundError:
            continue
        for room, items in getattr(mod, "previews", lambda: {})().items():
            fname = f"room_{room}.png"
            out.append({"name": fname, "kind": "review", "path": os.path.join(review, fname),
                        "fn": _room_job, "args": (pack, items)})
    return out


def _sheet_job(path, pack, fam, names):
    contact_sheet(pack, path, fam, names)


def _room_job(path, pack, items):
    compose(pack, path, items)
