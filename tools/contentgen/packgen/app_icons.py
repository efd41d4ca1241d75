"""The icons a tablet shows for the installed web app: the girl's smiling face on a
pink disc over the page's plum, at the sizes browsers and home screens ask for.

A maskable icon is cropped by the launcher to any shape inside its middle 80 %, so
its face sits in that safe circle on a full plum square; the plain ones fill their
square with the disc. Pictures are drawn from scratch each run, so bytes repeat.
"""
import math

import cairo

from packgen import common as K
from packgen import girl

PLUM = (0x3B / 255, 0x1F / 255, 0x3A / 255)  # the page's background colour

# File name, pixel size, maskable.
ICONS = [
    ("icon-192.png", 192, False),
    ("icon-512.png", 512, False),
    ("icon-maskable-192.png", 192, True),
    ("icon-maskable-512.png", 512, True),
    ("apple-touch-icon.png", 180, True),  # iOS rounds the corners itself; no transparency
    ("favicon-32.png", 32, False),
]


def _draw(size, maskable):
    surf = K.surface(size, size)
    c = K.ctx(surf)
    half = size / 2
    if maskable:
        c.rectangle(0, 0, size, size)
        K.rgba(c, PLUM)
        c.fill()
        radius = half * 0.8
    else:
        radius = half * 0.96
    # The disc: pink with a lighter top, a thin gold ring.
    K.ellipse(c, half, half, radius, radius)
    K.vgrad(c, half - radius, half + radius, K.lighter(K.PINK, 0.35), K.HOT_PINK)
    c.fill_preserve()
    c.set_line_width(max(1.0, radius * 0.05))
    K.rgba(c, K.GOLD)
    c.stroke()
    # Her face, hair included, filling most of the disc (face space is about 560 units tall).
    c.save()
    k = radius * 1.42 / 620.0
    girl.place(c, half, half + radius * 0.08, k)
    girl.face(c, eyes="open", mood="happy", hair=0.7)
    c.restore()
    # A sparkle on the hair, as the rooms give every finished look.
    c.save()
    K.star(c, half + radius * 0.52, half - radius * 0.5, radius * 0.16, radius * 0.06, points=4,
           rot=-math.pi / 2)
    K.rgba(c, K.WHITE, 0.95)
    c.fill()
    c.restore()
    return surf


def write_icons(out_dir):
    """Writes every icon into out_dir; returns their file names."""
    import os
    os.makedirs(out_dir, exist_ok=True)
    for name, size, maskable in ICONS:
        K.save_png(_draw(size, maskable), os.path.join(out_dir, name))
    return [name for name, _, _ in ICONS]
