"""Splash, title screen, salon hub, settings buttons and the language popup.

The hub's building has see-through windows: the room pictures are its children drawn
behind it (negative z), so each room picture fills the window its positions name.
"""
import math

import cairo

from packgen import common as K
from packgen import girl as G
from packgen import lang
from packgen import things as T

# Only fonts from the packages the setup installs, so titles draw the same everywhere.
TITLE_FONTS = {2: "Noto Sans Arabic Bold", 21: "Noto Sans Devanagari Bold",
               26: "Droid Sans Fallback Bold", 29: "NanumGothic Bold",
               54: "Droid Sans Fallback Bold"}


def _sparkles(c, w, h, n, seed, col=K.WHITE, a=0.7, rmax=12):
    r = K.rng(seed)
    for _ in range(n):
        c.save()
        c.translate(r.uniform(0, w), r.uniform(0, h))
        T.sparkle(c, r.uniform(4, rmax), col, a * r.uniform(0.5, 1))
        c.restore()


def title_art(text, font, w=620, h=230):
    """The game's name as a glossy candy title."""
    s = K.surface(w, h)
    c = K.ctx(s)
    cx, cy = w / 2, h / 2 + 6
    K.ptext(c, text, cx + 5, cy + 7, font, 120, (0.62, 0.2, 0.42), outline=(0.62, 0.2, 0.42), lw=22,
            max_w=w - 60)
    K.ptext(c, text, cx, cy, font, 120, K.WHITE, outline=K.WHITE, lw=22, max_w=w - 60)
    # Fill with a pink-to-gold gradient through the glyphs.
    c.push_group()
    K.ptext(c, text, cx, cy, font, 120, K.WHITE, max_w=w - 60)
    mask = c.pop_group()
    g = cairo.LinearGradient(0, cy - 60, 0, cy + 60)
    g.add_color_stop_rgb(0, 1.0, 0.55, 0.78)
    g.add_color_stop_rgb(0.55, 0.93, 0.22, 0.55)
    g.add_color_stop_rgb(1, 0.98, 0.55, 0.25)
    c.set_source(g)
    c.mask(mask)
    c.save()
    c.translate(w - 60, 40)
    T.sparkle(c, 22, K.GOLD)
    c.restore()
    c.save()
    c.translate(52, h - 50)
    T.sparkle(c, 16, K.GOLD)
    c.restore()
    K.heart(c, w / 2, 26, 14)
    K.rgba(c, K.HOT_PINK)
    c.fill()
    return s


def main_title(idx):
    text = lang.LANGUAGES[idx][2]
    # The round bold display face the game's other titles use (other scripts fall back).
    return title_art(text, TITLE_FONTS.get(idx, "Comfortaa Bold"))


def splash():
    s = K.surface(768, 1024)
    c = K.ctx(s)
    K.rgrad(c, 384, 460, 700, (1.0, 0.86, 0.92), (0.96, 0.55, 0.72))
    c.paint()
    _sparkles(c, 768, 1024, 40, "splash")
    c.save()
    c.translate(384, 420)
    K.heart(c, 0, 10, 300)
    K.rgba(c, K.WHITE, 0.8)
    c.fill()
    K.heart(c, 0, 10, 280)
    K.rgba(c, (1.0, 0.82, 0.9), 0.9)
    c.fill_preserve()
    c.clip()
    G.place(c, 0, 50, 0.55)
    G.neck_and_body(c, outfit=(0.80, 0.45, 0.95), collar=K.PINK, bottom=-700)
    G.face(c, hair=0.9, mood="happy")
    c.restore()
    t = title_art("Tressaly", "DejaVu Sans Bold")
    c.set_source_surface(t, 384 - 310, 700)
    c.paint()
    return s


def main_bg():
    s = K.surface(768, 1024)
    c = K.ctx(s)
    K.vgrad(c, 0, 1024, (0.98, 0.80, 0.90), (0.85, 0.72, 0.96))
    c.paint()
    # Soft rays behind the girl.
    c.save()
    c.translate(384, 520)
    for i in range(16):
        c.rotate(math.pi / 8)
        c.move_to(0, 0)
        c.line_to(-70, -900)
        c.line_to(70, -900)
        c.close_path()
        K.rgba(c, K.WHITE, 0.12 if i % 2 else 0.0)
        c.fill()
    c.restore()
    # Curtains.
    for sgn in (-1, 1):
        c.save()
        if sgn > 0:
            c.translate(768, 0)
            c.scale(-1, 1)
        c.move_to(0, 0)
        c.line_to(170, 0)
        c.curve_to(120, 300, 60, 420, 110, 640)
        c.curve_to(60, 700, 20, 760, 0, 780)
        c.close_path()
        g = cairo.LinearGradient(0, 0, 170, 0)
        for k in range(7):
            g.add_color_stop_rgb(k / 6, *(K.HOT_PINK if k % 2 else K.lighter(K.HOT_PINK, 0.25)))
        c.set_source(g)
        c.fill()
        K.ellipse(c, 95, 640, 26, 14)
        K.rgba(c, K.GOLD)
        c.fill()
        c.restore()
    c.rectangle(0, 0, 768, 60)
    K.vgrad(c, 0, 60, K.HOT_PINK, K.darker(K.HOT_PINK, 0.85))
    c.fill()
    for i in range(13):
        c.arc(i * 64 + 32, 60, 32, 0, math.pi)
        K.rgba(c, K.HOT_PINK)
        c.fill()
    # Stage floor.
    c.rectangle(0, 820, 768, 204)
    K.vgrad(c, 820, 1024, (0.99, 0.85, 0.72), (0.92, 0.66, 0.55))
    c.fill()
    c.rectangle(0, 812, 768, 14)
    K.rgba(c, K.GOLD)
    c.fill()
    _sparkles(c, 768, 800, 30, "main bg")
    return s


MS_K = 0.85
MS_W, MS_H = 600, 1020
MS_FACE_Y = 470


def _ms_girl(eyes):
    """The title-screen girl, drawn 1/0.8 tall because the screen squashes her."""
    s = K.surface(MS_W, MS_H)
    c = K.ctx(s)
    # Face origin at (382, MS_FACE_Y) on screen; the picture's centre is at (382, 334).
    py = MS_H / 2 - (MS_FACE_Y - 334) / 0.8
    c.translate(MS_W / 2, py)
    c.scale(MS_K, -MS_K / 0.8)
    dress = (0.80, 0.45, 0.95)
    G.neck_and_body(c, outfit=dress, collar=K.PINK, bottom=-800)
    # Hair behind, long and wavy.
    G.face(c, eyes=eyes, mood="happy", hair=1.25)
    # A bow on top.
    for sgn in (-1, 1):
        c.move_to(150, 210)
        c.curve_to(150 + sgn * 60, 270, 150 + sgn * 60, 150, 150, 210)
        K.fill_outline(c, K.HOT_PINK, 3)
    K.ellipse(c, 150, 210, 14, 14)
    K.fill_outline(c, K.PINK, 3)
    return s


def ms_hand(k):
    # The hands sit beside the play button (x 270 to 505 on screen): each hand and what
    # it holds is drawn towards the outer side of its picture, small enough to stay clear.
    s, c = T.canvas(170, 200)
    c.translate(-32 if k == 1 else 32, 30)
    if k == 1:
        c.save()
        c.translate(-4, -70)
        c.rotate(-0.3)
        c.scale(0.85, 0.85)
        T.brush(c, K.PINK)
        c.restore()
    else:
        c.save()
        c.translate(4, -74)
        c.rotate(0.25)
        c.scale(0.75, 0.75)
        K.rounded_rect(c, -7, 10, 14, 60, 7)
        K.fill_outline(c, K.GOLD, 2.5)
        K.ellipse(c, 0, -20, 40, 46)
        K.fill_outline(c, K.GOLD, 3)
        K.ellipse(c, 0, -20, 32, 38)
        K.vgrad(c, -58, 18, (0.85, 0.95, 1.0), (0.6, 0.8, 0.96))
        c.fill()
        c.set_line_width(6)
        K.rgba(c, K.WHITE, 0.6)
        c.move_to(-16, -30)
        c.line_to(0, -46)
        c.stroke()
        c.restore()
    # A fist round the handle, which rises out of it: held, not balanced on fingertips.
    c.scale(-1.15 if k == 2 else 1.15, 1.15)  # the thumbs towards each other
    T.hand(c, grip=True)
    return s


def _glyph(c, kind, col=K.WHITE):
    """White symbols on the round buttons."""
    K.rgba(c, col)
    c.set_line_width(7)
    if kind == "gear":
        for i in range(8):
            c.save()
            c.rotate(i * math.pi / 4)
            c.rectangle(-6, -26, 12, 10)
            c.fill()
            c.restore()
        c.arc(0, 0, 18, 0, 2 * math.pi)
        c.fill()
        c.arc(0, 0, 7, 0, 2 * math.pi)
        K.rgba(c, K.darker(K.LILAC, 0.7))
        c.fill()
    elif kind == "music":
        K.ellipse(c, -10, 14, 10, 8)
        K.ellipse(c, 14, 8, 10, 8)
        c.fill()
        c.set_line_width(5)
        c.move_to(-1, 14)
        c.line_to(-1, -18)
        c.line_to(23, -24)
        c.line_to(23, 8)
        c.stroke()
    elif kind == "voice":
        c.move_to(-22, -8)
        c.line_to(-10, -8)
        c.line_to(4, -20)
        c.line_to(4, 20)
        c.line_to(-10, 8)
        c.line_to(-22, 8)
        c.close_path()
        c.fill()
        c.set_line_width(4)
        for r in (12, 20):
            c.arc(6, 0, r, -0.7, 0.7)
            c.stroke()
    elif kind == "globe":
        c.set_line_width(4)
        c.arc(0, 0, 22, 0, 2 * math.pi)
        c.stroke()
        K.ellipse(c, 0, 0, 10, 22)
        c.stroke()
        c.move_to(-22, 0)
        c.line_to(22, 0)
        c.move_to(-18, -11)
        c.line_to(18, -11)
        c.move_to(-18, 11)
        c.line_to(18, 11)
        c.stroke()
    elif kind == "home":
        c.move_to(-24, 0)
        c.line_to(0, -22)
        c.line_to(24, 0)
        c.line_to(16, 0)
        c.line_to(16, 20)
        c.line_to(-16, 20)
        c.line_to(-16, 0)
        c.close_path()
        c.fill()
        c.rectangle(-5, 6, 10, 14)
        K.rgba(c, K.darker(K.SKY, 0.6))
        c.fill()
    elif kind == "share":
        for (x, y) in ((-14, 0), (14, -14), (14, 14)):
            c.arc(x, y, 7, 0, 2 * math.pi)
            c.fill()
        c.set_line_width(4)
        c.move_to(-14, 0)
        c.line_to(14, -14)
        c.move_to(-14, 0)
        c.line_to(14, 14)
        c.stroke()
    elif kind in ("next", "prev"):
        sgn = 1 if kind == "next" else -1
        c.move_to(-12 * sgn, -20)
        c.line_to(14 * sgn, 0)
        c.line_to(-12 * sgn, 20)
        c.set_line_width(9)
        c.stroke()
    elif kind == "close":
        c.set_line_width(8)
        c.move_to(-14, -14)
        c.line_to(14, 14)
        c.move_to(14, -14)
        c.line_to(-14, 14)
        c.stroke()
    elif kind == "done":
        c.set_line_width(8)
        c.move_to(-16, 0)
        c.line_to(-4, 14)
        c.line_to(18, -14)
        c.stroke()
    elif kind == "reply":
        c.set_line_width(6)
        c.arc(0, 2, 16, math.pi * 1.1, math.pi * 2.6)
        c.stroke()
        c.move_to(-26, -8)
        c.line_to(-12, -16)
        c.line_to(-10, 0)
        c.close_path()
        c.fill()


def round_button(kind, col, off=False, size=96, shown=1.0):
    """A round button; `shown` draws it smaller in the same picture (and touch area),
    for a screen that shows it beside a button it scales down."""
    s, c = T.canvas(size, size)
    r = (size / 2 - 4) * shown
    K.button_disc(c, 0, 0, r, col)
    c.save()
    c.scale(r / 44, r / 44)
    _glyph(c, kind)
    if off:
        c.set_line_width(8)
        K.rgba(c, (0.9, 0.1, 0.2))
        c.move_to(-26, -26)
        c.line_to(26, 26)
        c.stroke()
    c.restore()
    return s


def play_button():
    s, c = T.canvas(250, 140)
    K.rounded_rect(c, -118, -56, 236, 120, 60)
    K.rgba(c, (0.55, 0.15, 0.35), 0.4)
    c.fill()
    K.rounded_rect(c, -118, -64, 236, 120, 60)
    K.vgrad(c, -64, 56, (0.55, 0.95, 0.6), (0.15, 0.7, 0.35))
    c.fill_preserve()
    c.set_line_width(7)
    K.rgba(c, K.WHITE)
    c.stroke()
    c.move_to(-26, -38)
    c.line_to(38, -4)
    c.line_to(-26, 30)
    c.close_path()
    K.rgba(c, K.WHITE)
    c.fill()
    K.rounded_rect(c, -96, -56, 192, 30, 15)
    K.rgba(c, K.WHITE, 0.3)
    c.fill()
    return s


# ---------------------------------------------------------------- the hub

BW, BH = 768, 900
# Windows of the building, in building coordinates (y up): x0, y0, x1, y1.
WINDOWS = {
    "spa": (118, 590, 352, 752),
    "makeup": (414, 590, 648, 752),
    "hairDey": (118, 402, 352, 564),
    "hairSalon": (414, 402, 648, 564),
    "dressup": (414, 232, 648, 378),
    "reception": (150, 30, 420, 226),
}
ROOM_POS = {"spa": (235, 674), "makeup": (512, 666), "hairDey": (237, 484),
            "hairSalon": (537, 484), "dressup": (526, 317), "reception": (286, 140)}
ROOM_WALL = {"spa": (0.70, 0.92, 0.90), "makeup": (0.96, 0.80, 0.92), "hairDey": (0.96, 0.90, 0.70),
             "hairSalon": (0.85, 0.82, 0.98), "dressup": (0.98, 0.84, 0.78),
             "reception": (1.0, 0.93, 0.82)}


def _sun(c, x, y, r):
    """A warm sun in front of the clouds: a soft glow, round-ended rays and a shaded face."""
    g = cairo.RadialGradient(x, y, r * 0.8, x, y, r * 1.9)
    g.add_color_stop_rgba(0, 1.0, 0.95, 0.6, 0.55)
    g.add_color_stop_rgba(1, 1.0, 0.95, 0.6, 0.0)
    c.set_source(g)
    c.arc(x, y, r * 1.9, 0, 2 * math.pi)
    c.fill()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_width(r * 0.2)
    K.rgba(c, (1.0, 0.82, 0.35), 0.9)
    for k in range(12):
        a = k * math.pi / 6 + 0.13
        c.move_to(x + r * 1.18 * math.cos(a), y + r * 1.18 * math.sin(a))
        c.line_to(x + r * (1.45 if k % 2 else 1.32) * math.cos(a), y + r * (1.45 if k % 2 else 1.32) * math.sin(a))
    c.stroke()
    c.set_line_cap(cairo.LINE_CAP_BUTT)
    c.arc(x, y, r, 0, 2 * math.pi)
    K.rgrad(c, x - r * 0.35, y - r * 0.35, r * 1.3, (1.0, 0.97, 0.7), (1.0, 0.78, 0.3))
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, (0.98, 0.68, 0.25), 0.8)
    c.stroke()
    K.gloss(c, x - r * 0.55, y - r * 0.72, r * 0.9, r * 0.45, 0.4)


def hub_bg():
    s = K.surface(768, 1024)
    c = K.ctx(s)
    K.vgrad(c, 0, 800, (0.55, 0.78, 1.0), (0.85, 0.93, 1.0))
    c.paint()
    r = K.rng("hub clouds")
    for _ in range(7):
        x, y = r.uniform(0, 768), r.uniform(40, 300)
        for k in range(4):
            K.ellipse(c, x + k * 34 - 50, y + (k % 2) * 10, 46, 30)
        K.rgba(c, K.WHITE, 0.9)
        c.fill()
    _sun(c, 660, 110, 56)
    c.rectangle(0, 860, 768, 164)
    K.vgrad(c, 860, 1024, (0.55, 0.85, 0.45), (0.35, 0.68, 0.30))
    c.fill()
    for i in range(0, 768, 40):
        K.ellipse(c, i + 20, 862, 30, 16)
        K.rgba(c, (0.45, 0.78, 0.38))
        c.fill()
    return s


def _bpt(x, y):
    """Building coordinates (y up) to building-picture pixels."""
    return x, BH - y


def building():
    s = K.surface(BW, BH)
    c = K.ctx(s)
    # Facade.
    K.rounded_rect(c, 90, 70, 588, 830, 20)
    K.vgrad(c, 70, 900, (1.0, 0.80, 0.86), (0.98, 0.66, 0.76))
    c.fill()
    # Floors' ledges.
    for yb in (578, 390, 226):
        x, y = _bpt(80, yb)
        K.rounded_rect(c, x, y - 6, 608, 16, 6)
        K.rgba(c, K.WHITE)
        c.fill()
    # Roof with the sign.
    c.move_to(60, 122)
    c.line_to(384, 4)
    c.line_to(708, 122)
    c.close_path()
    K.vgrad(c, 4, 122, (0.82, 0.55, 0.95), (0.62, 0.36, 0.82))
    c.fill_preserve()
    c.set_line_width(6)
    K.rgba(c, K.WHITE)
    c.stroke()
    K.rounded_rect(c, 254, 50, 260, 52, 24)
    K.fill_outline(c, K.WHITE, 4, K.GOLD)
    K.ptext(c, "Tressaly", 384, 76, "DejaVu Sans Bold", 30, K.HOT_PINK)
    # The wall left of the dress-up room: a window with tied curtains, a heart garland
    # and a flower box, a picture of the building like its others (nothing to tap).
    x0, y0, x1, y1 = 118, 232, 352, 378
    wx, wy, ww, wh = x0, BH - y1, x1 - x0, y1 - y0
    K.rounded_rect(c, wx - 8, wy - 8, ww + 16, wh + 16, 22)
    K.rgba(c, K.WHITE)
    c.fill()
    K.rounded_rect(c, wx, wy, ww, wh, 16)
    K.vgrad(c, wy, wy + wh, (0.72, 0.88, 1.0), (0.9, 0.96, 1.0))
    c.fill()
    for cx, cy, r in ((wx + 60, wy + 52, 16), (wx + 82, wy + 46, 20), (wx + 104, wy + 54, 14)):
        K.ellipse(c, cx, cy, r * 1.3, r * 0.8)
        K.rgba(c, K.WHITE, 0.95)
        c.fill()
    c.set_line_width(5)
    K.rgba(c, K.WHITE)
    c.move_to(wx + ww / 2, wy)
    c.line_to(wx + ww / 2, wy + wh)
    c.stroke()
    for side in (-1, 1):
        edge = wx if side < 0 else wx + ww
        c.move_to(edge, wy + 4)
        c.line_to(edge - side * 52, wy + 4)
        c.curve_to(edge - side * 30, wy + 50, edge - side * 14, wy + 70, edge - side * 20, wy + wh - 10)
        c.line_to(edge, wy + wh - 10)
        c.close_path()
        K.vgrad(c, wy, wy + wh, K.lighter(K.PINK, 0.3), K.PINK)
        c.fill()
        K.ellipse(c, edge - side * 22, wy + 70, 7, 5)
        K.rgba(c, K.GOLD)
        c.fill()
    # The garland: a string with little hearts hanging across the top.
    c.set_line_width(1.5)
    K.rgba(c, K.darker(K.PINK, 0.7))
    c.move_to(wx + 10, wy + 12)
    c.curve_to(wx + ww * 0.35, wy + 34, wx + ww * 0.65, wy + 34, wx + ww - 10, wy + 12)
    c.stroke()
    for i in range(7):
        t = (i + 0.5) / 7
        hx = wx + 10 + (ww - 20) * t
        hy = wy + 12 + 22 * 4 * t * (1 - t) + 6
        K.heart(c, hx, hy, 6)
        K.rgba(c, K.HOT_PINK if i % 2 else K.GOLD)
        c.fill()
    # The flower box on the sill.
    K.rounded_rect(c, wx + 20, wy + wh - 26, ww - 40, 20, 5)
    K.vgrad(c, wy + wh - 26, wy + wh - 6, (0.85, 0.6, 0.45), (0.68, 0.45, 0.32))
    c.fill()
    for i in range(6):
        fx = wx + 36 + i * (ww - 72) / 5
        K.ellipse(c, fx, wy + wh - 32, 8, 8)
        K.rgba(c, (K.HOT_PINK, K.GOLD, K.LILAC)[i % 3])
        c.fill()
        K.ellipse(c, fx, wy + wh - 32, 3, 3)
        K.rgba(c, K.WHITE)
        c.fill()
    # A kitten asleep on the sill, curled up by the flowers.
    kx, ky = wx + ww * 0.5, wy + wh - 30
    fur, dk = (1.0, 0.78, 0.52), (0.78, 0.5, 0.3)
    c.set_line_width(7)
    K.rgba(c, dk)
    c.move_to(kx + 24, ky + 2)
    c.curve_to(kx + 44, ky - 2, kx + 46, ky - 22, kx + 30, ky - 24)
    c.stroke()
    c.set_line_width(4.5)
    K.rgba(c, fur)
    c.move_to(kx + 24, ky + 2)
    c.curve_to(kx + 44, ky - 2, kx + 46, ky - 22, kx + 30, ky - 24)
    c.stroke()
    K.ellipse(c, kx, ky - 12, 30, 17)
    K.fill_outline(c, fur, 2.5, dk)
    K.ellipse(c, kx - 24, ky - 22, 15, 13)
    K.fill_outline(c, fur, 2.5, dk)
    for sx in (-1, 1):
        c.move_to(kx - 24 + sx * 6, ky - 32)
        c.line_to(kx - 24 + sx * 13, ky - 42)
        c.line_to(kx - 24 + sx * 14, ky - 28)
        c.close_path()
        K.fill_outline(c, fur, 2, dk)
    c.set_line_width(1.8)
    K.rgba(c, (0.4, 0.25, 0.2))
    for sx in (-1, 1):
        c.move_to(kx - 24 + sx * 8, ky - 23)
        c.curve_to(kx - 24 + sx * 6, ky - 20, kx - 24 + sx * 3, ky - 20, kx - 24 + sx * 2, ky - 23)
    c.stroke()
    K.ellipse(c, kx - 24, ky - 18, 2, 1.5)
    K.rgba(c, K.HOT_PINK)
    c.fill()
    for zx, zy, zs in ((kx - 8, ky - 44, 7), (kx + 2, ky - 56, 9)):
        K.ptext(c, "z", zx, zy, "DejaVu Sans Bold", zs + 4, K.WHITE)
    # Window frames, then cut the windows out so the rooms behind show.
    for key, (x0, y0, x1, y1) in WINDOWS.items():
        K.rounded_rect(c, x0 - 10, BH - y1 - 10, x1 - x0 + 20, y1 - y0 + 20, 22)
        K.rgba(c, K.WHITE)
        c.fill()
        K.rounded_rect(c, x0 - 10, BH - y1 - 10, x1 - x0 + 20, y1 - y0 + 20, 22)
        c.set_line_width(3)
        K.rgba(c, K.GOLD)
        c.stroke()
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for key, (x0, y0, x1, y1) in WINDOWS.items():
        K.rounded_rect(c, x0, BH - y1, x1 - x0, y1 - y0, 16)
        c.fill()
    c.restore()
    # Awnings over the windows.
    for key, (x0, y0, x1, y1) in WINDOWS.items():
        if key == "reception":
            continue
        n = 7
        wdt = (x1 - x0 + 20) / n
        for i in range(n):
            xx = x0 - 10 + i * wdt
            c.move_to(xx, BH - y1 - 24)
            c.line_to(xx + wdt, BH - y1 - 24)
            c.line_to(xx + wdt, BH - y1 - 6)
            c.arc(xx + wdt / 2, BH - y1 - 6, wdt / 2, 0, math.pi)
            c.close_path()
            K.rgba(c, K.HOT_PINK if i % 2 == 0 else K.WHITE)
            c.fill()
    # Bushes at the foot of the building; the one in the corner also hides the hub's
    # spare dryer frame, which sits unplaced at the building's origin.
    for k in range(3):
        K.ellipse(c, 10 + k * 34, BH - 22 - (k % 2) * 14, 48, 40)
    K.rgba(c, (0.35, 0.7, 0.35))
    c.fill()
    for x in (110, 520, 600, 680):
        for k in range(3):
            K.ellipse(c, x + k * 26, BH - 30 - (k % 2) * 10, 30, 26)
        K.rgba(c, (0.35, 0.7, 0.35))
        c.fill()
    return s


def _room_canvas(key):
    x0, y0, x1, y1 = WINDOWS[key]
    cx, cy = ROOM_POS[key]
    # Big enough to cover its window from its own centre.
    w = int(2 * max(cx - x0, x1 - cx) + 20)
    h = int(2 * max(cy - y0, y1 - cy) + 20)
    s = K.surface(w, h)
    c = K.ctx(s)
    return s, c, w, h, (cx, cy)


def room_interior(key):
    s, c, w, h, (cx, cy) = _room_canvas(key)
    # Only its own window shows it: what reaches past would show in the next window
    # (the reception's corner stood in the dress-up room).
    x0, y0, x1, y1 = WINDOWS[key]
    c.rectangle(x0 - cx + w / 2, cy + h / 2 - y1, x1 - x0, y1 - y0)
    c.clip()
    wall = ROOM_WALL[key]
    c.rectangle(0, 0, w, h)
    K.vgrad(c, 0, h, K.lighter(wall, 0.3), wall)
    c.fill()
    c.rectangle(0, h * 0.72, w, h * 0.28)
    K.rgba(c, K.darker(wall, 0.85))
    c.fill()
    for i in range(0, w, 30):
        c.rectangle(i, 0, 14, h * 0.72)
    K.rgba(c, K.WHITE, 0.18)
    c.fill()
    c.save()
    c.translate(w / 2, h / 2)
    if key == "spa":
        K.rounded_rect(c, -90, 20, 120, 40, 20)
        K.fill_outline(c, K.WHITE, 3, (0.5, 0.7, 0.8))
        T.foam(c, 26, K.rng("spa tub"))
    elif key == "makeup":
        K.ellipse(c, -40, -30, 44, 52)
        K.fill_outline(c, K.GOLD, 3)
        K.ellipse(c, -40, -30, 36, 44)
        K.rgba(c, (0.85, 0.95, 1.0))
        c.fill()
        for a in range(8):
            r = math.radians(a * 45)
            K.ellipse(c, -40 + 48 * math.cos(r), -30 + 56 * math.sin(r), 5, 5)
            K.rgba(c, (1.0, 0.95, 0.6))
            c.fill()
    elif key == "hairDey":
        for i, col in enumerate((K.HOT_PINK, K.SKY, K.MINT, K.GOLD, K.LILAC)):
            K.ellipse(c, -90 + i * 28, -52, 12, 12)
            K.rgba(c, col)
            c.fill()
    elif key == "hairSalon":
        K.ellipse(c, -50, -26, 40, 48)
        K.fill_outline(c, K.WHITE, 4, K.GOLD)
        K.ellipse(c, -50, -26, 32, 40)
        K.rgba(c, (0.8, 0.92, 1.0))
        c.fill()
    elif key == "dressup":
        c.set_line_width(5)
        K.rgba(c, (0.6, 0.45, 0.35))
        c.move_to(-110, -50)
        c.line_to(110, -50)
        c.stroke()
        for i, col in enumerate((K.LILAC, K.MINT, K.PEACH)):
            c.save()
            c.translate(-90 + i * 36, -10)
            c.scale(0.35, 0.35)
            dress(c, col)
            c.restore()
    elif key == "reception":
        # High on the wall, clear of the receptionists' heads: a framed heart (the
        # building's name is on its roof only).
        K.rounded_rect(c, -26, -86, 52, 40, 10)
        K.fill_outline(c, K.WHITE, 3, K.GOLD)
        K.heart(c, 0, -64, 11)
        K.rgba(c, K.HOT_PINK)
        c.fill()
    c.restore()
    return s


def dress(c, col):
    """A party dress on a hanger (centre at the waist)."""
    c.set_line_width(4)
    K.rgba(c, (0.5, 0.4, 0.35))
    c.move_to(0, -110)
    c.line_to(0, -96)
    c.move_to(-40, -72)
    c.line_to(0, -96)
    c.line_to(40, -72)
    c.stroke()
    c.move_to(-26, -80)
    c.line_to(26, -80)
    c.line_to(20, -10)
    c.line_to(70, 90)
    c.curve_to(20, 104, -20, 104, -70, 90)
    c.line_to(-20, -10)
    c.close_path()
    K.vgrad(c, -80, 100, K.lighter(col, 0.3), col)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(col, 0.6))
    c.stroke()
    K.rounded_rect(c, -22, -16, 44, 12, 4)
    K.rgba(c, K.GOLD)
    c.fill()


def mini_girl(hair_col, dress_col, eyes_open=True, hair_len=1.0, w=90, h=120, face_only=False,
              face_at=None, k=None):
    """The small hub characters: the same girl, seen from further away (`face_at`: the
    pixel of the point between her eyes, by default a third of the way down)."""
    s = K.surface(w, h)
    c = K.ctx(s)
    if k is None:
        k = 0.16 if not face_only else 0.2
    c.translate(*(face_at or (w / 2, h * 0.36)))
    c.scale(k, -k)
    G.neck_and_body(c, outfit=dress_col, collar=K.WHITE, bottom=-420)
    G.face(c, eyes="open" if eyes_open else "closed", mood="happy", hair=hair_len, hair_col=hair_col)
    return s


HUB_GIRLS = {
    # name: (hair colour, dress colour, hair length)
    "LS_hairSalon_1.png": ((0.55, 0.30, 0.16), K.PINK, 1.0),
    "LS_spa_1.png": ((0.30, 0.16, 0.10), K.MINT, 0.9),
    "LS_hairDey_1.png": ((0.95, 0.45, 0.25), K.GOLD, 1.1),
    "LS_makeup_1.png": ((0.20, 0.12, 0.10), K.LILAC, 1.2),
    "LS_dressup_1.png": ((0.96, 0.80, 0.45), K.HOT_PINK, 1.1),
    "LS_reception_1.png": ((0.40, 0.22, 0.12), K.SKY, 0.8),
    "LS_reception_2.png": ((0.15, 0.10, 0.08), K.PEACH, 1.0),
}
CLOSED = {"LS_CloseEyes1.png": "LS_hairSalon_1.png", "LS_CloseEyes2.png": "LS_spa_1.png",
          "LS_CloseEyes3.png": "LS_hairDey_1.png", "LS_CloseEyes4.png": "LS_makeup_1.png",
          "LS_CloseEyes5.png": "LS_dressup_1.png", "LS_CloseEyes6.png": "LS_reception_1.png",
          "LS_CloseEyes7.png": "LS_reception_2.png"}


# The receptionists stand behind the counter with their faces level, below the sign and
# inside the window (x 150 to 420): the second one's picture sits at x 391, so she is
# drawn 21 to the left of its centre, in a picture wide enough to hold her hair. Face
# point, in pixels of a 130 x 170 picture, and scale.
RECEPTION_FACE = {"LS_reception_1.png": ((65, 75), 0.15), "LS_reception_2.png": ((44, 97), 0.15)}


def hub_girl(name, eyes_open=True):
    hair, dress_col, ln = HUB_GIRLS[name]
    if name in RECEPTION_FACE:
        at, k = RECEPTION_FACE[name]
        return mini_girl(hair, dress_col, eyes_open, ln, w=130, h=170, face_at=at, k=k)
    return mini_girl(hair, dress_col, eyes_open, ln)


def spa_overlay():
    """Fades in over the spa girl: a towel turban and a green face mask."""
    s = K.surface(90, 120)
    c = K.ctx(s)
    c.translate(45, 120 * 0.36)
    c.scale(0.16, -0.16)
    G.head_path(c)
    c.save()
    c.clip()
    c.rectangle(-200, -40, 400, 140)
    K.rgba(c, (0.55, 0.85, 0.55), 0.8)
    c.fill()
    c.restore()
    K.ellipse(c, G.EYE_L[0], 0, 40, 30)
    K.ellipse(c, G.EYE_R[0], 0, 40, 30)
    K.rgba(c, (0.7, 0.95, 0.55))
    c.fill()
    c.move_to(-200, 120)
    c.curve_to(-220, 360, 220, 360, 200, 120)
    c.curve_to(100, 160, -100, 160, -200, 120)
    K.fill_outline(c, K.WHITE, 10, (0.6, 0.75, 0.85))
    return s


def small_thing(kind):
    if kind == "mask brush":
        # Wanders over the spa girl's face while her mask fades in: a brush laying it on.
        s, c = T.canvas(46, 40)
        c.rotate(-0.65)
        K.rounded_rect(c, 2, -4, 22, 8, 4)
        K.fill_outline(c, K.LILAC, 1.5)
        c.rectangle(-4, -5, 7, 10)
        K.fill_outline(c, K.GOLD, 1.5)
        c.move_to(-4, -6)
        c.curve_to(-12, -10, -20, -8, -21, 0)
        c.curve_to(-20, 8, -12, 10, -4, 6)
        c.close_path()
        K.fill_outline(c, (0.55, 0.85, 0.55), 1.5, (0.3, 0.6, 0.35))
        K.ellipse(c, -13, -2, 4, 2)
        K.rgba(c, K.WHITE, 0.5)
        c.fill()
        return s
    if kind == "showerpipe":
        s = K.surface(60, 130)
        c = K.ctx(s)
        c.set_line_width(8)
        T.metal(c, 0, 0, 60, 0)
        c.move_to(44, 130)
        c.line_to(44, 36)
        c.curve_to(44, 20, 30, 16, 16, 22)
        c.stroke()
        K.ellipse(c, 12, 30, 12, 8)
        T.metal(c, 0, 20, 24, 40)
        c.fill()
        return s
    if kind == "plant":
        s, c = T.canvas(56, 76)
        for a in (-0.6, -0.2, 0.2, 0.6):
            c.save()
            c.translate(0, 10)
            c.rotate(a)
            K.ellipse(c, 0, -22, 8, 22)
            K.rgba(c, (0.3, 0.72, 0.4))
            c.fill()
            c.restore()
        K.rounded_rect(c, -16, 10, 32, 26, 6)
        K.fill_outline(c, K.PEACH, 2)
        return s
    if kind == "vanity":
        s, c = T.canvas(100, 90)
        K.rounded_rect(c, -46, 10, 92, 16, 4)
        K.fill_outline(c, K.WHITE, 2, K.GOLD)
        c.rectangle(-40, 26, 8, 38)
        c.rectangle(32, 26, 8, 38)
        K.rgba(c, K.WHITE)
        c.fill()
        for i, col in enumerate((K.HOT_PINK, K.LILAC, K.GOLD)):
            K.rounded_rect(c, -30 + i * 22, -8, 12, 18, 3)
            K.rgba(c, col)
            c.fill()
        return s
    if kind == "bow":
        # Stands on the make-up girl's hair beside her temple: a bow like the one she
        # wears on the title screen (a lamp there stood on her head).
        s, c = T.canvas(50, 60)
        for sgn in (-1, 1):
            c.move_to(0, 0)
            c.curve_to(sgn * 16, -11, sgn * 16, 11, 0, 0)
            K.fill_outline(c, K.HOT_PINK, 1.5)
        K.ellipse(c, 0, 0, 4, 4)
        K.fill_outline(c, K.PINK, 1.5)
        return s
    if kind == "stool":
        s, c = T.canvas(60, 50)
        K.ellipse(c, 0, -10, 26, 10)
        K.fill_outline(c, K.HOT_PINK, 2)
        c.rectangle(-3, -4, 6, 24)
        K.rgba(c, K.GOLD)
        c.fill()
        return s
    if kind == "perfume":
        s, c = T.canvas(44, 54)
        c.scale(0.5, 0.5)
        T.bottle(c, K.LILAC, K.WHITE, K.GOLD, 50, 70, True)
        return s
    if kind == "lipstick":
        s, c = T.canvas(30, 50)
        lipstick(c, K.HOT_PINK, 0.5)
        return s
    if kind == "paintbrush":
        s, c = T.canvas(34, 70)
        c.rotate(0.3)
        K.rounded_rect(c, -4, -10, 8, 40, 3)
        K.rgba(c, (0.6, 0.4, 0.3))
        c.fill()
        c.move_to(-7, -10)
        c.curve_to(-8, -24, 0, -34, 0, -34)
        c.curve_to(0, -34, 8, -24, 7, -10)
        c.close_path()
        K.rgba(c, K.HOT_PINK)
        c.fill()
        return s
    if kind == "sign":
        s, c = T.canvas(56, 56)
        K.button_disc(c, 0, 0, 24, K.LILAC)
        c.scale(0.45, 0.45)
        T.scissors(c, K.WHITE)
        return s
    if kind == "hood1" or kind == "hood2":
        s, c = T.canvas(80, 90)
        K.ellipse(c, 0, -12, 32, 26)
        K.fill_outline(c, K.SKY, 2.5)
        c.rectangle(-3, 12, 6, 34)
        K.rgba(c, T.STEEL_DK)
        c.fill()
        c.set_line_width(2.5)
        K.rgba(c, K.WHITE, 0.9)
        off = 0 if kind == "hood1" else 6
        for i in range(3):
            c.move_to(-20 + i * 20, 18 + off)
            c.curve_to(-24 + i * 20, 24 + off, -16 + i * 20, 28 + off, -20 + i * 20, 34 + off)
        c.stroke()
        return s
    if kind == "hanger":
        # Swings about its anchor (0.5, 0.9): the hook sits there, and the skirt ends
        # above the window's floor edge (70 units lower in the hub).
        s, c = T.canvas(70, 100)
        c.translate(0, -7)
        c.scale(0.3, 0.3)
        dress(c, K.LILAC)
        return s
    if kind == "counter":
        # Drawn low in its picture (top 33 below the centre): the receptionists show
        # above it down to their chests, with their hands resting on the ledge. A panelled desk with a ledge, not a flat bar, so nobody takes
        # it for a button.
        s, c = T.canvas(230, 150)
        K.rounded_rect(c, -108, 40, 216, 34, 6)
        K.vgrad(c, 40, 74, (0.98, 0.82, 0.9), (0.88, 0.62, 0.76))
        c.fill()
        c.set_line_width(2)
        for i in range(1, 6):
            x = -108 + i * 36
            c.move_to(x, 45)
            c.line_to(x, 70)
            K.rgba(c, (0.72, 0.45, 0.6), 0.6)
            c.stroke()
            c.move_to(x + 2, 45)
            c.line_to(x + 2, 70)
            K.rgba(c, K.WHITE, 0.45)
            c.stroke()
        K.heart(c, 0, 57, 6)
        K.rgba(c, (0.8, 0.5, 0.66), 0.7)
        c.fill()
        # The ledge on top, wood-gold, with its shadow on the front.
        c.rectangle(-108, 42, 216, 4)
        K.rgba(c, (0.5, 0.3, 0.4), 0.25)
        c.fill()
        K.rounded_rect(c, -114, 33, 228, 9, 4)
        K.vgrad(c, 33, 42, K.lighter(K.GOLD, 0.4), K.darker(K.GOLD, 0.85))
        c.fill()
        # The receptionists' hands on the ledge (the counter stands at x 283, their
        # faces at 284 and 370).
        for hx in (-14, 16, 73, 101):
            K.ellipse(c, hx, 31, 8, 5.5)
            K.fill_outline(c, G.SKIN, 1.6, (0.78, 0.5, 0.45))
        return s
    if kind == "flowers":
        # Beside the counter's right end, clear of the second receptionist's face.
        s, c = T.canvas(110, 60)
        c.translate(26, 0)
        K.rounded_rect(c, -10, 4, 20, 24, 5)
        K.fill_outline(c, K.SKY, 2)
        for (x, y, col) in ((-10, -8, K.HOT_PINK), (8, -12, K.GOLD), (0, -20, K.LILAC)):
            c.arc(x, y, 8, 0, 2 * math.pi)
            K.rgba(c, col)
            c.fill()
        return s
    raise ValueError(kind)


def lipstick(c, col, k=1.0):
    c.save()
    c.scale(k, k)
    K.rounded_rect(c, -14, 0, 28, 40, 4)
    K.fill_outline(c, K.GOLD, 2)
    K.rounded_rect(c, -10, -20, 20, 22, 3)
    K.fill_outline(c, (0.95, 0.95, 0.98), 2)
    c.move_to(-8, -20)
    c.line_to(-8, -36)
    c.line_to(8, -44)
    c.line_to(8, -20)
    c.close_path()
    K.fill_outline(c, col, 2, K.darker(col, 0.6))
    c.restore()


# ------------------------------------------------------------ settings, popup

def popup_bg():
    s = K.surface(768, 1024)
    c = K.ctx(s)
    c.set_source_rgba(0.18, 0.05, 0.18, 0.55)
    c.paint()
    return s


def popup_box():
    # Turned 90 degrees by the popup, so the design is the same both ways.
    w, h = 640, 660
    s = K.surface(w, h)
    c = K.ctx(s)
    K.rounded_rect(c, 8, 14, w - 16, h - 20, 46)
    K.rgba(c, (0.4, 0.1, 0.3), 0.35)
    c.fill()
    K.rounded_rect(c, 8, 6, w - 16, h - 20, 46)
    K.fill_outline(c, K.HOT_PINK, 0)
    K.rounded_rect(c, 26, 24, w - 52, h - 56, 34)
    K.rgrad(c, w / 2, h / 2, w * 0.7, (1.0, 0.97, 0.99), (1.0, 0.86, 0.93))
    c.fill()
    c.set_line_width(4)
    c.set_dash([2, 14])
    K.rgba(c, K.WHITE)
    K.rounded_rect(c, 16, 14, w - 32, h - 40, 40)
    c.stroke()
    c.set_dash([])
    for (x, y) in ((40, 40), (w - 40, 40), (40, h - 50), (w - 40, h - 50)):
        c.save()
        c.translate(x, y)
        T.sparkle(c, 14, K.GOLD)
        c.restore()
    return s


def round_box():
    # Tinted in pastels by the language list, so it is drawn in near whites.
    w, h = 590, 86
    s = K.surface(w, h)
    c = K.ctx(s)
    K.rounded_rect(c, 2, 5, w - 4, h - 7, 30)
    K.rgba(c, (0.3, 0.3, 0.3), 0.35)
    c.fill()
    K.rounded_rect(c, 2, 2, w - 4, h - 8, 30)
    K.vgrad(c, 2, h - 6, (1, 1, 1), (0.9, 0.9, 0.9))
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.WHITE)
    c.stroke()
    K.rounded_rect(c, 20, 8, w - 40, 20, 10)
    K.rgba(c, K.WHITE, 0.5)
    c.fill()
    return s


def scrollbar(horizontal):
    s = K.surface(12, 12)
    c = K.ctx(s)
    K.rounded_rect(c, 1, 1, 10, 10, 5)
    K.rgba(c, (0.55, 0.3, 0.5), 0.7)
    c.fill()
    return s


def pictures():
    P = {
        "Default~ipad 2.png": (splash, ()),
        "MS_bg.png": (main_bg, ()),
        "MS_character.png": (_ms_girl, ("open",)),
        "MS_CharacterEyeClose.png": (_ms_girl, ("closed",)),
        "MS_hand1.png": (ms_hand, (1,)),
        "MS_hand2.png": (ms_hand, (2,)),
        "MS_play.png": (play_button, ()),
        "MS_setting_btn1.png": (round_button, ("gear", K.LILAC)),
        "MS_setting_btn2.png": (round_button, ("music", K.HOT_PINK)),
        "MS_setting_btn3.png": (round_button, ("voice", K.SKY)),
        # The hub shows it at full size beside its home button at 0.85: drawn at 0.85, the pair match.
        "MS_setting_btn4.png": (round_button, ("globe", K.MINT, False, 96, 0.85)),
        "MS_MusicOff.png": (round_button, ("music", (0.7, 0.6, 0.7), True)),
        "MS_VocalOff.png": (round_button, ("voice", (0.6, 0.65, 0.75), True)),
        "Setting_1_1.png": (round_button, ("gear", K.LILAC)),
        "Setting_2_1.png": (round_button, ("home", K.SKY)),
        "Setting_3_1.png": (round_button, ("music", K.HOT_PINK)),
        "Setting_3_2.png": (round_button, ("music", (0.7, 0.6, 0.7), True)),
        "Setting_4_1.png": (round_button, ("voice", K.SKY)),
        "Setting_4_2.png": (round_button, ("voice", (0.6, 0.65, 0.75), True)),
        "Setting_5_1.png": (round_button, ("share", K.MINT)),
        "Setting_Reply.png": (round_button, ("reply", K.PEACH)),
        "Setting_close.png": (round_button, ("close", (0.95, 0.35, 0.4))),
        "Setting_done-button.png": (round_button, ("done", (0.3, 0.8, 0.45))),
        "Setting_home-button.png": (round_button, ("home", K.SKY)),
        "Setting_next-button.png": (round_button, ("next", (0.3, 0.8, 0.45))),
        "Setting_previous-button.png": (round_button, ("prev", (0.3, 0.8, 0.45))),
        "Complete_PopupBg.png": (popup_bg, ()),
        "PopUp_Box.png": (popup_box, ()),
        "PopUp_Close.png": (round_button, ("close", (0.95, 0.35, 0.4), False, 84)),
        "RoundBox.png": (round_box, ()),
        "scrollbar_horizontal.png": (scrollbar, (True,)),
        "scrollbar_vertical.png": (scrollbar, (False,)),
        "LS_bg.png": (hub_bg, ()),
        "LS_building.png": (building, ()),
        "LS_spa_0.png": (room_interior, ("spa",)),
        "LS_makeup_0.png": (room_interior, ("makeup",)),
        "LS_hairDey_0.png": (room_interior, ("hairDey",)),
        "LS_hairSalon_0.png": (room_interior, ("hairSalon",)),
        "LS_dressup_0.png": (room_interior, ("dressup",)),
        "LS_reception_0.png": (room_interior, ("reception",)),
        "LS_spa_2.png": (spa_overlay, ()),
        "LS_spa_3.png": (small_thing, ("mask brush",)),
        "LS_spa_4.png": (small_thing, ("showerpipe",)),
        "LS_spa_5.png": (small_thing, ("plant",)),
        "LS_makeup_2.png": (small_thing, ("vanity",)),
        "LS_makeup_3.png": (small_thing, ("bow",)),
        "LS_makeup_4.png": (small_thing, ("stool",)),
        "LS_makeup_5.png": (small_thing, ("perfume",)),
        "LS_makeup_6.png": (small_thing, ("lipstick",)),
        "LS_hairDey_2.png": (small_thing, ("paintbrush",)),
        "LS_hairSalon_2.png": (small_thing, ("sign",)),
        "LS_hairSalon_3.png": (small_thing, ("hood1",)),
        "LS_hairSalon_4.png": (small_thing, ("hood2",)),
        "LS_dressup_2.png": (small_thing, ("hanger",)),
        "LS_reception_3.png": (small_thing, ("flowers",)),
        "LS_reception_4.png": (small_thing, ("counter",)),
    }
    for name in HUB_GIRLS:
        P[name] = (hub_girl, (name,))
    for name, girl_name in CLOSED.items():
        P[name] = (hub_girl, (girl_name, False))
    for idx in (2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54):
        P[f"MainScreen_Title{idx}.png"] = (main_title, (idx,))
    return P


HUB_SPRITES = [
    ("LS_spa_0.png", 235, 674), ("LS_spa_1.png", 228, 653), ("LS_spa_2.png", 228, 652),
    ("LS_spa_3.png", 285, 629), ("LS_spa_4.png", 155, 614), ("LS_spa_5.png", 321, 676),
    ("LS_makeup_0.png", 512, 666), ("LS_makeup_1.png", 540, 644), ("LS_makeup_2.png", 501, 635),
    ("LS_makeup_3.png", 571, 671), ("LS_makeup_4.png", 566, 597), ("LS_makeup_5.png", 488, 649),
    ("LS_makeup_6.png", 561, 606),
    ("LS_hairDey_0.png", 237, 484), ("LS_hairDey_1.png", 250, 472), ("LS_hairDey_2.png", 304, 497),
    ("LS_hairSalon_0.png", 537, 484), ("LS_hairSalon_1.png", 531, 474),
    ("LS_hairSalon_2.png", 442, 441), ("LS_hairSalon_3.png", 591, 502),
    ("LS_hairSalon_4.png", 0, 0),
    ("LS_dressup_0.png", 526, 317), ("LS_dressup_1.png", 504, 303), ("LS_dressup_2.png", 551, 302),
    ("LS_reception_0.png", 286, 140), ("LS_reception_1.png", 284, 130),
    ("LS_reception_2.png", 391, 152), ("LS_reception_3.png", 375, 98),
]


def previews():
    main = [
        (0, "MS_bg.png", 384, 512, {}),
        (5, "MS_character.png", 382, 334, {"sx": 1.0, "sy": 0.8}),
        (6, "MS_hand1.png", 253, 89, {}),
        (6, "MS_hand2.png", 525, 89, {}),
        (5, "MS_setting_btn1.png", 54, 974, {}),
        (10, "MainScreen_Title13.png", 384, 886, {}),
        (5, "MS_play.png", 389, 150, {}),
    ]
    main_ar = [it if it[1] != "MainScreen_Title13.png" else (10, "MainScreen_Title2.png", 384, 886, {})
               for it in main]
    # Hub: building children sit in building coordinates, squashed with the building.
    hub = [(-100, "LS_bg.png", 384, 512, {})]
    bsx, bsy = 1.0, 0.9

    def bpos(x, y):
        return 384 + (x - BW / 2) * bsx, y * bsy

    for name, x, y in HUB_SPRITES:
        X, Y = bpos(x, y)
        opts = {"sx": bsx, "sy": bsy}
        if name == "LS_dressup_2.png":
            opts["anchor"] = (0.5, 0.9)
        hub.append((-1, name, X, Y, opts))
    hub.append((0, "LS_building.png", 384, 0, {"anchor": (0.5, 0.0), "sx": bsx, "sy": bsy}))
    X, Y = bpos(283, 119)
    hub.append((1, "LS_reception_4.png", X, Y, {"sx": bsx, "sy": bsy}))
    hub += [(20, "Setting_home-button.png", 55, 970, {"scale": 0.85}),
            (20, "MS_setting_btn4.png", 155, 970, {})]
    popup = [(0, "MS_bg.png", 384, 512, {}), (1, "Complete_PopupBg.png", 384, 512, {}),
             (2, "PopUp_Box.png", 384, 512, {"rot": 90}),
             (25, "PopUp_Close.png", 700, 800, {})]
    for i in range(6):
        y = 760 - i * 90
        popup.append((20, "RoundBox.png", 384, y, {"tint": (27, 181, 247)}))
        popup.append((21, f"FlagNo_{i + 1}.png", 384 - 295 + 590 / 7.5, y, {"scale": 0.7}))
    panel = [(0, "Hairsalon_bg.png", 384, 512, {})]
    x, y = 60, 1024 - 55
    for k, name in enumerate(["Setting_2_1.png", "Setting_3_1.png", "Setting_4_1.png", "Setting_5_1.png"]):
        panel.append((1, name, x + (k + 1) * (96 + 10), y, {}))
    panel += [(2, "Setting_1_1.png", x, y, {}), (1, "Setting_next-button.png", 768 - 60, y, {}),
              (1, "Setting_previous-button.png", x, y - 96 - 10, {})]
    return {"main": main, "main_arabic": main_ar, "hub": hub, "language_popup": popup,
            "settings_panel": panel}
