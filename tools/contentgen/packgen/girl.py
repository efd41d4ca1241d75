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
BROW = (0.45, 0.26, 0.16)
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


def ears(c):
    for s in (-1, 1):
        K.ellipse(c, s * 170, 0, 24, 38)
        K.fill_outline(c, SKIN, 3, (0.78, 0.5, 0.45))
        K.ellipse(c, s * 172, 0, 11, 22)
        K.rgba(c, SKIN_DEEP)
        c.fill()


def cheeks(c, alpha=0.35):
    for s in (-1, 1):
        g = cairo.RadialGradient(s * 112, -72, 0, s * 112, -72, 38)
        g.add_color_stop_rgba(0, 1.0, 0.45, 0.55, alpha)
        g.add_color_stop_rgba(1, 1.0, 0.45, 0.55, 0)
        c.set_source(g)
        K.ellipse(c, s * 112, -72, 40, 30)
        c.fill()


def nose(c):
    c.set_line_width(4)
    K.rgba(c, (0.82, 0.52, 0.46))
    c.move_to(-6, NOSE[1] + 16)
    c.curve_to(-12, NOSE[1] + 2, -8, NOSE[1] - 6, 2, NOSE[1] - 6)
    c.stroke()


def eye_whites(c):
    for s in (-1, 1):
        eye_path(c, s)
        K.vgrad(c, 40, -40, (0.86, 0.88, 0.95), (1, 1, 1))
        c.fill()


def eyeballs(c, iris=IRIS, look=(0.0, -2.0)):
    """Irises and pupils, with the two shine dots."""
    for s in (-1, 1):
        ex, ey = EYE_L if s < 0 else EYE_R
        cx, cy = ex + look[0], ey + look[1]
        g = cairo.RadialGradient(cx, cy - 8, 4, cx, cy, 31)
        g.add_color_stop_rgb(0, *K.lighter(iris, 0.45))
        g.add_color_stop_rgb(1, *K.darker(iris, 0.7))
        c.set_source(g)
        K.ellipse(c, cx, cy, 30, 32)
        c.fill()
        K.ellipse(c, cx, cy, 14, 15)
        K.rgba(c, (0.12, 0.06, 0.12))
        c.fill()
        K.ellipse(c, cx - 9, cy + 11, 8, 8)
        K.rgba(c, K.WHITE)
        c.fill()
        K.ellipse(c, cx + 9, cy - 10, 4, 4)
        c.fill()


def lid_open(c, side, squint=0.0):
    """The upper lash line with three flicks, and a thin lower line."""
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
    c.set_line_width(7)
    K.rgba(c, LID)
    c.move_to(ex - EYE_RX - 4, ey + 4 - squint * 20)
    c.curve_to(ex - EYE_RX * 0.6, top + 8, ex + EYE_RX * 0.6, top + 8, ex + EYE_RX + 4, ey + 4 - squint * 20)
    c.stroke()
    c.set_line_width(4.5)
    xo = ex - o * (EYE_RX - 2)
    for i in range(3):
        bx = xo + o * i * 10
        by = ey + 18 - squint * 18 + i * 9
        c.move_to(bx - o * 2, by)
        c.line_to(bx - o * 16, by + 8 + i * 2)
    c.stroke()
    c.set_line_width(2.5)
    K.rgba(c, LID, 0.6)
    c.move_to(ex - EYE_RX * 0.6, ey - EYE_RY * 0.92)
    c.curve_to(ex - 10, ey - EYE_RY - 6, ex + 10, ey - EYE_RY - 6, ex + EYE_RX * 0.6, ey - EYE_RY * 0.92)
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


def brows(c, mood="normal", col=BROW, width=8.0):
    """Both eyebrows; the mood tilts and bends them."""
    tilt = {"normal": 0, "happy": -4, "angry": -16, "sad": 14, "blow1": 6, "blow2": 10}[mood]
    lift = {"normal": 0, "happy": 8, "angry": -8, "sad": 2, "blow1": 12, "blow2": 16}[mood]
    bend = {"normal": 12, "happy": 18, "angry": 4, "sad": 8, "blow1": 14, "blow2": 16}[mood]
    for s in (-1, 1):
        ex = EYE_L[0] if s < 0 else EYE_R[0]
        y0 = BROW_Y + lift
        inner = (ex - s * 38, y0 + tilt * 0.5 - 4)
        outer = (ex + s * 42, y0 - tilt * 0.5 - 6)
        mid = (ex + s * 2, y0 + bend)
        c.set_line_width(width)
        K.rgba(c, col)
        c.move_to(*inner)
        c.curve_to(inner[0] + s * 20, mid[1], outer[0] - s * 26, mid[1], *outer)
        c.stroke()


def lips(c, mood="normal", col=LIP, gloss=True):
    """The mouth for each mood, centred on LIPS."""
    x, y = LIPS
    c.set_line_width(4)
    if mood in ("normal", "happy"):
        w = 40 if mood == "normal" else 48
        depth = 16 if mood == "normal" else 30
        c.move_to(x - w, y + 4)
        c.curve_to(x - w * 0.5, y - depth, x + w * 0.5, y - depth, x + w, y + 4)
        c.curve_to(x + w * 0.5, y + 10, x + 8, y + 12, x, y + 8)
        c.curve_to(x - 8, y + 12, x - w * 0.5, y + 10, x - w, y + 4)
        c.close_path()
        K.fill_outline(c, col, 3.5, K.darker(col, 0.6))
        if mood == "happy":
            c.move_to(x - w * 0.7, y)
            c.curve_to(x - 10, y - 6, x + 10, y - 6, x + w * 0.7, y)
            c.curve_to(x + 10, y - depth * 0.6, x - 10, y - depth * 0.6, x - w * 0.7, y)
            K.rgba(c, K.WHITE)
            c.fill()
    elif mood == "sad":
        c.move_to(x - 34, y - 12)
        c.curve_to(x - 16, y + 10, x + 16, y + 10, x + 34, y - 12)
        c.curve_to(x + 16, y - 2, x - 16, y - 2, x - 34, y - 12)
        K.fill_outline(c, col, 3.5, K.darker(col, 0.6))
    elif mood == "angry":
        c.move_to(x - 30, y - 2)
        c.curve_to(x - 10, y + 6, x + 10, y - 10, x + 30, y + 2)
        c.curve_to(x + 10, y - 12, x - 10, y - 4, x - 30, y - 2)
        K.fill_outline(c, col, 3.5, K.darker(col, 0.6))
    elif mood == "blow":
        K.ellipse(c, x, y - 2, 17, 20)
        K.fill_outline(c, col, 3.5, K.darker(col, 0.6))
        K.ellipse(c, x, y - 4, 7, 9)
        K.rgba(c, (0.45, 0.1, 0.2))
        c.fill()
    if gloss and mood != "blow":
        K.ellipse(c, x - 14, y - 4, 8, 3)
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


def hair_mass(c, col=HAIR, back=True, length=1.0):
    """A picture of her hair (for rooms that show it as one picture)."""
    hl = K.lighter(col, 0.3)
    dk = K.darker(col, 0.7)
    if back:
        bot = -330 * length
        c.move_to(-190, 120)
        c.curve_to(-240, -60, -250, bot * 0.7, -200, bot)
        # A wavy lower edge, like locks of hair.
        for i in range(6):
            x0 = -200 + i * 400 / 6
            c.curve_to(x0 + 20, bot - 30, x0 + 46, bot - 30, x0 + 400 / 6, bot)
        c.curve_to(250, bot * 0.7, 240, -60, 190, 120)
        c.close_path()
        K.vgrad(c, 200, -330 * length, col, dk)
        c.fill()
    # Crown and fringe, swept to both sides from a parting.
    c.move_to(-186, 40)
    c.curve_to(-200, 230, -90, 300, 0, 300)
    c.curve_to(90, 300, 200, 230, 186, 40)
    c.curve_to(170, 120, 130, 170, 60, 182)
    c.curve_to(30, 150, 10, 160, 8, 200)
    c.curve_to(-30, 150, -100, 150, -150, 110)
    c.curve_to(-170, 90, -180, 70, -186, 40)
    c.close_path()
    K.vgrad(c, 300, 40, hl, col)
    c.fill_preserve()
    c.set_line_width(4)
    K.rgba(c, dk, 0.8)
    c.stroke()
    c.set_line_width(5)
    K.rgba(c, K.WHITE, 0.35)
    c.move_to(-120, 240)
    c.curve_to(-80, 275, -30, 285, 0, 282)
    c.stroke()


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


def punch_eyes(c):
    """Clears the eye openings, so eye parts drawn below show through."""
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for s in (-1, 1):
        eye_path(c, s)
        c.fill()
    c.restore()
