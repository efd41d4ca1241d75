"""The make-up room: the girl's face parts, the make-up layers the brushes uncover, the
tool bar and the side panel of lenses, liners and accessories.

Face space lands with its origin between the eyeballs (364.5, 575.5) at 0.974 units a
face unit. The make-up images have the sizes the room's capture cut points imply, so a
capture holds exactly its make-up area: lips 115 x 48, brows 402 x 44 (shown at 0.8
wide), eye shadow 361 x 152, blush 318 x 140 (anchored at its bottom, shown 0.8 tall).
"""
import math

import cairo

from packgen import common as K
from packgen import girl as G
from packgen import mface as M
from packgen import things as T
from packgen import art_screens as S

MF = (364.5, 575.5)
KM = 0.974


def fc(centre, w, h, sx=1.0, sy=1.0):
    return M.face_canvas(centre, w, h, MF, KM, sx, sy)


def face_base():
    s, c = fc((365, 577), 620, 900)
    G.neck_and_body(c, outfit=(0.98, 0.7, 0.82), collar=K.WHITE, bottom=-480)
    M.base_face(c)
    return s


def eyeball(side, n=0):
    centre = (272, 575) if side < 0 else (457, 576)
    s, c = fc(centre, 72, 74)
    e = G.EYE_L if side < 0 else G.EYE_R
    M.iris(c, n, (e[0], e[1] - 2))
    return s


def lens_use(n):
    s, c = M.thumb_canvas(72, 74, KM)
    M.iris(c, n)
    return s


def nose_part():
    s, c = fc((372, 431), 200, 200)
    G.nose(c)
    return s


def cheek_base():
    s, c = fc((370, 429), 340, 240)
    M.cheek_skin(c)
    # Also under the wider, lower blush this room paints (see blush_pic).
    for s_ in (-1, 1):
        c.save()
        c.translate(s_ * 106, -110)
        c.scale(70, 60)
        g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
        g.add_color_stop_rgba(0, *G.SKIN, 1.0)
        g.add_color_stop_rgba(0.9, *G.SKIN, 1.0)
        g.add_color_stop_rgba(1, *G.SKIN, 0.0)
        c.set_source(g)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.fill()
        c.restore()
    # Her own rosy cheeks, as in every other room but lighter, so painted blush shows.
    G.cheeks(c, 0.3)
    return s


def eye_outline():
    # Shown over the eyeballs, so it carries her smiling lower lids (the cheek under
    # them is bare skin until blush is painted).
    s, c = fc((365, 577), 400, 140, 1.0, 0.9)
    M.eye_outline(c, lower=False)
    G.smiling_lower_lids(c, glow=False)
    return s


def bare_lashes():
    s, c = fc((364, 595), 400, 110)
    M.lashes(c, 0)
    return s


def lash_use(t, k):
    s, c = fc((364, 595), 400, 110)
    M.lashes(c, t, M.LASH_COL[k - 1])
    return s


def liner_use(n):
    s, c = fc((365, 581), 400, 130, 1.0, 0.9)
    M.liner(c, n)
    G.smiling_lower_lids(c, glow=False)
    return s


def lips_pic(n=0):
    s, c = fc((365, 431), 115, 48)
    if n:
        M.lips(c, M.LIPS[n - 1])
    else:
        M.lips(c, bare=True)
    return s


def brow_pic(shape, colour, stretch=True):
    # Shown at 0.8 wide in this room (drawn wider to match); the dress-up room shows
    # the same area unstretched, from the capture or the default picture.
    s, c = fc((366, 640), 402, 44, 0.8 if stretch else 1.0, 1.0)
    M.brows(c, shape, M.BROW_COL[colour - 1] if colour else G.BROW)
    return s


def soft_brow_pic(stretch=False):
    """Her own brows where no pencil has drawn any: soft, high and fine, as in the
    other rooms (this room shows it 0.8 wide, the dress-up room unstretched)."""
    s, c = fc((366, 640), 402, 44, 0.8 if stretch else 1.0, 1.0)
    G.brows(c, "normal", width=6.5)
    return s


def brow_base(shape):
    # The capture draws it at scale 1 into the 402-wide area at x 42: 318 wide.
    s, c = fc((366, 640), 318, 44)
    M.brow_skin(c, shape)
    return s


def _under_eye_area(c, grow=0):
    """The skin just under each lower lid (the eye openings are punched out after)."""
    for s in (-1, 1):
        ex, ey = G.EYE_L if s < 0 else G.EYE_R
        K.ellipse(c, ex, ey - 6, G.EYE_RX + 12 + grow, G.EYE_RY + 12 + grow)


def _under_eye(c, col):
    """A soft wash along the lower lash line, so the shadow also reaches the room's
    first shadow dots, low in the eye: the brush touches them from the wash. It fades
    in below the eyes' middle instead of starting at a line."""
    for s in (-1, 1):
        ex, ey = G.EYE_L if s < 0 else G.EYE_R
        c.save()
        _under_eye_area(c)
        c.clip()
        c.push_group()
        g = cairo.RadialGradient(ex, ey + 4, 30, ex, ey - 4, 62)
        g.add_color_stop_rgba(0, *col, 0.7)
        g.add_color_stop_rgba(1, *col, 0.0)
        c.set_source(g)
        c.paint()
        c.pop_group_to_source()
        fade = cairo.LinearGradient(0, ey - 4, 0, ey - 22)
        fade.add_color_stop_rgba(0, 0, 0, 0, 0)
        fade.add_color_stop_rgba(1, 0, 0, 0, 1)
        c.mask(fade)
        c.restore()


def shadow_pic(n):
    s, c = fc((363, 593), 361, 152)
    M.shadow(c, M.SHADOW[n - 1])
    _under_eye(c, M.SHADOW[n - 1])
    M._punch_eyes(c)  # the cover over it can only hide make-up on skin
    return s


def shadow_base():
    # Covers the whole shadow picture, the wash under the eyes too, until it is rubbed.
    s, c = fc((363, 593), 361, 152)
    _under_eye_area(c, 4)
    K.rgba(c, G.SKIN)
    c.fill()
    M.lid_skin(c)
    return s


def blush_pic(n):
    # Anchored at its bottom (417) and shown 0.8 tall: centre of the shown area is
    # 417 + 0.8 * 70 = 473.
    s, c = fc((360, 417 + 0.8 * 70), 318, 140, 1.0, 0.8)
    # Wider than the other rooms' blush and lower towards the mouth, over the room's
    # first blush dots; it fades out by the picture's bottom edge.
    col = M.BLUSH[n - 1]
    for s_ in (-1, 1):
        c.save()
        c.translate(s_ * 106, -110)
        c.scale(64, 53)
        g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
        # A glow, not a disc: densest in the middle, thinning smoothly to nothing.
        for t, a in ((0, 0.66), (0.35, 0.6), (0.6, 0.47), (0.8, 0.31), (0.92, 0.13), (1, 0.0)):
            g.add_color_stop_rgba(t, *col, a)
        c.set_source(g)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.fill()
        c.restore()
    return s


def hair_pic(style, centre):
    s, c = fc(centre, 620, 1024)
    c.save()
    M.hair(c, style, "back")
    # Keep the face clear: the hair lies above the face parts.
    c.set_operator(cairo.OPERATOR_CLEAR)
    G.head_path(c)
    c.fill()
    # And the neck and chest: the hair falls behind the shoulders there.
    c.move_to(-110, -120)
    c.line_to(110, -120)
    c.line_to(150, -260)
    c.line_to(230, -900)
    c.line_to(-230, -900)
    c.line_to(-150, -260)
    c.close_path()
    c.fill()
    # The ears peek out through the hair, so earrings hang from a lobe.
    for sgn in (-1, 1):
        G.ear_path(c, sgn)
        c.fill()
    c.restore()
    M.hair(c, style, "front")
    return s


def crown_use(n, w=220, h=140):
    s, c = T.canvas(w, h)
    c.translate(0, 40)
    M.crown(c, n)
    return s


def earring_use(n):
    s, c = fc((366, 425), 400, 280)
    for sgn in (-1, 1):
        c.save()
        c.translate(sgn * G.EAR_LOBE[0], G.EAR_LOBE[1])
        M.earring(c, n, 16)
        c.restore()
    return s


def necklace_use(n):
    s, c = fc((371, 199), 320, 200)
    c.translate(0, (199 + 70 - MF[1]) / KM)
    M.necklace(c, n, 260, 110)
    return s


def background():
    s = K.surface(768, 1024)
    c = K.ctx(s)
    K.vgrad(c, 0, 1024, (0.96, 0.84, 0.98), (1.0, 0.9, 0.92))
    c.paint()
    for x in range(0, 768, 48):
        c.rectangle(x, 0, 24, 1024)
        K.rgba(c, K.WHITE, 0.18)
        c.fill()
    # A vanity mirror framed with bulbs around the girl: a gold frame with a rim of
    # light and shade, glass with the soft shine of a real mirror, warm glowing bulbs.
    K.rounded_rect(c, 60, 44, 648, 820, 90)
    K.rgba(c, (0.5, 0.25, 0.4), 0.25)
    c.fill()
    K.rounded_rect(c, 60, 40, 648, 820, 90)
    K.vgrad(c, 40, 860, K.lighter(K.GOLD, 0.35), K.darker(K.GOLD, 0.9))
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(K.GOLD, 0.7))
    c.stroke()
    K.rounded_rect(c, 80, 60, 608, 780, 76)
    K.vgrad(c, 60, 840, (0.88, 0.95, 1.0), (0.78, 0.88, 0.98))
    c.fill_preserve()
    c.save()
    c.clip()
    for x0, w, a in ((150, 70, 0.35), (250, 26, 0.3), (560, 40, 0.18)):
        c.move_to(x0, 60)
        c.line_to(x0 + w, 60)
        c.line_to(x0 + w - 330, 840)
        c.line_to(x0 - 330, 840)
        c.close_path()
        g = cairo.LinearGradient(0, 60, 0, 700)
        g.add_color_stop_rgba(0, 1, 1, 1, a)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        c.set_source(g)
        c.fill()
    c.restore()
    K.rounded_rect(c, 80, 60, 608, 780, 76)
    c.set_line_width(6)
    K.rgba(c, (0.45, 0.55, 0.75), 0.25)
    c.stroke()

    def bulb(x, y):
        g = cairo.RadialGradient(x, y, 4, x, y, 30)
        g.add_color_stop_rgba(0, 1.0, 0.96, 0.7, 0.55)
        g.add_color_stop_rgba(1, 1.0, 0.96, 0.7, 0.0)
        c.set_source(g)
        c.arc(x, y, 30, 0, 2 * math.pi)
        c.fill()
        K.ellipse(c, x, y, 13, 13)
        K.rgrad(c, x - 4, y - 4, 14, (1.0, 1.0, 0.95), (1.0, 0.9, 0.55))
        c.fill_preserve()
        c.set_line_width(1.5)
        K.rgba(c, K.darker(K.GOLD, 0.75))
        c.stroke()
        K.ellipse(c, x - 4, y - 5, 4, 3)
        K.rgba(c, K.WHITE, 0.9)
        c.fill()
    for i in range(9):
        for x in (70, 698):
            bulb(x, 100 + i * 88)
    for i in range(7):
        bulb(130 + i * 85, 50)
    c.rectangle(0, 860, 768, 164)
    K.vgrad(c, 860, 1024, (0.9, 0.65, 0.78), (0.75, 0.5, 0.65))
    c.fill()
    return s


# The bar's top edge (design height): tall enough that the held pencils and lipsticks,
# whose tips sit where the room paints, stand inside it at rest. The picture is shown
# centred at height 78, so it reaches below the screen, where nothing shows.
BAR_Y, BAR_RIM, BAR_FOOT = 78, 174, 5
BAR_H = 2 * (BAR_RIM + 7 - BAR_Y)


def panel_bar():
    s = K.surface(768, BAR_H)
    c = K.ctx(s)
    top = BAR_Y + BAR_H / 2 - BAR_RIM
    h = BAR_RIM - BAR_FOOT
    K.rounded_rect(c, 4, top + 6, 760, h, 36)
    K.rgba(c, (0.4, 0.2, 0.4), 0.35)
    c.fill()
    K.rounded_rect(c, 4, top, 760, h, 36)
    K.vgrad(c, top, top + h, (0.95, 0.85, 1.0), (0.76, 0.6, 0.95))
    c.fill_preserve()
    c.set_line_width(5)
    K.rgba(c, K.GOLD)
    c.stroke()
    # A soft shelf line near the top, so the tools read as standing on it.
    K.rounded_rect(c, 24, top + 8, 720, 16, 8)
    K.rgba(c, K.WHITE, 0.35)
    c.fill()
    return s


def arrow(right, w=80, h=84, col=K.HOT_PINK):
    """The tool bar's page arrow: big, bold and rimmed, so a child sees there is more.
    The arrow menu spaces them 590 apart plus their width: 80 keeps both on the screen
    and clear of the tools beside them."""
    s, c = T.canvas(w, h)
    if not right:
        c.scale(-1, 1)
    for dy, fill in ((4, None), (0, col)):
        c.move_to(-w * 0.32, -h * 0.4 + dy)
        c.line_to(w * 0.4, dy)
        c.line_to(-w * 0.32, h * 0.4 + dy)
        c.close_path()
        if fill is None:
            K.rgba(c, K.darker(col, 0.5), 0.35)
            c.fill()
            continue
        K.vgrad(c, -h / 2, h / 2, K.lighter(col, 0.35), K.darker(col, 0.85))
        c.fill_preserve()
        c.set_line_width(6)
        K.rgba(c, K.WHITE)
        c.stroke()
    return s


def vertical_arrow(up):
    return T.page_arrow(80, 52, 30, -18, 16, up)


def side_panel():
    s = K.surface(150, 720)
    c = K.ctx(s)
    K.rounded_rect(c, 4, 4, 180, 712, 40)
    K.vgrad(c, 0, 720, (1.0, 0.9, 0.96), (0.96, 0.72, 0.86), 0.96, 0.96)
    c.fill_preserve()
    c.set_line_width(5)
    K.rgba(c, K.GOLD)
    c.stroke()
    return s


# Every button on the bar is one gold-rimmed disc of one size (the brow shapes, packed
# closer, a little smaller); the palettes are the same gold-rimmed case, and the tools
# that are held (pencils, applicators, sponges, lipsticks) share its pearl and gold.
DISC_R = 42
PEARL = (1.0, 0.95, 0.97)
SHADE = (0.35, 0.15, 0.35)


def _shadowed(c, draw, dy=3.0, alpha=0.3):
    """Draws `draw(c)` over a soft copy of its own shape a little lower: the one
    shadow every tool on the bar casts."""
    c.push_group()
    draw(c)
    pat = c.pop_group()
    c.save()
    c.translate(0, dy)
    c.set_source_rgba(*SHADE, alpha)
    c.mask(pat)
    c.restore()
    c.set_source(pat)
    c.paint()


def tool_disc(kind, col):
    # The three brow shapes stand only 68 to 79 apart on their page, and the tool bar
    # hit-tests the picture's box: theirs is no wider than that, so taps land true.
    brow = kind.startswith("brow")
    s, c = T.canvas(*((64, 80) if brow else (110, 110)))
    K.button_disc(c, 0, 0, 31 if brow else DISC_R, col)
    c.save()
    if kind == "eye":
        c.scale(0.5, -0.5)
        c.translate(-G.EYE_L[0], -G.EYE_L[1])
        K.ellipse(c, G.EYE_L[0], G.EYE_L[1], G.EYE_RX, G.EYE_RY)
        K.rgba(c, K.WHITE)
        c.fill()
        M.iris(c, 3, G.EYE_L)
        G.lid_open(c, -1)
    elif kind == "liner":
        c.rotate(0.6)
        K.rounded_rect(c, -7, -36, 14, 66, 6)
        K.fill_outline(c, (0.15, 0.12, 0.2), 2.5, K.WHITE)
        c.move_to(-7, -36)
        c.line_to(0, -48)
        c.line_to(7, -36)
        K.rgba(c, (0.15, 0.12, 0.2))
        c.fill()
    elif kind.startswith("brow"):
        shape = int(kind[-1])
        c.scale(0.32, -0.32)
        c.translate(-G.EYE_R[0], -G.BROW_Y)
        M.brow_path(c, shape, 1)
        K.rgba(c, G.BROW)
        c.fill()
    elif kind == "comb":
        c.scale(0.7, 0.7)
        T.comb(c, K.WHITE)
    elif kind == "crown":
        c.translate(0, 16)
        c.scale(0.45, 0.45)
        M.crown(c, 1)
    elif kind == "earring":
        c.scale(1.6, -1.6)
        c.translate(0, 14)
        M.earring(c, 3, 10)
    elif kind == "necklace":
        c.scale(0.4, -0.4)
        c.translate(0, 20)
        M.necklace(c, 3, 150, 70)
    c.restore()
    return s


def lash_button(t):
    s, c = T.canvas(100, 90)
    K.button_disc(c, 0, 0, 42, K.PEACH)
    c.scale(0.45, -0.45)
    c.translate(-G.EYE_R[0], -G.EYE_R[1] - 10)
    M.lidded_eye(c, *G.EYE_R, with_iris=True)
    M.lashes(c, t)
    return s


def lash_colour_button(t, k):
    # 76 apart on their page: the picture stays narrower than that.
    s, c = T.canvas(72, 80)
    K.button_disc(c, 0, 0, 34, K.lighter(M.LASH_COL[k - 1], 0.55))
    c.scale(0.34, -0.34)
    c.translate(-G.EYE_R[0], -G.EYE_R[1] - 10)
    M.lidded_eye(c, *G.EYE_R, with_iris=True)
    M.lashes(c, t, M.LASH_COL[k - 1])
    return s


def brow_brush(shape, colour):
    """An eyebrow pencil-brush; its tip shows the colour and the shape's stroke. The
    brushes stand 68 apart, so the picture is narrower than that."""
    s, c = T.canvas(64, 120)
    col = M.BROW_COL[colour - 1]

    def pencil(c):
        c.save()
        c.rotate(0.25)
        K.rounded_rect(c, -7, -20, 14, 72, 6)
        K.fill_outline(c, PEARL, 2.5)
        K.rounded_rect(c, -7.5, -22, 15, 12, 3)
        K.fill_outline(c, K.GOLD, 2, K.darker(K.GOLD, 0.6))
        K.rounded_rect(c, -3, -8, 4, 54, 2)
        K.rgba(c, K.WHITE, 0.7)
        c.fill()
        c.move_to(-8, -20)
        c.curve_to(-10, -36, -2, -50, 0, -52)
        c.curve_to(2, -50, 10, -36, 8, -20)
        c.close_path()
        K.fill_outline(c, col, 2, K.darker(col, 0.6))
        c.restore()
        c.save()
        c.translate(0, 44)
        c.scale(0.28, -0.28)
        c.translate(-G.EYE_R[0], -G.BROW_Y)
        M.brow_path(c, shape, 1)
        K.rgba(c, col)
        c.fill()
        c.restore()

    _shadowed(c, pencil)
    return s


def palette(cols, w=120, h=90):
    """A compact of one colour: the bar's gold rim round a pearl case and its pan."""
    s, c = T.canvas(w, h)
    x0, y0, ww, hh = -w / 2 + 4, -h / 2 + 3, w - 8, h - 10
    K.rounded_rect(c, x0, y0 + 4, ww, hh, 20)
    K.rgba(c, K.darker(K.GOLD, 0.6), 0.35)
    c.fill()
    K.rounded_rect(c, x0, y0, ww, hh, 20)
    K.rgrad(c, x0 + ww * 0.3, y0 + hh * 0.3, ww * 0.8, K.lighter(K.GOLD, 0.4), K.GOLD)
    c.fill()
    K.rounded_rect(c, x0 + 6, y0 + 6, ww - 12, hh - 12, 15)
    K.vgrad(c, y0, y0 + hh, K.WHITE, PEARL)
    c.fill()
    K.ellipse(c, 0, y0 + hh / 2, ww / 2 - 15, hh / 2 - 13)
    K.rgba(c, K.darker(cols, 0.75))
    c.fill()
    K.ellipse(c, 0, y0 + hh / 2 + 1, ww / 2 - 17, hh / 2 - 15)
    K.rgrad(c, -10, y0 + hh * 0.35, w / 2, K.lighter(cols, 0.45), cols)
    c.fill()
    K.gloss(c, -ww / 2 + 22, y0 + 14, ww * 0.35, hh * 0.18, 0.45)
    return s


def applicator(col):
    """A sponge-tip eye-shadow applicator carrying its colour."""
    s, c = T.canvas(50, 110)

    def tool(c):
        c.save()
        c.rotate(0.3)
        K.rounded_rect(c, -4, -16, 8, 66, 3)
        K.fill_outline(c, PEARL, 2)
        K.rounded_rect(c, -5, -16, 10, 9, 2)
        K.fill_outline(c, K.GOLD, 1.5, K.darker(K.GOLD, 0.6))
        K.ellipse(c, 0, -30, 10, 18)
        K.fill_outline(c, col, 2, K.darker(col, 0.6))
        K.ellipse(c, -3, -36, 3, 6)
        K.rgba(c, K.WHITE, 0.4)
        c.fill()
        c.restore()

    _shadowed(c, tool)
    return s


def blush_sponge(col):
    s, c = T.canvas(90, 80)

    def puff(c):
        K.ellipse(c, 0, 0, 38, 30)
        K.rgrad(c, -8, -8, 40, K.lighter(col, 0.6), col)
        c.fill_preserve()
        c.set_line_width(2.5)
        K.rgba(c, K.darker(col, 0.6))
        c.stroke()
        K.rounded_rect(c, -22, -36, 44, 12, 6)
        K.fill_outline(c, K.GOLD, 2, K.darker(K.GOLD, 0.6))

    _shadowed(c, puff)
    return s


def lipstick_tool(col):
    # Held, the room paints 56 units above the picture's centre: the bullet's tip
    # reaches up there (and the tube ends inside the picture).
    s, c = T.canvas(60, 110)
    _shadowed(c, lambda c: S.lipstick(c, col, 1.1))
    return s


def brush_stamp():
    # White in the middle: the room's wipe blend clears the canvas fully there.
    return K.soft_dot(80, 80, (1, 1, 1), 1.0, 0.45)


def hint(kind):
    s, c = T.canvas(110, 90)
    c.set_line_width(5)
    c.set_dash([10, 8])
    K.rgba(c, K.WHITE, 0.95)
    K.ellipse(c, 0, 0, 46, 34)
    c.stroke()
    c.set_dash([])
    c.save()
    c.translate(24, 10)
    c.rotate(-0.5)
    c.scale(0.5, 0.5)
    T.hand(c, point=True)
    c.restore()
    return s


def lens_thumb(n):
    s = K.surface(80, 80)
    c = K.ctx(s)
    M.thumb_frame(c, 80, 80)
    c.translate(40, 40)
    c.scale(0.95, -0.95)
    K.ellipse(c, 0, 0, 38, 36)
    K.rgba(c, K.WHITE)
    c.fill()
    M.iris(c, n)
    return s


def liner_thumb(n):
    s = K.surface(100, 70)
    c = K.ctx(s)
    M.thumb_frame(c, 100, 70)
    c.translate(50, 40)
    c.scale(0.75, -0.75)
    c.translate(-G.EYE_R[0], -G.EYE_R[1])
    K.ellipse(c, G.EYE_R[0], G.EYE_R[1], G.EYE_RX, G.EYE_RY * 0.6)
    K.rgba(c, K.WHITE)
    c.fill()
    M.liner(c, n)
    return s


# The side panel lays its hair thumbnails out by their picture height less 60 and shows
# them at 0.7, between its arrows' inner edges 250 above and below its middle. So the
# picture is 154 high (94 apart, the five within 243 of the middle) and the frame inside
# it 128 high (90 shown, in its 94).
HAIR_THUMB = (130, 154, 128)


def hair_thumb(n):
    w, h, framed = HAIR_THUMB
    s = K.surface(w, h)
    c = K.ctx(s)
    c.translate(0, (h - framed) / 2)
    M.thumb_frame(c, w, framed)
    # Long styles stay inside the frame, so neighbours never run into each other.
    K.rounded_rect(c, 5, 5, w - 10, framed - 10, 16)
    c.clip()
    c.translate(w / 2, framed * 0.5)
    c.scale(0.18, -0.18)
    M.hair(c, n, "back")
    G.skin(c)
    M.thumb_face(c)
    M.hair(c, n, "front")
    return s


def crown_thumb(n):
    s = K.surface(100, 90)
    c = K.ctx(s)
    M.thumb_frame(c, 100, 90)
    c.translate(50, 66)
    c.scale(0.48, 0.48)
    M.crown(c, n)
    return s


def earring_thumb(n):
    s = K.surface(100, 120)
    c = K.ctx(s)
    M.thumb_frame(c, 100, 120)
    c.translate(50, 26)
    c.scale(2.2, -2.2)
    M.earring(c, n, 12)
    return s


def necklace_thumb(n):
    # Shown at 0.6: a bold chain on a deep velvet cushion, so gold and silver both show.
    s = K.surface(130, 130)
    c = K.ctx(s)
    M.thumb_frame(c, 130, 130)
    K.rounded_rect(c, 12, 12, 106, 106, 14)
    K.vgrad(c, 12, 118, (0.62, 0.3, 0.55), (0.42, 0.16, 0.38))
    c.fill()
    c.translate(65, 78)
    c.scale(0.42, -0.42)
    M.necklace(c, n, 220, 120, weight=2.4)
    return s


def _pictures():
    P = {
        "makeUp_bg.png": (background, ()),
        "MakeupView_Penal.png": (panel_bar, ()),
        "Makeup_Panel_prv.png": (arrow, (False,)),
        "Makeup_Panel_next.png": (arrow, (True,)),
        "MakeUP_Side-Penal.png": (side_panel, ()),
        "MakeUP_Side-Penal_Up-Button.png": (vertical_arrow, (True,)),
        "MakeUP_Side-Penal_Bottom-Button.png": (vertical_arrow, (False,)),
        "makeUp_character_1.png": (face_base, ()),
        "makeUp_character_2.png": (eyeball, (-1,)),
        "makeUp_character_3.png": (eyeball, (1,)),
        "makeUp_character_4.png": (nose_part, ()),
        "makeUp_character_5.png": (cheek_base, ()),
        "makeUp_character_6.png": (eye_outline, ()),
        "makeUp_character_7.png": (bare_lashes, ()),
        "makeUp_character_8.png": (lips_pic, (0,)),
        "makeUp_character_9.png": (soft_brow_pic, (True,)),
        "makeUp_character_10.png": (eye_outline, ()),
        "makeUp_character_11.png": (hair_pic, (0, (389, 414))),
        "LipeDummy.png": (lips_pic, (0,)),
        "Eye Shadow Dummy.png": (shadow_base, ()),
        "Brush.png": (brush_stamp, ()),
        "MakeUp_Bottomtool_1.png": (tool_disc, ("eye", K.SKY)),
        "MakeUp_Bottomtool_2.png": (tool_disc, ("liner", K.LILAC)),
        "MakeUp_Bottomtoolextra_1.png": (applicator, ((0.15, 0.12, 0.2),)),
        "MakeUp_Bottomtool_3.png": (tool_disc, ("brow1", K.PEACH)),
        "MakeUp_Bottomtool_4.png": (tool_disc, ("brow2", K.PEACH)),
        "MakeUp_Bottomtool_5.png": (tool_disc, ("brow3", K.PEACH)),
        "Makeup_Comb-Button_Penal.png": (tool_disc, ("comb", K.HOT_PINK)),
        "Makeup_Crown_BUtton_Penal.png": (tool_disc, ("crown", K.LILAC)),
        "Makeup_Earing-Button_Penal.png": (tool_disc, ("earring", K.MINT)),
        "Makeup_Neckless_Button_Penal.png": (tool_disc, ("necklace", K.SKY)),
        "Hint_eye_blus.png": (hint, ("blush",)),
        "Hint_eye_brow.png": (hint, ("brow",)),
        "Hint_eye_shadow.png": (hint, ("shadow",)),
        "Hint_lips.png": (hint, ("lips",)),
    }
    for s_ in range(1, 4):
        P[f"EyeBrowDummyMP_{s_}.png"] = (brow_base, (s_,))
        for k in range(1, 5):
            P[f"Eye-Brow-1_Use_{s_}_{k}.png"] = (brow_pic, (s_, k))
            P[f"EyeBrow_Pattern_{s_}_{k}.png"] = (brow_brush, (s_, k))
    for t in range(1, 7):
        P[f"Eye Lash {t}_Button.png"] = (lash_button, (t,))
        for k in range(1, 4):
            P[f"Makeup_Eye Lash {t}_{k}.png"] = (lash_use, (t, k))
            P[f"Eyelash_Pattern_{t}_{k}.png"] = (lash_colour_button, (t, k))
    for n in range(1, 11):
        P[f"Makeup_Lence {n}_Use.png"] = (lens_use, (n,))
        P[f"Makeup_Lence {n}_Thumb.png"] = (lens_thumb, (n,))
        P[f"Eye Liner Use_{n}.png"] = (liner_use, (n,))
        P[f"Makeup_EYe-Liner-{n}_Thumb.png"] = (liner_thumb, (n,))
        P[f"Eye Shadow {n}_Use.png"] = (shadow_pic, (n,))
        P[f"MakeUp_Shadow Tool {n}_Penal.png"] = (palette, (M.SHADOW[n - 1],))
        P[f"MakeUp_Bottomtoolextra_{n + 1}.png"] = (applicator, (M.SHADOW[n - 1],))
        P[f"Blusher {n}_Use.png"] = (blush_pic, (n,))
        P[f"MakeUp_Blusher Tool {n}_Penal.png"] = (palette, (M.BLUSH[n - 1],))
        P[f"MakeUp_blushuse_{n}.png"] = (blush_sponge, (M.BLUSH[n - 1],))
        P[f"Lipe {n}_Use.png"] = (lips_pic, (n,))
        P[f"MakeUp_PanelLipestick_{n}.png"] = (lipstick_tool, (M.LIPS[n - 1],))
        P[f"Hair {n}_Use.png"] = (hair_pic, (n, (353, 413)))
        P[f"Makeup_Hair {n}_Thumb.png"] = (hair_thumb, (n,))
        P[f"Crown {n}_Use.png"] = (crown_use, (n,))
        P[f"Makeup_Crown-{n}_Thumb.png"] = (crown_thumb, (n,))
        P[f"Earing {n}_Use.png"] = (earring_use, (n,))
        P[f"Makeup_Earing {n}_Thumb.png"] = (earring_thumb, (n,))
        P[f"Neckles {n}_Use.png"] = (necklace_use, (n,))
        P[f"Makeup_Neckles-{n}_Thumb.png"] = (necklace_thumb, (n,))
    return P


# Where the tool bar shows its pictures (design centre heights, by the room's tool
# homes and applicator shifts): each is kept inside the bar, a little under its top
# edge, instead of standing over it. The held pencils and lipsticks are drawn to fit
# as they are: their tips must stay where the room paints.
PANEL_TOP, PANEL_BOTTOM = BAR_RIM - 6, 10
PANEL_HEIGHTS = {"MakeUp_Bottomtool_1.png": 82, "MakeUp_Bottomtool_2.png": 94,
                 "MakeUp_Bottomtoolextra_1.png": 114,
                 "Makeup_Comb-Button_Penal.png": 84, "Makeup_Crown_BUtton_Penal.png": 84,
                 "Makeup_Earing-Button_Penal.png": 140, "Makeup_Neckless_Button_Penal.png": 130}
for _n in range(3, 6):
    PANEL_HEIGHTS[f"MakeUp_Bottomtool_{_n}.png"] = 113
for _t in range(1, 7):
    PANEL_HEIGHTS[f"Eye Lash {_t}_Button.png"] = 133
    for _k in range(1, 4):
        PANEL_HEIGHTS[f"Eyelash_Pattern_{_t}_{_k}.png"] = 133
for _n in range(1, 11):
    PANEL_HEIGHTS[f"MakeUp_Shadow Tool {_n}_Penal.png"] = 88
    PANEL_HEIGHTS[f"MakeUp_Bottomtoolextra_{_n + 1}.png"] = 108 if _n <= 5 else 93
    PANEL_HEIGHTS[f"MakeUp_Blusher Tool {_n}_Penal.png"] = 120 if _n <= 5 else 100
    PANEL_HEIGHTS[f"MakeUp_blushuse_{_n}.png"] = 75


def pictures():
    P = _pictures()
    for name, y in PANEL_HEIGHTS.items():
        fn, args = P[name]
        P[name] = (T.panel_fitted, (fn, args, y, PANEL_TOP, PANEL_BOTTOM))
    return P


def previews():
    L = {"layer": (0.5, 50 / 1024.0, 1.0, 0.8)}

    def ch(z, name, x, y, **o):
        # Character-layer children: layer at y 50, squashed 0.8 from its bottom.
        return (40 + z / 1000.0, name, x, y + 50, dict(L, **o))

    bare = [
        (0, "makeUp_bg.png", 384, 512, {}),
        ch(0, "makeUp_character_1.png", 365, 577),
        ch(0, "makeUp_character_2.png", 272, 575),
        ch(0, "makeUp_character_3.png", 457, 576),
        ch(0, "makeUp_character_4.png", 372, 431),
        ch(0, "makeUp_character_5.png", 370, 429),
        ch(38, "makeUp_character_6.png", 365, 577, sy=0.9),
        ch(38, "makeUp_character_7.png", 364, 595),
        ch(0, "makeUp_character_8.png", 365, 431),
        ch(16, "makeUp_character_9.png", 366, 640, sx=0.8),
        ch(56, "makeUp_character_11.png", 389, 414),
        (50, "MakeupView_Penal.png", 384, 78, {}),
        (51, "MakeUp_Bottomtool_1.png", 214, 82, {}),
        (51, "MakeUp_Bottomtool_2.png", 544, 94, {}),
        (51, "MakeUp_Bottomtoolextra_1.png", 599, 114, {}),
    ]
    full = [
        (0, "makeUp_bg.png", 384, 512, {}),
        ch(0, "makeUp_character_1.png", 365, 577),
        ch(0, "Makeup_Lence 3_Use.png", 272, 575),
        ch(0, "Makeup_Lence 3_Use.png", 457, 576),
        ch(0, "makeUp_character_4.png", 372, 431),
        ch(0, "makeUp_character_5.png", 370, 429),
        ch(5, "Blusher 2_Use.png", 360, 417, anchor=(0.5, 0.0), sy=0.8),
        ch(10, "Eye Shadow 2_Use.png", 363, 593),
        ch(15, "Eye-Brow-1_Use_2_1.png", 366, 640, sx=0.8),
        ch(18, "Eye Liner Use_2.png", 365, 581, sy=0.9),
        ch(20, "Makeup_Eye Lash 4_1.png", 364, 595),
        ch(30, "Lipe 2_Use.png", 365, 431),
        ch(39, "Neckles 3_Use.png", 371, 199),
        ch(56, "Hair 5_Use.png", 353, 413),
        ch(57, "Earing 3_Use.png", 366, 425),
        ch(1000, "Crown 1_Use.png", 373, 842),
        (50, "MakeupView_Penal.png", 384, 78, {}),
        (50, "MakeUP_Side-Penal.png", 768, 592, {"anchor": (1.0, 0.5)}),
    ]
    for i, y in enumerate((770.49, 676.69, 588.94, 497.09, 410.21)):
        full.append((190, f"Makeup_Lence {i + 1}_Thumb.png", 693, 50 + 0.8 * y, {}))
    for k, x in enumerate((127, 257, 389, 510, 639)):
        full.append((51, f"MakeUp_Shadow Tool {k + 1}_Penal.png", x, 88, {}))
        full.append((52, f"MakeUp_Bottomtoolextra_{k + 2}.png", x + 35, 108, {}))
    return {"makeup_bare": bare, "makeup_done": full}
