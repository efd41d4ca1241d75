"""Checks what a player sees first on every screen that shows the girl (the pictures
first_shots.txt takes):

- her hair is one colour everywhere she wears her own hair: the median colour of a few
  patches known to lie on her hair, per screen, within a small colour distance of the
  hair salon's (whose starting tint over its locks decides her colour);
- the hair salon, which hangs from the top at 85 % height, leaves no black band in the
  strip under it.

    check_looks.py SHOTS_DIR
"""
import math
import struct
import sys
import zlib

# Patches on her hair in each screen's first shot: (left, top, right, bottom), pixels
# from the top left of the 768 x 1024 shot, on both sides of her face.
HAIR_PATCHES = {
    "hairsalon": [(318, 188, 358, 218), (412, 188, 452, 218)],
    "title": [(190, 640, 212, 720), (550, 640, 570, 720)],
    "spa": [(172, 455, 190, 495), (588, 455, 604, 495)],
    "makeup": [(155, 620, 185, 700), (525, 620, 555, 700)],
    "dressup": [(302, 245, 314, 290), (457, 245, 469, 290)],
    "haircolour": [(80, 300, 120, 420), (640, 300, 680, 420)],
}
REFERENCE = "hairsalon"
# CIE76 distance in Lab: about 2 is just noticeable side by side; the same hair drawn
# with different shading stays well within this, another colour of hair does not.
MOST_HAIR_DISTANCE = 14.0
# The strip under the squeezed salon: rows below 85 % of the height, from the top.
BAND_TOP = 1024 - int(1024 * 0.15) + 2
MOST_BLACK_SHARE = 0.02


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB(A) shots are read")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def lab(rgb):
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089

    def f(t):
        return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def median_colour(rows, boxes):
    pixels = [rows[y][x] for (x0, y0, x1, y1) in boxes for y in range(y0, y1) for x in range(x0, x1)]
    return tuple(sorted(p[i] for p in pixels)[len(pixels) // 2] for i in range(3))


def main():
    shots = sys.argv[1]
    faults = []
    colours = {}
    for screen, boxes in HAIR_PATCHES.items():
        _, _, rows = read_png(f"{shots}/{screen}.png")
        colours[screen] = median_colour(rows, boxes)
        if screen == "hairsalon":
            black = sum(1 for row in rows[BAND_TOP:] for p in row if max(p) < 24)
            total = sum(len(row) for row in rows[BAND_TOP:])
            if black > total * MOST_BLACK_SHARE:
                faults.append(f"hairsalon: {100.0 * black / total:.0f} % of the strip under the "
                              "squeezed room is black")
    ref = lab(colours[REFERENCE])
    for screen, rgb in colours.items():
        d = math.dist(lab(rgb), ref)
        print(f"{screen}: hair #{rgb[0]:02X}{rgb[1]:02X}{rgb[2]:02X}, {d:.1f} from the hair salon's")
        if d > MOST_HAIR_DISTANCE:
            faults.append(f"{screen}: her hair is #{rgb[0]:02X}{rgb[1]:02X}{rgb[2]:02X}, "
                          f"{d:.1f} from the hair salon's #{colours[REFERENCE][0]:02X}"
                          f"{colours[REFERENCE][1]:02X}{colours[REFERENCE][2]:02X} (at most {MOST_HAIR_DISTANCE})")
    for f in faults:
        print("FAULT:", f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
