"""The one girl of the game: face shape, skin, eyes, brows, lips and body.

Everything is drawn in face space: units of the hair-salon room's design area, origin
between the eyes at F = (387, 545), y up. The hair-salon room places its face parts
at exactly these coordinates; every other room maps face space onto its own
positions with `place()`, so the girl has the same proportions wherever she appears.
"""
import math

import cairo

from packgen import common as K

F = (387.0, 545.0)          # face origin in the hair-salon design area
EYE_L = (-95.0, 2.0)        # eye centres in face space
EYE_R = (95.0, -1.0)
EYE_RX, EYE_RY = 47.0, 42.0
BROW_Y = 66.0
LIPS = (2.0, -147.0)
NOSE = (0.0, -72.0)

SKIN = (1.00, 0.85, 0.75)
SKIN_DEEP = (0.97, 0.72, 0.64)
IRIS = (0.42, 0.24, 0.52)   # violet-brown eyes, one colour everywhere
LID = (0.30, 0.14, 0.18)
BROW = (0.47, 0.31, 0.20)   # a soft shade of her hair, not black
LIP = (0.93, 0.38, 0.50)
CAPE = (1.00, 0.62, 0.76)

# Her hair. The hair-salon room tints its locks with its start tint, so what that room
# shows decides her colour everywhere: the tint times the locks' warm tone at their
# middle shade. Every room that shows her own hair draws it round this colour.
START_TINT = (236 / 255, 188 / 255, 147 / 255)
LOCK_TONE = (1.0, 0.90, 0.76)   # the locks' colour before the tint, at full light
LOCK_MID = 0.66                 # their middle shade
HAIR = tuple(t * w * LOCK_MID for t, w in zip(START_TINT, LOCK_TONE))
HAIR_LIGHT = K.lighter(HAIR, 0.3)
HAIR_DEEP = K.darker(HAIR, 0.72)


def place(c, px, py, k=1.0):
    """Maps face space onto picture pixels: face origin at (px, py), k pixels a unit."""
    c.translate(px, py)
    c.scale(k, -k)


def to_pic(design_xy, pic_centre_design, pic_w, pic_h):
    """Pixel of a design point inside a picture centred at a design point (y flips)."""
    return (design_xy[0] - pic_centre_design[0] + pic_w / 2,
            pic_centre_design[1] - design_xy[1] + pic_h / 2)


def head_path(c):
    """The face outline: round cheeks, soft jaw, small chin."""
    c.new_sub_path()
    c.move_to(0, 262)
    c.curve_to(110, 262, 176, 180, 176, 40)
    c.curve_to(176, -70, 150, -140, 92, -180)
    c.curve_to(56, -204, 24, -208, 0, -208)
    c.curve_to(-24, -208, -56, -204, -92, -180)
    c.curve_to(-150, -140, -176, -70, -176, 40)
    c.curve_to(-176, 180, -110, 262, 0, 262)
    c.close_path()


def eye_path(c, side, open_=1.0):
    """The eye opening (almond-round), optionally part closed from the top."""
    ex, ey = EYE_L if side < 0 else EYE_R
    K.ellipse(c, ex, ey - (1 - open_) * EYE_RY * 0.5, EYE_RX, EYE_RY * (0.2 + 0.8 * open_))


def skin(c, deep=SKIN_DEEP):
    """Face skin with a soft shade at the rim."""
    head_path(c)
    g = cairo.RadialGradient(0, 20, 60, 0, 20, 240)
    g.add_color_stop_rgb(0, *SKIN)
    g.add_color_stop_rgb(0.75, *SKIN)
    g.add_color_stop_rgb(1, *deep)
    c.set_source(g)
    c.fill_preserve()
    c.set_line_width(4)
    K.rgba(c, (0.78, 0.5, 0.45), 0.8)
    c.stroke()


def ear_path(c, s):
    """One ear (s -1 her right, on the picture's left; 1 the other), lobe at the bottom."""
    c.new_sub_path()
    c.move_to(s * 160, 36)
    c.curve_to(s * 196, 46, s * 200, 0, s * 190, -24)
    c.curve_to(s * 184, -42, s * 178, -54, s * 166, -54)
    c.curve_to(s * 160, -54, s * 156, -46, s * 158, -38)
    c.close_path()


def ears(c, lobes=True):
    """Both ears, each with a round lobe at the bottom (where earrings hang)."""
    for s in (-1, 1):
        ear_path(c, s)
        K.fill_outline(c, SKIN, 3, (0.78, 0.5, 0.45))
        c.move_to(s * 168, 18)
        c.curve_to(s * 186, 18, s * 186, -12, s * 174, -24)
        c.set_line_width(5)
        K.rgba(c, SKIN_DEEP)
        c.stroke()
        if lobes:
            K.ellipse(c, s * 172, -44, 11, 10)
            K.rgba(c, K.lighter(SKIN_DEEP, 0.4))
            c.fill()


EAR_LOBE = (172.0, -46.0)   # (x either side, y): where an earring hangs


def cheeks(c, alpha=0.45, col=(1.0, 0.45, 0.55), y=-68.0, r=40.0, tall=0.8):
    """A soft glow on both cheeks: densest in the middle, fading smoothly to nothing,
    so it reads as rosy skin rather than a painted disc. High on the cheek and warm
    enough to read from across the room: the apples of a smiling face."""
    for s in (-1, 1):
        c.save()
        c.translate(s * 112, y)
        c.scale(1.05, tall)
        g = cairo.RadialGradient(0, 0, 0, 0, 0, r)
        for t in (0.0, 0.2, 0.4, 0.6, 0.8, 1.0):
            g.add_color_stop_rgba(t, *col, alpha * (1 - t * t) ** 1.5)
        c.set_source(g)
        c.arc(0, 0, r, 0, 2 * math.pi)
        c.fill()
        c.restore()


def nose(c):
    c.set_line_width(4)
    K.rgba(c, (0.82, 0.52, 0.46))
    c.move_to(-6, NOSE[1] + 16)
    c.curve_to(-12, NOSE[1] + 2, -8, NOSE[1] - 6, 2, NOSE[1] - 6)
    c.stroke()


def eye_whites(c, grow=0.0):
    """The whites of both eyes, a shade bluer under the upper lid."""
    for s in (-1, 1):
        ex, ey = EYE_L if s < 0 else EYE_R
        K.ellipse(c, ex, ey, EYE_RX + grow, EYE_RY + grow)
        K.vgrad(c, 40, -40, (0.86, 0.88, 0.96), (1, 1, 1))
        c.fill()


def iris(c, col, centre, pattern=None):
    """One iris: lighter low down where the light falls in, a dark ring round its rim,
    the pupil, and two shine dots (a big one high on the left, a small one low on the
    right). `pattern(c, cx, cy)` draws over the colour before the pupil (the lenses)."""
    cx, cy = centre
    g = cairo.RadialGradient(cx, cy - 12, 2, cx, cy - 2, 31)
    g.add_color_stop_rgb(0, *K.lighter(col, 0.55))
    g.add_color_stop_rgb(0.55, *col)
    g.add_color_stop_rgb(0.86, *K.darker(col, 0.72))
    g.add_color_stop_rgb(1, *K.darker(col, 0.38))
    c.set_source(g)
    K.ellipse(c, cx, cy, 30, 32)
    c.fill()
    if pattern:
        pattern(c, cx, cy)
    c.set_line_width(3.2)
    K.rgba(c, K.darker(col, 0.3), 0.9)
    K.ellipse(c, cx, cy, 29, 31)
    c.stroke()
    K.ellipse(c, cx, cy, 13, 14)
    K.rgba(c, (0.1, 0.05, 0.1))
    c.fill()
    # The upper lid's soft shadow over the top of the iris.
    g = cairo.LinearGradient(0, cy + 32, 0, cy + 12)
    g.add_color_stop_rgba(0, 0.1, 0.05, 0.1, 0.35)
    g.add_color_stop_rgba(1, 0.1, 0.05, 0.1, 0.0)
    c.set_source(g)
    K.ellipse(c, cx, cy, 30, 32)
    c.fill()
    K.ellipse(c, cx - 10, cy + 11, 9, 9)
    K.rgba(c, K.WHITE)
    c.fill()
    K.ellipse(c, cx + 10, cy - 11, 4.5, 4.5)
    K.rgba(c, K.WHITE, 0.9)
    c.fill()


def eyeballs(c, col=IRIS, look=(0.0, -2.0)):
    """Both irises, looking a little down unless told."""
    for s in (-1, 1):
        ex, ey = EYE_L if s < 0 else EYE_R
        iris(c, col, (ex + look[0], ey + look[1]))


def upper_lid(ex, ey):
    """The upper lid line's Bezier points (x, y pairs) of the eye centred at (ex, ey)."""
    return ((ex - EYE_RX - 3, ey + 4), (ex - EYE_RX * 0.6, ey + EYE_RY + 8),
            (ex + EYE_RX * 0.6, ey + EYE_RY + 8), (ex + EYE_RX + 3, ey + 4))


def lower_lid(ex, ey):
    """The faint lower lid line's Bezier points."""
    return ((ex - EYE_RX * 0.6, ey - EYE_RY * 0.92), (ex - 10, ey - EYE_RY - 6),
            (ex + 10, ey - EYE_RY - 6), (ex + EYE_RX * 0.6, ey - EYE_RY * 0.92))


def smile_lid(ex, ey):
    """The lower lid of a smiling eye (Bezier points): the cheek pushes it up, flatter
    than the eye's rim, so the eye smiles with the mouth."""
    return ((ex - EYE_RX * 0.9, ey - EYE_RY * 0.42), (ex - EYE_RX * 0.42, ey - EYE_RY * 0.62),
            (ex + EYE_RX * 0.42, ey - EYE_RY * 0.62), (ex + EYE_RX * 0.9, ey - EYE_RY * 0.42))


def smiling_lower_lids(c, glow=True):
    """Both eyes' lower lids lifted by her smile: skin over the bottom of each eye (with
    the cheeks' glow where it reaches) under a soft lid line. Drawn over the irises, so
    only in a picture the room shows above them."""
    for s in (-1, 1):
        ex, ey = EYE_L if s < 0 else EYE_R
        p0, p1, p2, p3 = smile_lid(ex, ey)
        c.save()
        K.ellipse(c, ex, ey, EYE_RX + 2, EYE_RY + 2)
        c.clip()
        c.move_to(ex - EYE_RX - 6, p0[1])
        c.line_to(*p0)
        c.curve_to(*p1, *p2, *p3)
        c.line_to(ex + EYE_RX + 6, p3[1])
        c.line_to(ex + EYE_RX + 6, ey - EYE_RY - 6)
        c.line_to(ex - EYE_RX - 6, ey - EYE_RY - 6)
        c.close_path()
        c.clip()
        K.rgba(c, SKIN)
        c.paint()
        if glow:
            cheeks(c)
        c.restore()
        c.set_line_width(3.0)
        K.rgba(c, LID, 0.65)
        c.move_to(*p0)
        c.curve_to(*p1, *p2, *p3)
        c.stroke()


def lid_open(c, side, squint=0.0, lower=True):
    """The upper lash line with three flicks, and a thin lower line (unless the picture
    draws her smiling lower lids instead)."""
    ex, ey = EYE_L if side < 0 else EYE_R
    o = -side  # outer side points away from the nose
    top = ey + EYE_RY * (1 - squint * 0.9)
    if squint > 0:
        # Upper lid skin coming down over the eye.
        c.save()
        eye_path(c, side)
        c.clip()
        c.rectangle(ex - 60, top - 2, 120, 80)
        K.rgba(c, SKIN)
        c.fill()
        c.restore()
    p0, p1, p2, p3 = upper_lid(ex, ey)
    drop = squint * 20
    c.set_line_width(7)
    K.rgba(c, LID)
    c.move_to(p0[0] - 1, p0[1] - drop)
    c.curve_to(p1[0], top + 8, p2[0], top + 8, p3[0] + 1, p3[1] - drop)
    c.stroke()
    c.set_line_width(4.5)
    xo = ex - o * (EYE_RX - 2)
    for i in range(3):
        bx = xo + o * i * 10
        by = ey + 18 - squint * 18 + i * 9
        c.move_to(bx - o * 2, by)
        c.line_to(bx - o * 16, by + 8 + i * 2)
    c.stroke()
    if not lower:
        return
    c.set_line_width(2.5)
    K.rgba(c, LID, 0.6)
    p0, p1, p2, p3 = lower_lid(ex, ey)
    c.move_to(*p0)
    c.curve_to(*p1, *p2, *p3)
    c.stroke()


def lid_closed(c, side):
    """A skin lid over the whole eye with a smiling closed lash line."""
    ex, ey = EYE_L if side < 0 else EYE_R
    o = -side
    K.ellipse(c, ex, ey, EYE_RX + 5, EYE_RY + 5)
    K.rgba(c, SKIN)
    c.fill()
    c.set_line_width(7)
    K.rgba(c, LID)
    c.move_to(ex - EYE_RX, ey - 2)
    c.curve_to(ex - EYE_RX * 0.5, ey - 24, ex + EYE_RX * 0.5, ey - 24, ex + EYE_RX, ey - 2)
    c.stroke()
    c.set_line_width(4.5)
    for i in range(3):
        bx = ex - o * (EYE_RX - 6 - i * 11)
        by = ey - 12 - i * 5
        c.move_to(bx, by)
        c.line_to(bx - o * 12, by - 12)
    c.stroke()


def ribbon(c, pts, w0, w1, w_mid=None):
    """Adds a closed path along a cubic Bezier (four points), w0 wide at its start,
    w1 at its end (w_mid in the middle), with round ends: a brow, a soft stroke."""
    def at(t):
        u = 1 - t
        return tuple(u ** 3 * pts[0][i] + 3 * u * u * t * pts[1][i] + 3 * u * t * t * pts[2][i]
                     + t ** 3 * pts[3][i] for i in range(2))
    wm = (w0 + w1) / 2 if w_mid is None else w_mid
    n = 24
    side_a, side_b = [], []
    for k in range(n + 1):
        t = k / n
        x, y = at(t)
        x2, y2 = at(min(1.0, t + 1e-3)) if t < 1 else at(t)
        x1, y1 = at(max(0.0, t - 1e-3))
        dx, dy = x2 - x1, y2 - y1
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = (w0 + (wm - w0) * t * 2) if t < 0.5 else (wm + (w1 - wm) * (t - 0.5) * 2)
        side_a.append((x + nx * w / 2, y + ny * w / 2))
        side_b.append((x - nx * w / 2, y - ny * w / 2))
    c.new_sub_path()
    c.move_to(*side_a[0])
    for q in side_a[1:]:
        c.line_to(*q)
    for q in reversed(side_b):
        c.line_to(*q)
    c.close_path()


# Brows per mood: (lift of the whole brow, rise of the inner end, arch height). A
# child's resting brows sit high, arch softly and rise a touch towards the nose; only
# a cross face pulls the inner ends down.
BROW_MOODS = {"normal": (8, 2, 14), "happy": (16, 6, 18), "angry": (-6, -14, 6), "sad": (6, 14, 8),
              "blow1": (14, 6, 14), "blow2": (18, 8, 16)}


def brows(c, mood="normal", col=BROW, width=8.0):
    """Both eyebrows, soft and tapering: fullest near the nose, fine at the outer end."""
    lift, rise, arch = BROW_MOODS[mood]
    K.rgba(c, col)
    for s in (-1, 1):
        ex = EYE_L[0] if s < 0 else EYE_R[0]
        y0 = BROW_Y + lift
        inner = (ex - s * 38, y0 + rise - 2)
        outer = (ex + s * 44, y0 - 6)
        pts = (inner, (inner[0] + s * 22, y0 + arch), (outer[0] - s * 28, y0 + arch), outer)
        ribbon(c, pts, width * 1.25, width * 0.45, width * 1.05)
        c.fill()


def lips(c, mood="normal", col=LIP, gloss=True):
    """The mouth for each mood, centred on LIPS. At rest she smiles: the corners turn
    up and the lips are fuller in the middle; happy opens into a wide smile with teeth
    that reads from across the room."""
    x, y = LIPS
    line = K.darker(col, 0.55)
    if mood == "normal":
        w = 40
        # Upper lip: corners up, a soft cupid's bow; the smile line under it dips in
        # the middle, so the mouth curves up at both ends. (The lips cover the area the
        # make-up room's lipstick dots expect.)
        c.move_to(x - w, y + 7)
        c.curve_to(x - w * 0.6, y + 2, x - 16, y + 11, x - 7, y + 10)
        c.curve_to(x - 3, y + 9, x + 3, y + 9, x + 7, y + 10)
        c.curve_to(x + 16, y + 11, x + w * 0.6, y + 2, x + w, y + 7)
        # Lower lip, round and full under the smile line.
        c.curve_to(x + w * 0.7, y - 18, x - w * 0.7, y - 18, x - w, y + 7)
        c.close_path()
        K.fill_outline(c, col, 3.0, line)
        c.set_line_width(3)
        K.rgba(c, line)
        c.move_to(x - w + 1, y + 7)
        c.curve_to(x - w * 0.5, y - 11, x + w * 0.5, y - 11, x + w - 1, y + 7)
        c.stroke()
        # The corners tuck up into little dimples.
        c.set_line_width(3)
        K.rgba(c, line, 0.7)
        for s in (-1, 1):
            c.move_to(x + s * (w - 3), y + 6)
            c.curve_to(x + s * (w + 3), y + 8, x + s * (w + 6), y + 12, x + s * (w + 5), y + 17)
        c.stroke()
    elif mood == "happy":
        w = 52
        # A wide open smile: straight-ish top, deep round bottom, corners high.
        c.move_to(x - w, y + 14)
        c.curve_to(x - w * 0.5, y + 6, x + w * 0.5, y + 6, x + w, y + 14)
        c.curve_to(x + w * 0.8, y - 40, x - w * 0.8, y - 40, x - w, y + 14)
        c.close_path()
        K.fill_outline(c, (0.62, 0.16, 0.26), 3.5, line)
        c.save()
        c.move_to(x - w, y + 14)
        c.curve_to(x - w * 0.5, y + 6, x + w * 0.5, y + 6, x + w, y + 14)
        c.curve_to(x + w * 0.8, y - 40, x - w * 0.8, y - 40, x - w, y + 14)
        c.close_path()
        c.clip()
        # Teeth along the top, a pink tongue at the bottom.
        c.move_to(x - w, y + 16)
        c.curve_to(x - w * 0.5, y + 8, x + w * 0.5, y + 8, x + w, y + 16)
        c.line_to(x + w, y + 2)
        c.curve_to(x + w * 0.5, y - 6, x - w * 0.5, y - 6, x - w, y + 2)
        c.close_path()
        K.rgba(c, K.WHITE)
        c.fill()
        K.ellipse(c, x, y - 30, 26, 14)
        K.rgba(c, (1.0, 0.5, 0.6))
        c.fill()
        c.restore()
        # Lips round it.
        c.set_line_width(6)
        K.rgba(c, col)
        c.move_to(x - w, y + 14)
        c.curve_to(x + -w * 0.8, y - 40, x + w * 0.8, y - 40, x + w, y + 14)
        c.stroke()
        c.set_line_width(4)
        c.move_to(x - w, y + 14)
        c.curve_to(x - w * 0.5, y + 6, x + w * 0.5, y + 6, x + w, y + 14)
        c.stroke()
    elif mood == "sad":
        c.move_to(x - 30, y - 10)
        c.curve_to(x - 14, y + 8, x + 14, y + 8, x + 30, y - 10)
        c.curve_to(x + 14, y - 2, x - 14, y - 2, x - 30, y - 10)
        K.fill_outline(c, col, 3.5, line)
    elif mood == "angry":
        c.move_to(x - 30, y - 2)
        c.curve_to(x - 10, y + 6, x + 10, y - 10, x + 30, y + 2)
        c.curve_to(x + 10, y - 12, x - 10, y - 4, x - 30, y - 2)
        K.fill_outline(c, col, 3.5, line)
    elif mood == "blow":
        K.ellipse(c, x, y - 2, 17, 20)
        K.fill_outline(c, col, 3.5, line)
        K.ellipse(c, x, y - 4, 7, 9)
        K.rgba(c, (0.45, 0.1, 0.2))
        c.fill()
    if gloss and mood in ("normal", "sad", "angry"):
        K.ellipse(c, x - 12, y - 4, 8, 3)
        K.rgba(c, K.WHITE, 0.55)
        c.fill()


def chin_shadow(c, alpha=0.6):
    """The chin's shadow on the top of her neck."""
    c.move_to(-46, -190)
    c.curve_to(-20, -215, 20, -215, 46, -190)
    c.line_to(46, -140)
    c.line_to(-46, -140)
    c.close_path()
    K.rgba(c, (0.9, 0.62, 0.56), alpha)
    c.fill()


def neck_and_body(c, outfit=CAPE, collar=K.WHITE, bottom=-640):
    """Neck, shoulders and a salon cape down to `bottom` (face units)."""
    c.rectangle(-46, -120, 92, -170)
    K.rgba(c, SKIN_DEEP)
    c.fill()
    chin_shadow(c)
    # Shoulders under a cape.
    c.move_to(-60, -262)
    c.curve_to(-190, -270, -250, -320, -262, -420)
    c.line_to(-280, bottom)
    c.line_to(280, bottom)
    c.line_to(262, -420)
    c.curve_to(250, -320, 190, -270, 60, -262)
    c.close_path()
    K.vgrad(c, -260, bottom, K.lighter(outfit, 0.25), outfit)
    c.fill_preserve()
    c.set_line_width(4)
    K.rgba(c, K.darker(outfit, 0.65), 0.8)
    c.stroke()
    # Collar.
    c.move_to(-70, -250)
    c.curve_to(-40, -300, 40, -300, 70, -250)
    c.curve_to(40, -275, -40, -275, -70, -250)
    K.rgba(c, collar)
    c.fill()
    for i in range(-2, 3):
        K.ellipse(c, i * 70, -420 + abs(i) * 18, 7, 7)
        K.rgba(c, K.WHITE, 0.7)
        c.fill()


def _hair_back_path(c, length, dip):
    bot = -330 * length
    c.move_to(-190, 120)
    c.curve_to(-240, -60, -250, bot * 0.7, -200, bot)
    # A wavy lower edge, the ends of the locks.
    for i in range(6):
        x0 = -200 + i * 400 / 6
        c.curve_to(x0 + 20, bot - dip, x0 + 46, bot - dip, x0 + 400 / 6, bot)
    c.curve_to(250, bot * 0.7, 240, -60, 190, 120)
    c.close_path()


def hair_back(c, col=HAIR, length=1.0, dip=30):
    """The hair falling behind her shoulders, `length` times the usual, in flowing
    sections: darker partings run down it and a soft sheen lies across the top."""
    bot = -330 * length
    dk = K.darker(col, 0.72)
    _hair_back_path(c, length, dip)
    K.vgrad(c, 200, bot, col, dk)
    c.save()
    c.fill_preserve()
    c.clip()
    c.set_line_width(5)
    K.rgba(c, K.darker(col, 0.6), 0.35)
    for sgn in (-1, 1):
        for k in range(4):
            x = sgn * (150 + k * 22)
            c.move_to(x, 110)
            c.curve_to(x + sgn * 24, -40, x + sgn * 4, bot * 0.6, x + sgn * (10 + k * 4), bot - dip * 0.5)
    c.stroke()
    c.restore()


def _hair_front_path(c, fringe=True):
    c.move_to(-190, 30)
    c.curve_to(-205, 240, -90, 305, 0, 305)
    c.curve_to(90, 305, 205, 240, 190, 30)
    if not fringe:
        c.curve_to(160, 150, 90, 200, 0, 190)
        c.curve_to(-90, 200, -160, 150, -190, 30)
    else:
        c.curve_to(170, 120, 130, 170, 60, 182)
        c.curve_to(30, 150, 10, 160, 8, 200)
        c.curve_to(-30, 150, -100, 150, -150, 110)
        c.curve_to(-170, 90, -180, 70, -190, 30)
    c.close_path()


def hair_front(c, col=HAIR, fringe=True):
    """Crown and fringe, swept to both sides from a parting: sections of hair whose
    partings follow the sweep, a glossy band across the crown, a soft outline."""
    hl, dk = K.lighter(col, 0.3), K.darker(col, 0.7)
    _hair_front_path(c, fringe)
    K.vgrad(c, 305, 30, hl, col)
    c.save()
    c.fill_preserve()
    c.clip()
    # Partings between the sections, from the crown round to the temples.
    c.set_line_width(4)
    K.rgba(c, K.darker(col, 0.62), 0.4)
    for sgn in (-1, 1):
        for k in range(4):
            a = 0.25 + k * 0.2
            c.move_to(sgn * 6, 300)
            c.curve_to(sgn * (60 + 90 * a), 300 - 20 * a, sgn * (150 + 40 * a), 240 - 80 * a,
                       sgn * (170 + 12 * a), 150 - 140 * a)
    c.stroke()
    # The gloss: a broad soft band with a brighter core, following the crown's curve.
    for width, alpha in ((26, 0.16), (12, 0.3), (5, 0.45)):
        c.set_line_width(width)
        K.rgba(c, K.WHITE, alpha)
        c.move_to(-150, 215)
        c.curve_to(-100, 272, -40, 284, 0, 282)
        c.curve_to(40, 284, 100, 272, 150, 215)
        c.stroke()
    c.restore()
    _hair_front_path(c, fringe)
    c.set_line_width(4)
    K.rgba(c, dk, 0.8)
    c.stroke()


def hair_mass(c, col=HAIR, back=True, length=1.0):
    """A picture of her hair (for rooms that show it as one picture)."""
    if back:
        hair_back(c, col, length)
    else:
        hair_front(c, col)


def face(c, eyes="open", mood="normal", with_brows=True, with_lips=True, hair=None,
         hair_col=HAIR):
    """A complete face in face space (used where the room has one body picture)."""
    if hair is not None:
        hair_mass(c, hair_col, back=True, length=hair)
    ears(c)
    skin(c)
    cheeks(c)
    nose(c)
    if eyes in ("open", "squint"):
        eye_whites(c)
        eyeballs(c)
        for s in (-1, 1):
            lid_open(c, s, 0.4 if eyes == "squint" else 0.0)
    elif eyes == "closed":
        for s in (-1, 1):
            lid_closed(c, s)
    if with_brows:
        brows(c, "happy" if mood == "happy" else "normal")
    if with_lips:
        lips(c, mood)
    if hair is not None:
        hair_mass(c, hair_col, back=False)


def punch_eyes(c, grow=0.0):
    """Clears the eye openings (grown by `grow`), so eye parts drawn below show through."""
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for s in (-1, 1):
        ex, ey = EYE_L if s < 0 else EYE_R
        K.ellipse(c, ex, ey, EYE_RX + grow, EYE_RY + grow)
        c.fill()
    c.restore()
