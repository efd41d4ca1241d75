"""The hair-colour room: the girl with long flowing hair in three paintable regions.

The character pictures are children of the base body picture (620 x 800), so their
positions are in its own space, where the face origin lies at (310.6, 651.3) and a face
unit is 0.961 of its units. The six hair pictures (820 x 1024, centred at (405, 550) on
screen, squashed 0.8 like the body) put the same face origin at (389.6, 682.1) of their
own space: wide enough that the hair reaches the screen's left edge whole (the picture
centre stands 21 right of the face's). Each region's colour layer is light blonde with its locks shaded in greys,
so the room's tint turns it any colour; its base layer is her own hair in its own colour with the outline, drawn
over the colour layer at first and under it once painted.
"""
import math

import cairo

from packgen import common as K
from packgen import girl as G
from packgen import mface as M
from packgen import things as T

HDO = (310.6, 651.28)
KH = 0.961
HAIR_O = (389.6, 682.1)
HAIR_C = (410.0, 512.0)
HW, HH = 820, 1024
BLONDE = (0.99, 0.90, 0.72)


def fc(centre, w, h):
    return M.face_canvas(centre, w, h, HDO, KH)


def hc():
    return M.face_canvas(HAIR_C, HW, HH, HAIR_O, KH)


def body():
    s, c = fc((310, 400), 620, 800)
    G.neck_and_body(c, outfit=(0.55, 0.8, 0.98), collar=K.WHITE, bottom=-820)
    # The head is a separate picture drawn behind this one: keep its place clear.
    c.set_operator(cairo.OPERATOR_CLEAR)
    G.head_path(c)
    c.fill()
    return s


def head():
    s, c = fc((313.08, 652.15), 440, 560)
    M.base_face(c)
    G.cheeks(c)
    return s


def eyeball(side):
    centre = (219.28, 651.28) if side < 0 else (401.91, 651.28)
    s, c = fc(centre, 72, 74)
    e = G.EYE_L if side < 0 else G.EYE_R
    M.iris(c, 0, (e[0], e[1] - 2))
    return s


def brows():
    s, c = fc((310.06, 724.12), 320, 70)
    c.translate(0, (724.12 - HDO[1]) / KH - G.BROW_Y)
    # Her own soft brows, the same the make-up room shows before any are painted.
    G.brows(c, "normal", width=6.5)
    return s


def outline():
    s, c = fc((312.11, 654.31), 400, 140)
    M.eye_outline(c, lower=False)
    G.smiling_lower_lids(c)
    return s


def lips():
    s, c = fc((313.08, 509.5), 130, 60)
    M.lips(c, bare=True)
    return s


def open_eyes():
    s, c = fc((311.03, 671.17), 400, 110)
    M.lashes(c, 0)
    return s


def closed_eyes():
    s, c = fc((312.11, 646.31), 400, 140)
    for side in (-1, 1):
        G.lid_closed(c, side)
    return s


def _smooth(c, pts):
    """A closed smooth curve through the points (Catmull-Rom drawn as Beziers)."""
    n = len(pts)
    c.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                   p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1])
    c.close_path()


# Her long wavy hair, right half from the top of the crown round to the middle below:
# full over the crown, falling past the shoulders in locks that end in soft, curled
# tips. The top stops a little short of the picture's edge (face y 355), so it rounds
# off inside it instead of being cut flat.
_MANE_RIGHT = [(0, 338), (124, 328), (238, 288), (322, 206), (372, 86), (392, -50), (384, -190),
               (394, -320), (384, -430), (362, -492), (334, -470), (312, -506), (282, -466),
               (254, -496), (226, -456), (190, -420), (120, -410)]


def _mane(c):
    """The outline of all her hair behind the face, flowing, with curled lock ends."""
    right = _MANE_RIGHT
    left = [(-x, y) for x, y in reversed(right[1:-1])]
    _smooth(c, right + [(0, -410)] + left)


def _front(c):
    """The crown and fringe, with two locks framing the face down to the chin."""
    c.move_to(-330, -250)
    c.curve_to(-380, 60, -260, 320, 0, 320)
    c.curve_to(260, 320, 380, 60, 330, -250)
    c.curve_to(300, -270, 250, -260, 220, -230)
    c.curve_to(200, -60, 190, 120, 150, 160)
    c.curve_to(80, 200, 30, 170, 10, 205)
    c.curve_to(-30, 160, -110, 170, -160, 140)
    c.curve_to(-196, 100, -206, -60, -220, -230)
    c.curve_to(-250, -260, -300, -270, -330, -250)
    c.close_path()


def _region(c, region):
    """Sets the clip path of a region (1 right, 2 left, 3 front)."""
    if region == 3:
        _front(c)
        c.clip()
        return
    _mane(c)
    c.clip()
    if region == 1:
        c.rectangle(0, -1000, 1000, 2000)
    else:
        c.rectangle(-1000, -1000, 1000, 2000)
    c.clip()


def _locks(c, seed, part=(0.62, 0.62, 0.62), part_alpha=0.32):
    """Flowing sections down the hair: partings in shade (grey on the layer the room
    tints, a deeper shade of her hair on her own) and strands of sheen that run from the
    crown round the face and down to the tips, then a glossy band where the light
    catches the top of the head."""
    r = K.rng(seed)
    for sgn in (-1, 1):
        for k in range(9):
            x0 = sgn * (40 + k * 36)
            top = 330 - abs(x0) * 0.45
            wob = r.uniform(-14, 14)
            c.move_to(x0 * 0.4, top)
            c.curve_to(x0 * 0.95 + wob, top - 40, x0 * 1.18 + sgn * 30, 40,
                       x0 * 1.05 + sgn * 40 + wob, -150)
            c.curve_to(x0 * 0.98 + sgn * 30 - wob, -300, x0 * 1.0 + sgn * 54, -380,
                       x0 * 0.92 + sgn * 60, -500)
            c.set_line_width(r.uniform(4.5, 7.5))
            K.rgba(c, part, part_alpha)
            c.stroke()
        for k in range(6):
            x0 = sgn * (60 + k * 50)
            # Sheen as a soft band along the lock, not a thin white line (which reads
            # as a wire from across the room).
            for width, alpha in ((12, 0.09), (5, 0.12)):
                c.move_to(x0 * 0.5 + sgn * 10, 300 - abs(x0) * 0.4)
                c.curve_to(x0 * 1.1, 200, x0 * 1.15 + sgn * 40, 20, x0 * 1.08 + sgn * 44, -120)
                c.set_line_width(width)
                K.rgba(c, K.WHITE, alpha)
                c.stroke()
    # The gloss over the crown and down each side: broad and soft, brightest in its
    # middle, with no hard white line.
    for width, alpha in ((56, 0.09), (34, 0.11), (16, 0.12)):
        c.set_line_width(width)
        K.rgba(c, K.WHITE, alpha)
        c.move_to(-250, 200)
        c.curve_to(-150, 290, 150, 290, 250, 200)
        c.stroke()
        for sgn in (-1, 1):
            c.move_to(sgn * 330, 100)
            c.curve_to(sgn * 350, 20, sgn * 352, -60, sgn * 344, -130)
            c.stroke()


def _clear_face(c):
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    G.head_path(c)
    c.fill()
    # The neck and chest: the hair falls behind her shoulders, its inner edges following
    # their curve instead of a straight cut.
    c.move_to(-120, -120)
    c.curve_to(-124, -200, -150, -250, -176, -290)
    c.curve_to(-200, -330, -214, -420, -218, -700)
    c.line_to(218, -700)
    c.curve_to(214, -420, 200, -330, 176, -290)
    c.curve_to(150, -250, 124, -200, 120, -120)
    c.close_path()
    c.fill()
    c.restore()


def _clear_below_fringe(c):
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    G.head_path(c)
    c.clip()
    c.rectangle(-300, -300, 600, 440)  # the face below the fringe line
    c.fill()
    c.restore()


def _hair_of(region, top, bottom, lines):
    """A region's hair: its shape filled from `top` to `bottom` colour, with its locks,
    the face kept clear."""
    s, c = hc()
    c.save()
    _region(c, region)
    K.vgrad(c, 420, -500, top, bottom)
    c.paint()
    lines(c, f"curls {region}")
    c.restore()
    if region != 3:
        _clear_face(c)
    else:
        _clear_below_fringe(c)
    return s, c


def colour_layer(region):
    s, _ = _hair_of(region, K.lighter(BLONDE, 0.35), BLONDE, _locks)
    return s


def base_layer(region):
    """Her own hair in the region, with its outline. The room draws it over the colour
    layer until the region is painted, so the bare hair is her colour; once painted it
    lies under the colour layer and only the outline is ever seen round it."""
    s, c = _hair_of(region, K.lighter(G.HAIR, 0.12), K.darker(G.HAIR, 0.85),
                    lambda c, seed: _locks(c, seed, K.darker(G.HAIR, 0.55), 0.5))
    c.save()
    if region != 3:
        c.rectangle(0 if region == 1 else -1000, -1000, 1000, 2000)
        c.clip()
        _mane(c)
    else:
        _front(c)
    c.set_line_width(9)
    K.rgba(c, (0.45, 0.3, 0.2), 0.85)
    c.stroke()
    c.restore()
    if region != 3:
        _clear_face(c)
    return s


def glitter(n):
    cols = [K.GOLD, (0.85, 0.88, 0.95), K.HOT_PINK, (0.4, 0.75, 1.0), None]
    s = K.surface(HW, HH)
    c = K.ctx(s)
    c.translate(HW / 2, HH / 2)
    # Centred at (367, 544) on screen: face origin offset accordingly.
    c.scale(1, -1)
    c.translate(HAIR_O[0] - HAIR_C[0] + (405.02 - 367), HAIR_O[1] - HAIR_C[1] + (550.04 - 544.02) / 0.8)
    c.scale(KH, KH)
    c.save()
    _mane(c)
    c.clip()
    r = K.rng(f"glitter {n}")
    rainbow = [K.HOT_PINK, K.GOLD, K.MINT, K.SKY, K.LILAC]
    for i in range(260):
        x, y = r.uniform(-380, 380), r.uniform(-500, 440)
        if x * x / (180.0 ** 2) + ((y - 27) / 235.0) ** 2 < 1.0 and y < 180:
            continue  # keep the face clear
        col = cols[n - 1] or rainbow[i % 5]
        c.save()
        c.translate(x, y)
        T.sparkle(c, r.uniform(5, 13), col, r.uniform(0.6, 1.0))
        c.restore()
        K.ellipse(c, x + 8, y - 6, 2, 2)
        K.rgba(c, K.WHITE, 0.8)
        c.fill()
    c.restore()
    _clear_face(c)
    return s


def background():
    s = K.surface(768, 1024)
    c = K.ctx(s)
    K.vgrad(c, 0, 1024, (1.0, 0.93, 0.8), (1.0, 0.82, 0.86))
    c.paint()
    r = K.rng("paint dots")
    for _ in range(40):
        K.ellipse(c, r.uniform(0, 768), r.uniform(0, 820), r.uniform(10, 28), r.uniform(10, 28))
        K.rgba(c, [K.PINK, K.MINT, K.LILAC, K.SKY, K.GOLD][r.randrange(5)], 0.25)
        c.fill()
    c.rectangle(0, 840, 768, 184)
    K.vgrad(c, 840, 1024, (0.95, 0.75, 0.6), (0.85, 0.62, 0.5))
    c.fill()
    return s


def panel_bar():
    s = K.surface(768, 240)
    c = K.ctx(s)
    K.rounded_rect(c, 4, 12, 760, 224, 40)
    K.rgba(c, (0.4, 0.25, 0.1), 0.3)
    c.fill()
    K.rounded_rect(c, 4, 6, 760, 222, 40)
    K.vgrad(c, 6, 228, (1.0, 0.92, 0.75), (0.98, 0.72, 0.5))
    c.fill_preserve()
    c.set_line_width(5)
    K.rgba(c, K.WHITE)
    c.stroke()
    return s


def page_button(right):
    s, c = T.canvas(60, 80)
    if not right:
        c.scale(-1, 1)
    c.move_to(-16, -28)
    c.line_to(20, 0)
    c.line_to(-16, 28)
    c.close_path()
    K.vgrad(c, -28, 28, K.lighter(K.HOT_PINK, 0.3), K.HOT_PINK)
    c.fill_preserve()
    c.set_line_width(4)
    K.rgba(c, K.WHITE)
    c.stroke()
    return s


def tab(k, on):
    s, c = T.canvas(140, 80)
    col = K.HOT_PINK if on else (0.85, 0.7, 0.78)
    K.rounded_rect(c, -64, -32, 128, 64, 26)
    K.vgrad(c, -32, 32, K.lighter(col, 0.35), col)
    c.fill_preserve()
    c.set_line_width(4)
    K.rgba(c, K.WHITE if on else (0.95, 0.9, 0.92))
    c.stroke()
    # A small head with the tab's part of the hair filled in.
    c.save()
    c.scale(0.075, -0.075)
    c.save()
    _mane(c)
    K.rgba(c, (0.9, 0.86, 0.8))
    c.fill()
    c.restore()
    if k in (1, 2, 4):
        c.save()
        _region(c, {1: 1, 2: 2, 4: 3}[k])
        K.rgba(c, K.GOLD)
        c.paint()
        c.restore()
    G.skin(c)
    c.restore()
    if k == 3:
        for (x, y) in ((-22, -10), (20, 8), (0, -20), (24, -16)):
            c.save()
            c.translate(x, y)
            T.sparkle(c, 7, K.GOLD)
            c.restore()
    return s


def colour_button():
    # Tinted by the room; white paint blob on a light pot.
    s, c = T.canvas(100, 100)
    c.move_to(-34, -6)
    c.curve_to(-40, -40, 40, -40, 34, -6)
    c.curve_to(44, 30, 20, 40, 0, 40)
    c.curve_to(-20, 40, -44, 30, -34, -6)
    c.close_path()
    K.rgrad(c, -10, -12, 50, K.WHITE, (0.82, 0.82, 0.82))
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, (0.55, 0.55, 0.55))
    c.stroke()
    K.ellipse(c, -10, -16, 10, 5)
    K.rgba(c, K.WHITE)
    c.fill()
    return s


def glitter_button(n):
    cols = [K.GOLD, (0.85, 0.88, 0.95), K.HOT_PINK, (0.4, 0.75, 1.0), K.LILAC]
    s, c = T.canvas(100, 110)
    K.rounded_rect(c, -30, -20, 60, 62, 12)
    K.vgrad(c, -20, 42, (1, 1, 1), (0.85, 0.9, 0.95), 0.8, 0.9)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, (0.6, 0.6, 0.7))
    c.stroke()
    r = K.rng(f"glitter jar {n}")
    for i in range(26):
        col = cols[n - 1] if n < 5 else [K.HOT_PINK, K.GOLD, K.MINT, K.SKY, K.LILAC][i % 5]
        c.save()
        c.translate(r.uniform(-24, 24), r.uniform(-12, 36))
        T.sparkle(c, r.uniform(3, 6), col)
        c.restore()
    K.rounded_rect(c, -34, -38, 68, 20, 6)
    K.fill_outline(c, cols[n - 1], 3)
    return s


# The brush: the room puts the picture's centre at the finger, where the paint goes, so
# the bristles' tip is drawn exactly there and the brush runs up from it. The handle
# picture sits behind at the same centre.
BRUSH_W, BRUSH_H = 90, 260


def _bristles(c):
    c.move_to(0, 0)
    c.curve_to(-8, -6, -17, -26, -16, -54)
    c.line_to(16, -54)
    c.curve_to(17, -26, 8, -6, 0, 0)
    c.close_path()


def brush_tip():
    # Tinted with the colour: the bristles, in white, with fine lines along them.
    s, c = T.canvas(BRUSH_W, BRUSH_H)
    _bristles(c)
    K.rgrad(c, -5, -34, 40, K.WHITE, (0.8, 0.8, 0.8))
    c.fill_preserve()
    c.save()
    c.clip_preserve()
    c.set_line_width(1.2)
    K.rgba(c, (0.55, 0.55, 0.55), 0.6)
    for x in (-9, -4, 1, 6, 11):
        c.move_to(x * 0.2, -2)
        c.curve_to(x * 0.6, -14, x, -34, x * 1.05, -54)
    c.stroke()
    c.restore()
    c.set_line_width(2.5)
    K.rgba(c, (0.5, 0.5, 0.5))
    c.stroke()
    return s


def brush_handle():
    s, c = T.canvas(BRUSH_W, BRUSH_H)
    K.rounded_rect(c, -10, -126, 20, 60, 9)
    K.fill_outline(c, (0.62, 0.4, 0.28), 3)
    K.rounded_rect(c, -17, -80, 34, 30, 5)
    T.metal(c, -17, 0, 17, 0)
    c.fill_preserve()
    c.set_line_width(2)
    K.rgba(c, T.STEEL_DK)
    c.stroke()
    return s


def popup():
    s = K.surface(520, 380)
    c = K.ctx(s)
    K.rounded_rect(c, 8, 14, 504, 360, 40)
    K.rgba(c, (0.3, 0.1, 0.3), 0.35)
    c.fill()
    K.rounded_rect(c, 8, 6, 504, 360, 40)
    K.vgrad(c, 6, 366, (1.0, 0.97, 1.0), (0.98, 0.86, 0.94))
    c.fill_preserve()
    c.set_line_width(8)
    K.rgba(c, K.HOT_PINK)
    c.stroke()
    return s


def hint_hand():
    # The room anchors it at (0.1, 0.9) and turns it -120 degrees: the fingertip sits
    # at that corner pointing up-left, which the turn makes point down at the brush.
    s = K.surface(130, 150)
    c = K.ctx(s)
    c.translate(13 + 43.8, 15 + 43.8)
    c.rotate(-math.pi / 4)
    T.hand(c, point=True)
    return s


def helper():
    s = K.surface(16, 16)
    c = K.ctx(s)
    c.arc(8, 8, 7, 0, 2 * math.pi)
    K.rgba(c, K.WHITE, 0.02)
    c.fill()
    return s


def pictures():
    P = {
        "HD_I pad Size.png": (background, ()),
        "HD_Character_0.png": (body, ()),
        "HD_Character_1.png": (head, ()),
        "HD_Character_2.png": (eyeball, (-1,)),
        "HD_Character_3.png": (eyeball, (1,)),
        "HD_Character_4.png": (brows, ()),
        "HD_Character_5.png": (outline, ()),
        "HD_Character_6.png": (lips, ()),
        "HD_Character_7.png": (open_eyes, ()),
        "HD_Character_8.png": (closed_eyes, ()),
        "HD_Character_9.png": (colour_layer, (1,)),
        "HD_Character_10.png": (base_layer, (1,)),
        "HD_Character_11.png": (colour_layer, (2,)),
        "HD_Character_12.png": (base_layer, (2,)),
        "HD_Character_13.png": (colour_layer, (3,)),
        "HD_Character_14.png": (base_layer, (3,)),
        "HD_Penal_0.png": (panel_bar, ()),
        "HD_Penal_1.png": (page_button, (False,)),
        "HD_Penal_2.png": (page_button, (True,)),
        "HD_Hair-Color_Button.png": (colour_button, ()),
        "HD_Brush_0.png": (K.soft_dot, (70, 70, (1, 1, 1), 1.0, 0.45)),
        "HD_Brush_1.png": (brush_handle, ()),
        "HD_Brush_2.png": (brush_tip, ()),
        "HD_Dummy.png": (helper, ()),
        "HD_Reset_PopUp.png": (popup, ()),
        "Plumwick Hand.png": (hint_hand, ()),
    }
    for k in range(1, 5):
        P[f"HD_Panel_Button_{k}_0.png"] = (tab, (k, False))
        P[f"HD_Panel_Button_{k}_1.png"] = (tab, (k, True))
    for n in range(1, 6):
        P[f"HD_Glitter_Use_{n}.png"] = (glitter, (n,))
        P[f"HD_Glitter_Panel_{n}.png"] = (glitter_button, (n,))
    return P


COLOURS = [(236, 191, 45), (222, 25, 67), (88, 49, 217), (91, 219, 46), (181, 51, 134),
           (32, 87, 27), (26, 143, 206), (229, 90, 25), (187, 23, 217), (8, 17, 182)]


def previews():
    def kid(z, name, x, y, **o):
        # Children of the body picture: its space is 620 x 800, centred at (384, 485).
        return (z, name, 384 + (x - 310), 485.05 + (y - 400) * 0.8, dict(o, sy=0.8))

    base = [(-100, "HD_I pad Size.png", 384, 512, {}),
            kid(-1, "HD_Character_1.png", 313.08, 652.15),
            kid(-1, "HD_Character_2.png", 219.28, 651.28),
            kid(-1, "HD_Character_3.png", 401.91, 651.28),
            (0, "HD_Character_0.png", 384, 485.05, {"sy": 0.8}),
            kid(5, "HD_Character_4.png", 310.06, 724.12),
            kid(5, "HD_Character_5.png", 312.11, 654.31),
            kid(5, "HD_Character_6.png", 313.08, 509.5),
            kid(5, "HD_Character_7.png", 311.03, 671.17)]
    hair = {"sy": 0.8}
    plain = base + [(10, "HD_Character_9.png", 405.02, 550.04, hair),
                    (10.5, "HD_Character_10.png", 405.02, 550.04, hair),
                    (12, "HD_Character_11.png", 405.02, 550.04, hair),
                    (12.5, "HD_Character_12.png", 405.02, 550.04, hair),
                    (14, "HD_Character_13.png", 405.02, 550.04, hair),
                    (14.5, "HD_Character_14.png", 405.02, 550.04, hair),
                    (50, "HD_Penal_0.png", 384, 163.61, {})]
    for i in range(5):
        plain.append((51, "HD_Hair-Color_Button.png", 384 - 240 + 120 * i, 233.61,
                      {"tint": COLOURS[i], "scale": 1.1 if i == 0 else 1.0}))
    for k in range(4):
        plain.append((51, f"HD_Panel_Button_{k + 1}_{1 if k == 0 else 0}.png", 384 - 285 + 190 * k,
                      83.61, {}))
    painted = base + [(0, "HD_Character_10.png", 405.02, 550.04, hair),
                      (0, "HD_Character_12.png", 405.02, 550.04, hair),
                      (0, "HD_Character_14.png", 405.02, 550.04, hair),
                      (10, "HD_Character_9.png", 405.02, 550.04, dict(hair, tint=COLOURS[1])),
                      (12, "HD_Character_11.png", 405.02, 550.04, dict(hair, tint=COLOURS[6])),
                      (14, "HD_Character_13.png", 405.02, 550.04, dict(hair, tint=COLOURS[4])),
                      (40, "HD_Glitter_Use_1.png", 367, 544.02, hair),
                      (60, "HD_Brush_1.png", 105.58, 427.06, {}),
                      (60.5, "HD_Brush_2.png", 105.58, 427.06, {"tint": COLOURS[1]})]
    return {"haircolour": plain, "haircolour_painted": painted}
