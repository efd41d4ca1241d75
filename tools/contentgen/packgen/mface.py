"""Make-up and accessory drawers shared by the make-up, hair-colour and dress-up rooms.

All drawers paint in the girl's face space (see girl.py) so one lens, lash, brow or
lipstick means the same thing in every room; the rooms only choose where the face
space lands and how big it is.
"""
import math

import cairo

from packgen import common as K
from packgen import girl as G
from packgen import things as T

LENS = [(0.25, 0.55, 0.95), (0.25, 0.72, 0.35), (0.58, 0.32, 0.85), (0.62, 0.45, 0.22),
        (0.55, 0.6, 0.68), (0.95, 0.45, 0.7), (0.95, 0.65, 0.15), (0.1, 0.7, 0.7),
        (0.6, 0.18, 0.15), (0.35, 0.15, 0.6)]
LINER = [((0.1, 0.08, 0.1), 0), ((0.1, 0.08, 0.1), 1), ((0.4, 0.22, 0.12), 0), ((0.1, 0.15, 0.45), 1),
         ((0.5, 0.2, 0.65), 1), ((0.0, 0.5, 0.5), 0), ((0.85, 0.65, 0.15), 1), ((0.1, 0.08, 0.1), 2),
         ((0.9, 0.3, 0.55), 1), ((0.65, 0.68, 0.75), 2)]
LASH_COL = [(0.08, 0.06, 0.08), (0.38, 0.2, 0.1), (0.35, 0.15, 0.6)]
# Brow pencils in soft browns (her own shade, light, deep, auburn): a child's brows are never black.
BROW_COL = [(0.42, 0.27, 0.17), (0.62, 0.44, 0.28), (0.27, 0.17, 0.12), (0.6, 0.3, 0.18)]
# Eye shadows: each clearly apart from her skin (gold, coral, silver and plum are
# deeper than their pale cousins would be, which vanish on it).
SHADOW = [(1.0, 0.36, 0.66), (0.64, 0.45, 0.95), (0.45, 0.65, 1.0), (0.3, 0.8, 0.8), (0.5, 0.85, 0.45),
          (0.92, 0.62, 0.05), (1.0, 0.42, 0.32), (0.55, 0.3, 0.75), (0.52, 0.56, 0.7), (0.62, 0.24, 0.34)]
BLUSH = [(1.0, 0.5, 0.65), (1.0, 0.68, 0.55), (1.0, 0.48, 0.42), (0.92, 0.42, 0.55), (0.75, 0.25, 0.45),
         (1.0, 0.62, 0.4), (0.8, 0.6, 0.95), (0.95, 0.25, 0.3), (0.8, 0.55, 0.42), (0.9, 0.2, 0.65)]
LIPS = [(1.0, 0.45, 0.65), (0.88, 0.1, 0.2), (1.0, 0.45, 0.38), (0.65, 0.12, 0.35), (0.85, 0.6, 0.55),
        (1.0, 0.6, 0.5), (0.55, 0.22, 0.6), (1.0, 0.2, 0.58), (0.75, 0.05, 0.15), (0.72, 0.45, 0.58)]
HAIR_COL = [(0.55, 0.3, 0.16), (0.96, 0.8, 0.45), (0.15, 0.1, 0.08), (0.85, 0.35, 0.15), (0.95, 0.55, 0.75),
            (0.45, 0.25, 0.12), (0.98, 0.88, 0.6), (0.6, 0.45, 0.9), (0.3, 0.16, 0.1), (0.9, 0.7, 0.35)]
GEMS = [K.HOT_PINK, (0.3, 0.6, 1.0), (0.3, 0.85, 0.5), (0.75, 0.4, 1.0), (1.0, 0.3, 0.3),
        (0.2, 0.85, 0.9), (1.0, 0.65, 0.2), K.WHITE, (0.95, 0.4, 0.7), (0.5, 0.3, 0.9)]


def eye_centres():
    return (G.EYE_L, G.EYE_R)


def iris(c, n=0, centre=(0.0, 0.0)):
    """One iris with its pupil and shine; n = 0 is her own eye colour, 1..10 a lens."""
    col = G.IRIS if n == 0 else LENS[n - 1]

    def pattern(c, cx, cy):
        # Lenses carry a pattern, so the choice shows even from far away.
        c.set_line_width(2.5)
        K.rgba(c, K.lighter(col, 0.6), 0.8)
        for i in range(12):
            a = i * math.pi / 6
            c.move_to(cx + 16 * math.cos(a), cy + 16 * math.sin(a))
            c.line_to(cx + 26 * math.cos(a), cy + 26 * math.sin(a))
        c.stroke()
        if n == 10:
            K.star(c, cx, cy, 14, 6)
            K.rgba(c, K.GOLD)
            c.fill()
    G.iris(c, col, centre, pattern if n else None)


def base_face(c, lips=False, brows=False):
    """Skin, ears, cheeks, nose and the eye whites (lids and irises are separate)."""
    G.ears(c)
    G.skin(c)
    G.nose(c)
    G.eye_whites(c)
    if lips:
        G.lips(c, "normal")
    if brows:
        G.brows(c)


_upper_lid = G.upper_lid
_lower_lid = G.lower_lid


def _lid_y(pts, x):
    """Height of a lid line (Bezier points) above x, so lashes grow out of it."""
    def at(t, i):
        return ((1 - t) ** 3 * pts[0][i] + 3 * (1 - t) ** 2 * t * pts[1][i]
                + 3 * (1 - t) * t * t * pts[2][i] + t ** 3 * pts[3][i])
    t = min((k / 200 for k in range(201)), key=lambda t: abs(at(t, 0) - x))
    return at(t, 1)


def lidded_eye(c, ex, ey, with_iris=False):
    """One eye for a button that shows lashes: its white and its upper lid line, which
    the lashes grow from; optionally her iris inside."""
    p0, p1, p2, p3 = _upper_lid(ex, ey)
    c.move_to(*p0)
    c.curve_to(*p1, *p2, *p3)
    c.curve_to(ex + G.EYE_RX * 0.6, ey - G.EYE_RY - 2, ex - G.EYE_RX * 0.6, ey - G.EYE_RY - 2, *p0)
    c.close_path()
    K.rgba(c, K.WHITE)
    if with_iris:
        c.save()
        c.fill_preserve()
        c.clip()
        iris(c, 0, (ex, ey - 2))
        c.restore()
    else:
        c.fill()
    c.set_line_width(6.0)
    K.rgba(c, G.LID)
    c.move_to(*p0)
    c.curve_to(*p1, *p2, *p3)
    c.stroke()


def thumb_face(c):
    """Her face as a hair-style thumbnail shows it, a few pixels across: smiling
    closed-mouth, dark eyes with a shine, rosy cheeks, so the styles are worn by her
    rather than by a blank head."""
    G.cheeks(c, 0.5)
    for ex, ey in (G.EYE_L, G.EYE_R):
        K.ellipse(c, ex, ey - 4, 20, 25)
        K.rgba(c, (0.28, 0.16, 0.32))
        c.fill()
        K.ellipse(c, ex - 6, ey + 6, 7, 7)
        K.rgba(c, K.WHITE)
        c.fill()
    x, y = G.LIPS
    c.set_line_width(9)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    K.rgba(c, K.darker(G.LIP, 0.75))
    c.move_to(x - 38, y + 10)
    c.curve_to(x - 18, y - 16, x + 18, y - 16, x + 38, y + 10)
    c.stroke()
    c.set_line_cap(cairo.LINE_CAP_BUTT)


def eye_outline(c, col=G.LID, width=6.0, lower=True):
    """The bare lid lines around both eyes (without the lower ones where the picture
    draws her smiling lower lids instead)."""
    for s in (-1, 1):
        ex, ey = G.EYE_L if s < 0 else G.EYE_R
        c.set_line_width(width)
        K.rgba(c, col)
        p0, p1, p2, p3 = _upper_lid(ex, ey)
        c.move_to(*p0)
        c.curve_to(*p1, *p2, *p3)
        c.stroke()
        if not lower:
            continue
        c.set_line_width(width * 0.4)
        K.rgba(c, col, 0.6)
        p0, p1, p2, p3 = _lower_lid(ex, ey)
        c.move_to(*p0)
        c.curve_to(*p1, *p2, *p3)
        c.stroke()


def lashes(c, kind=0, col=G.LID, reach=None):
    """Upper lashes: kind 0 bare, 1..6 the lash types (longer, curlier, fuller). With
    `reach` (face units) they climb at most about that far above the lid, fanning out
    sideways to keep their length: a room whose brows sit close above the eyes asks."""
    n, length, curl, lower = {0: (3, 14, 0.2, False), 1: (5, 16, 0.3, False), 2: (6, 24, 0.35, False),
                              3: (7, 20, 0.8, False), 4: (8, 28, 0.5, True), 5: (9, 22, 0.6, True),
                              6: (11, 26, 0.9, True)}[kind]
    # The tallest lash climbs about 1.2 lengths (and a curl's hook a little more).
    rise = 1.0 if reach is None else min(1.0, reach / (length * (1.2 + curl * 0.4)))
    for s in (-1, 1):
        ex, ey = G.EYE_L if s < 0 else G.EYE_R
        o = -s
        c.set_line_width(3.2 if kind else 4.0)
        K.rgba(c, col)
        for i in range(n):
            t = i / max(1, n - 1)
            a = math.pi * (0.15 + 0.7 * t)
            bx = ex - math.cos(a) * G.EYE_RX * o
            # Rooted on the lid line itself, not floating above it.
            by = _lid_y(_upper_lid(ex, ey), bx) + 1
            if kind == 0 and t > 0.5:
                continue  # bare lids keep only the few lashes at the outer corner
            ln = length * (0.6 + 0.6 * t)
            dx, dy = -math.cos(a) * o * (0.5 + (1.0 - rise)), (math.sin(a) + 0.4) * rise
            c.move_to(bx, by)
            c.curve_to(bx + dx * ln * 0.5, by + dy * ln * 0.5,
                       bx + dx * ln + o * -curl * 6, by + dy * ln,
                       bx + dx * ln * 1.1 - o * curl * 10, by + dy * ln * 0.8)
        c.stroke()
        if lower:
            c.set_line_width(2.2)
            for i in range(4):
                a = math.pi * (1.25 + 0.15 * i)
                bx = ex + math.cos(a) * G.EYE_RX * 0.8
                by = _lid_y(_lower_lid(ex, ey), bx)
                c.move_to(bx, by)
                c.line_to(bx - o * 2, by - 9)
            c.stroke()


def liner(c, n):
    """Eye liner n: colour and wing style from the liner table."""
    col, wing = LINER[n - 1]
    for s in (-1, 1):
        ex, ey = G.EYE_L if s < 0 else G.EYE_R
        o = -s
        c.set_line_width(7 if wing != 2 else 5)
        K.rgba(c, col)
        c.move_to(ex + o * G.EYE_RX + -o * 2 * G.EYE_RX, ey + 6)
        c.move_to(ex - o * G.EYE_RX, ey + 8)
        c.curve_to(ex - o * G.EYE_RX * 0.5, ey + G.EYE_RY + 12, ex + o * G.EYE_RX * 0.5,
                   ey + G.EYE_RY + 12, ex + o * (G.EYE_RX + 4), ey + 8)
        if wing:
            c.line_to(ex + o * (G.EYE_RX + 22), ey + 22)
        c.stroke()
        if wing == 2:
            c.set_line_width(3)
            c.move_to(ex + o * (G.EYE_RX - 2), ey - 6)
            c.line_to(ex + o * (G.EYE_RX + 18), ey + 4)
            c.stroke()
        if n == 7 or n == 10:
            for i in range(5):
                K.ellipse(c, ex + o * (i * 12 - 20), ey + G.EYE_RY + 12 - abs(i - 2) * 3, 2.5, 2.5)
                K.rgba(c, K.WHITE, 0.9)
                c.fill()


def _brow_line(shape, s):
    """Centre line of a pencil brow (four Bezier points, nose end first) and its width
    at the nose end, the arch and the outer end."""
    ex = G.EYE_L[0] if s < 0 else G.EYE_R[0]
    y0 = G.BROW_Y
    # A high, round arch whose two ends sit at about one height: the nose end starts
    # low on the bone and rises at once, so it reads as a soft, happy brow instead of
    # a line sloping down to the nose (which reads as cross). The make-up room's first
    # brow dots lie along that rising nose end.
    arch = {1: 14, 2: 19, 3: 16}[shape]
    thick = {1: 8.5, 2: 7.5, 3: 9.5}[shape]
    inner = (ex - s * 52, y0 - 14)
    outer = (ex + s * 44, y0 - 8)
    pts = (inner, (inner[0] + s * 40, inner[1] + 28), (outer[0] - s * 30, y0 + arch), outer)
    return pts, (thick * 1.15, thick, thick * 0.35)


def brow_path(c, shape, s):
    pts, (w0, wm, w1) = _brow_line(shape, s)
    G.ribbon(c, pts, w0, w1, wm)


def brow_head(c, s):
    """The nose end of a brow, a little fuller where the pencil starts."""
    pts, (w0, _, _) = _brow_line(2, s)
    (x0, y0), (x1, y1) = pts[0], pts[1]
    c.save()
    c.translate(x0 + (x1 - x0) * 0.12, y0 + (y1 - y0) * 0.12)
    c.rotate(math.atan2(y1 - y0, x1 - x0))
    K.ellipse(c, 0, 0, w0 * 0.9, w0 * 0.62)
    c.restore()


def brows(c, shape=3, col=G.BROW, alpha=1.0):
    # Drawn as one group so the head and the stroke don't darken where they overlap.
    c.push_group()
    for s in (-1, 1):
        K.rgba(c, col)
        brow_path(c, shape, s)
        c.fill()
        brow_head(c, s)
        c.fill()
    c.pop_group_to_source()
    c.paint_with_alpha(alpha)


def brow_skin(c, shape):
    """The bare skin where brows of a shape go (the canvas's starting picture there)."""
    for s in (-1, 1):
        ex = G.EYE_L[0] if s < 0 else G.EYE_R[0]
        K.ellipse(c, ex, G.BROW_Y + 4, 62, 24)
        c.save()
        g = cairo.RadialGradient(ex, G.BROW_Y + 4, 10, ex, G.BROW_Y + 4, 60)
        g.add_color_stop_rgba(0, *G.SKIN, 1.0)
        g.add_color_stop_rgba(0.8, *G.SKIN, 1.0)
        g.add_color_stop_rgba(1, *G.SKIN, 0.0)
        c.set_source(g)
        c.fill()
        c.restore()
        # And the brow's head, which starts lower and nearer the nose than the wash.
        c.save()
        c.translate(ex - s * 45, G.BROW_Y - 10)
        c.rotate(s * 0.45)
        K.ellipse(c, 0, 0, 18, 8)
        K.rgba(c, G.SKIN)
        c.fill()
        c.restore()


def lid_area(c):
    """The eyelid area eye shadow covers, without the eye openings."""
    for s in (-1, 1):
        ex, ey = G.EYE_L if s < 0 else G.EYE_R
        K.ellipse(c, ex + s * 6, ey + 18, G.EYE_RX + 26, G.EYE_RY + 18)


def shadow(c, col, alpha=0.85):
    """Eye shadow on both lids: densest along the lash line, fading softly to nothing
    at the edge of the lid area, so no edge shows."""
    for s in (-1, 1):
        ex, ey = G.EYE_L if s < 0 else G.EYE_R
        c.save()
        # The lid area's ellipse as a unit circle: the wash ends exactly at its rim.
        c.translate(ex + s * 6, ey + 18)
        c.scale(G.EYE_RX + 26, G.EYE_RY + 18)
        g = cairo.RadialGradient(0, -0.2, 0, 0, -0.05, 1.0)
        g.add_color_stop_rgba(0, *col, alpha)
        g.add_color_stop_rgba(0.5, *col, alpha)
        g.add_color_stop_rgba(0.8, *col, alpha * 0.45)
        g.add_color_stop_rgba(1, *col, 0.0)
        c.set_source(g)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.fill()
        c.restore()
    _punch_eyes(c)


def lid_skin(c):
    c.save()
    lid_area(c)
    K.rgba(c, G.SKIN)
    c.fill()
    c.restore()
    _punch_eyes(c)


def _punch_eyes(c):
    G.punch_eyes(c, grow=1.0)


# Blush sits low on the cheeks, level with the top of the mouth, where the make-up
# room's blush area (417 to 529 in its layer) and its coverage dots are.
BLUSH_Y = -100.0


def cheeks(c, col, alpha=0.7, y=BLUSH_Y):
    G.cheeks(c, alpha, col, y, r=58, tall=0.9)


def cheek_skin(c, y=BLUSH_Y):
    for s in (-1, 1):
        g = cairo.RadialGradient(s * 112, y, 10, s * 112, y, 64)
        g.add_color_stop_rgba(0, *G.SKIN, 1.0)
        g.add_color_stop_rgba(0.75, *G.SKIN, 1.0)
        g.add_color_stop_rgba(1, *G.SKIN, 0.0)
        c.set_source(g)
        K.ellipse(c, s * 112, y, 66, 58)
        c.fill()


def lips(c, col=G.LIP, bare=False):
    if bare:
        G.lips(c, "normal", col=(0.93, 0.55, 0.58))
    else:
        G.lips(c, "normal", col=col)


def hair(c, style, part="all"):
    """Hair style `style` (0 = her own), part 'back', 'front' or 'all'.

    The face area stays clear so the hair sits over the face parts without hiding them.
    """
    col = HAIR_COL[(style - 1) % 10] if style else G.HAIR
    hl, dk = K.lighter(col, 0.3), K.darker(col, 0.7)
    length = {0: 1.0, 1: 1.5, 2: 0.7, 3: 0.8, 4: 0.5, 5: 1.4, 6: 0.6, 7: 1.3, 8: 1.1, 9: 0.35, 10: 1.6}[style]
    if part in ("back", "all"):
        G.hair_back(c, col, length, dip=30 if style not in (5, 10) else 50)
        if style in (5, 10):
            c.set_line_width(6)
            K.rgba(c, hl, 0.6)
            for sgn in (-1, 1):
                for k in range(3):
                    x = sgn * (150 + k * 20)
                    c.move_to(x, 0)
                    for j in range(6):
                        c.curve_to(x + sgn * 20, -40 * j - 20, x - sgn * 20, -40 * j - 30, x, -40 * j - 40)
            c.stroke()
    if part in ("front", "all"):
        G.hair_front(c, col, fringe=style != 9)
        # Style extras: ponytail, pigtails, bun, braids, flower.
        if style == 2:
            K.ellipse(c, 160, 240, 40, 70)
            K.fill_outline(c, col, 4, dk)
        if style == 3:
            for sgn in (-1, 1):
                K.ellipse(c, sgn * 220, 120, 42, 90)
                K.fill_outline(c, col, 4, dk)
                K.ellipse(c, sgn * 196, 200, 14, 14)
                K.fill_outline(c, K.HOT_PINK, 3)
        if style == 6:
            K.ellipse(c, 0, 300, 80, 48)
            K.fill_outline(c, col, 4, dk)
        if style == 7:
            for sgn in (-1, 1):
                for j in range(6):
                    K.ellipse(c, sgn * 190, -20 - j * 45, 26, 26)
                    K.fill_outline(c, col, 3, dk)
        if style in (8, 10):
            for k in range(5):
                a = k * 2 * math.pi / 5
                K.ellipse(c, -130 + 16 * math.cos(a), 230 + 16 * math.sin(a), 12, 12)
                K.rgba(c, K.HOT_PINK)
                c.fill()
            K.ellipse(c, -130, 230, 8, 8)
            K.rgba(c, K.GOLD)
            c.fill()


def crown(c, n):
    """A tiara or crown; n picks metal, height and gems. Centred at its base."""
    metal = K.GOLD if n % 3 != 0 else (0.82, 0.85, 0.92)
    h = 50 + (n % 4) * 12
    pts = 5 if n % 2 else 3
    w = 170
    c.move_to(-w / 2, 0)
    for i in range(pts * 2 + 1):
        x = -w / 2 + i * w / (pts * 2)
        y = -h if i % 2 == 1 else -h * 0.35
        if n in (2, 7) and i % 2 == 1:
            c.curve_to(x - 10, y + 20, x - 5, y, x, y)
        else:
            c.line_to(x, y)
    c.line_to(w / 2, 0)
    c.curve_to(w / 4, 12, -w / 4, 12, -w / 2, 0)
    c.close_path()
    K.vgrad(c, -h, 10, K.lighter(metal, 0.5), metal)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(metal, 0.6))
    c.stroke()
    gem = GEMS[n - 1]
    for i in range(pts):
        x = -w / 2 + (2 * i + 1) * w / (pts * 2)
        c.save()
        c.translate(x, -h + 8)
        T.gem(c, gem, 7)
        c.restore()
    c.save()
    c.translate(0, -12)
    if n % 2:
        T.gem(c, gem, 13)
    else:
        K.heart(c, 0, 0, 12)
        K.fill_outline(c, gem, 2)
    c.restore()


def earring(c, n, s=14.0):
    """One earring hanging from (0, 0), y up."""
    gem = GEMS[n - 1]
    metal = K.GOLD if n % 2 else (0.82, 0.85, 0.92)
    kind = (n - 1) % 5
    c.set_line_width(s * 0.25)
    K.rgba(c, K.darker(metal, 0.8))
    if kind == 0:
        c.save()
        c.scale(1, -1)
        T.gem(c, gem, s)
        c.restore()
    elif kind == 1:
        c.arc(0, -s * 1.3, s * 1.3, 0, 2 * math.pi)
        c.set_line_width(s * 0.35)
        K.rgba(c, metal)
        c.stroke()
    else:
        c.move_to(0, 0)
        c.line_to(0, -s * 1.6)
        c.stroke()
        c.save()
        c.translate(0, -s * 2.4)
        c.scale(1, -1)
        if kind == 2:
            T.gem(c, gem, s)
        elif kind == 3:
            K.heart(c, 0, 0, s * 0.8)
            K.fill_outline(c, gem, s * 0.15)
        else:
            K.star(c, 0, 0, s, s * 0.45)
            K.fill_outline(c, gem, s * 0.15)
        c.restore()


def necklace(c, n, w=150.0, drop=60.0, weight=1.0):
    """A necklace hanging on the chest, centred on its pendant; y up. `weight` thickens
    the chain and beads for small pictures."""
    metal = K.GOLD if n % 2 else (0.82, 0.85, 0.92)
    gem = GEMS[n - 1]
    kind = (n - 1) % 5
    pts = [(-w / 2 + i * w / 20, drop * (1 - math.sin(math.pi * i / 20)) - drop * 0.0) for i in range(21)]
    if kind in (1, 4):
        for x, y in pts:
            K.ellipse(c, x, y, 7 * min(weight, 1.5), 7 * min(weight, 1.5))
            K.rgrad(c, x - 2, y + 2, 8 * weight, K.WHITE, (0.9, 0.88, 0.85) if kind == 1 else gem)
            c.fill()
    else:
        c.set_line_width(4 * weight)
        K.rgba(c, metal)
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.stroke()
    c.save()
    c.translate(0, -8)
    grow = 1.0 + (weight - 1.0) * 0.4
    c.scale(grow, -grow)
    if kind == 2:
        K.heart(c, 0, 0, 18)
        K.fill_outline(c, gem, 3)
    elif kind == 3:
        K.star(c, 0, 0, 20, 9)
        K.fill_outline(c, gem, 3, K.darker(metal, 0.6))
    else:
        T.gem(c, gem, 16)
    c.restore()


def face_canvas(centre, w, h, origin, k, sx=1.0, sy=1.0):
    """A w x h picture that the room shows centred at layer point `centre` with scale
    (sx, sy); the context maps the girl's face space (origin at layer point `origin`,
    k layer units a face unit) onto it, so parts land where the room puts them."""
    s = K.surface(w, h)
    c = K.ctx(s)
    c.translate(w / 2, h / 2)
    c.scale(1.0 / sx, -1.0 / sy)
    c.translate(-centre[0], -centre[1])
    c.translate(origin[0], origin[1])
    c.scale(k, k)
    return s, c


def thumb_canvas(w, h, k, fy=0.0):
    """A thumbnail with face space centred on it (face point (0, fy) at the middle)."""
    s = K.surface(w, h)
    c = K.ctx(s)
    c.translate(w / 2, h / 2)
    c.scale(k, -k)
    c.translate(0, -fy)
    return s, c


def thumb_frame(c, w, h, col=K.WHITE):
    K.rounded_rect(c, 3, 3, w - 6, h - 6, 18)
    K.vgrad(c, 0, h, (1.0, 1.0, 1.0), (1.0, 0.9, 0.95), 0.95, 0.95)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.PINK)
    c.stroke()
