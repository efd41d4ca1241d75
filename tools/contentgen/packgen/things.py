"""Objects that appear in several rooms: tools, hands, bottles, towels, jewellery.

Each drawer paints into a context already translated so that (0, 0) is the object's
centre, in cairo orientation (y down), at a nominal size of about 100 units; callers
scale the context to fit their picture.
"""
import math

import cairo

from packgen import common as K

STEEL = (0.80, 0.83, 0.88)
STEEL_DK = (0.50, 0.54, 0.60)
HAND = (1.00, 0.84, 0.74)


def metal(c, x0, y0, x1, y1):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgb(0, *K.lighter(STEEL, 0.5))
    g.add_color_stop_rgb(0.5, *STEEL)
    g.add_color_stop_rgb(1, *STEEL_DK)
    c.set_source(g)


def scissors(c, col=K.HOT_PINK, open_=0.35):
    """Two blades crossing at a pin, finger rings below."""
    for s in (-1, 1):
        c.save()
        c.rotate(s * open_)
        c.move_to(-5, 8)
        c.curve_to(-9, -20, -4, -50, 0, -62)
        c.curve_to(4, -50, 7, -20, 5, 8)
        c.close_path()
        metal(c, -8, 0, 8, 0)
        c.fill_preserve()
        c.set_line_width(2)
        K.rgba(c, STEEL_DK)
        c.stroke()
        c.set_line_width(9)
        K.rgba(c, col)
        c.move_to(0, 8)
        c.line_to(s * 10, 28)
        c.stroke()
        K.ellipse(c, s * 16, 40, 14, 12)
        c.set_line_width(8)
        c.stroke()
        c.restore()
    K.ellipse(c, 0, 4, 5, 5)
    K.rgba(c, K.GOLD)
    c.fill()


def comb(c, col=K.LILAC):
    K.rounded_rect(c, -48, -22, 96, 20, 8)
    K.fill_outline(c, col, 2.5, K.darker(col, 0.6))
    for i in range(15):
        x = -44 + i * 6.2
        K.rounded_rect(c, x, -4, 3.8, 30 if i % 2 else 26, 1.8)
        K.rgba(c, K.darker(col, 0.9))
        c.fill()
    K.gloss(c, -40, -20, 60, 7, 0.45)


def brush(c, col=K.PINK):
    """A paddle hairbrush."""
    K.rounded_rect(c, -8, 0, 16, 56, 7)
    K.fill_outline(c, K.darker(col, 0.85), 2.5)
    K.ellipse(c, 0, -24, 30, 36)
    K.fill_outline(c, col, 2.5)
    K.ellipse(c, 0, -24, 22, 28)
    K.rgba(c, K.lighter(col, 0.5))
    c.fill()
    for i in range(-2, 3):
        for j in range(-3, 3):
            K.ellipse(c, i * 8, -24 + j * 8 + (i % 2) * 4, 2.2, 2.2)
            K.rgba(c, K.OUTLINE, 0.7)
            c.fill()


def dryer(c, col=K.MINT):
    """A hand dryer: round body, nozzle to the left, handle down."""
    K.rounded_rect(c, 4, 2, 22, 52, 8)
    K.fill_outline(c, K.darker(col, 0.8), 2.5)
    K.rounded_rect(c, -54, -28, 36, 28, 6)
    K.fill_outline(c, K.darker(col, 0.7), 2.5)
    K.ellipse(c, 10, -14, 36, 30)
    K.fill_outline(c, col, 3)
    K.ellipse(c, 14, -14, 18, 16)
    K.rgba(c, K.darker(col, 0.75))
    c.fill()
    for a in range(0, 360, 45):
        r = math.radians(a)
        c.move_to(14, -14)
        c.line_to(14 + 14 * math.cos(r), -14 + 13 * math.sin(r))
    c.set_line_width(2)
    K.rgba(c, K.WHITE, 0.7)
    c.stroke()
    K.gloss(c, -10, -40, 40, 10, 0.4)
    K.rounded_rect(c, 8, 14, 14, 8, 3)
    K.rgba(c, K.HOT_PINK)
    c.fill()


def bottle(c, col=K.PINK, label=K.WHITE, cap=K.GOLD, w=44, h=80, pump=False):
    """A rounded cosmetics bottle with a label and a cap or a pump."""
    K.rounded_rect(c, -w / 2, -h / 2 + 14, w, h - 14, 14)
    g = cairo.LinearGradient(-w / 2, 0, w / 2, 0)
    g.add_color_stop_rgb(0, *K.lighter(col, 0.35))
    g.add_color_stop_rgb(0.6, *col)
    g.add_color_stop_rgb(1, *K.darker(col, 0.8))
    c.set_source(g)
    c.fill_preserve()
    c.set_line_width(2.5)
    K.rgba(c, K.darker(col, 0.55))
    c.stroke()
    K.rounded_rect(c, -w / 2 + 6, -h / 2 + 34, w - 12, h * 0.36, 6)
    K.rgba(c, label, 0.9)
    c.fill()
    K.heart(c, 0, -h / 2 + 34 + h * 0.18, 6)
    K.rgba(c, K.darker(col, 0.8))
    c.fill()
    K.rounded_rect(c, -w * 0.3, -h / 2, w * 0.6, 16, 4)
    K.fill_outline(c, cap, 2, K.darker(cap, 0.6))
    if pump:
        K.rounded_rect(c, -4, -h / 2 - 14, 8, 16, 2)
        K.fill_outline(c, cap, 2, K.darker(cap, 0.6))
        K.rounded_rect(c, -16, -h / 2 - 20, 24, 8, 3)
        K.fill_outline(c, cap, 2, K.darker(cap, 0.6))
    K.gloss(c, -w / 2 + 5, -h / 2 + 20, 8, h * 0.5, 0.35)


def towel(c, col=K.SKY, folded=True):
    if folded:
        K.rounded_rect(c, -50, -30, 100, 60, 12)
        K.fill_outline(c, col, 3, K.darker(col, 0.6))
        K.rounded_rect(c, -50, -6, 100, 12, 4)
        K.rgba(c, K.lighter(col, 0.5))
        c.fill()
        c.set_line_width(2)
        K.rgba(c, K.darker(col, 0.75))
        for i in range(-4, 5):
            c.move_to(i * 10, 24)
            c.line_to(i * 10, 30)
        c.stroke()
    else:
        c.move_to(-46, -40)
        c.curve_to(-20, -50, 20, -30, 46, -40)
        c.curve_to(52, 0, 40, 20, 48, 40)
        c.curve_to(20, 50, -20, 30, -46, 42)
        c.curve_to(-52, 0, -40, -20, -46, -40)
        c.close_path()
        K.fill_outline(c, col, 3, K.darker(col, 0.6))
        c.set_line_width(2)
        K.rgba(c, K.WHITE, 0.6)
        for i in range(-3, 4):
            c.move_to(-40, i * 10)
            c.curve_to(-10, i * 10 - 6, 10, i * 10 + 6, 40, i * 10)
        c.stroke()


def shower_head(c, col=STEEL):
    """A hand shower: round head at the upper left, handle to the lower right."""
    c.save()
    c.set_line_width(18)
    K.rgba(c, K.darker(col, 0.8))
    c.move_to(-10, -10)
    c.curve_to(10, 10, 30, 30, 52, 54)
    c.stroke()
    c.set_line_width(12)
    metal(c, 0, 0, 40, 40)
    c.move_to(-10, -10)
    c.curve_to(10, 10, 30, 30, 52, 54)
    c.stroke()
    c.restore()
    K.ellipse(c, -22, -22, 30, 26)
    metal(c, -50, -50, 10, 10)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, STEEL_DK)
    c.stroke()
    K.ellipse(c, -26, -26, 20, 16)
    K.rgba(c, K.SKY)
    c.fill()
    for i in range(-2, 3):
        for j in range(-1, 2):
            K.ellipse(c, -26 + i * 7, -26 + j * 6, 1.8, 1.8)
            K.rgba(c, (0.2, 0.4, 0.7))
            c.fill()


def drop(c, col=(0.45, 0.75, 1.0), r=10):
    c.move_to(0, -r * 1.6)
    c.curve_to(r * 0.4, -r * 0.8, r, -r * 0.1, r, r * 0.35)
    c.arc(0, r * 0.35, r, 0, math.pi)
    c.curve_to(-r, -r * 0.1, -r * 0.4, -r * 0.8, 0, -r * 1.6)
    c.close_path()
    K.rgrad(c, -r * 0.3, 0, r * 1.6, K.lighter(col, 0.6), col, 0.9, 0.85)
    c.fill_preserve()
    c.set_line_width(1.5)
    K.rgba(c, K.darker(col, 0.6), 0.7)
    c.stroke()
    K.ellipse(c, -r * 0.35, r * 0.1, r * 0.22, r * 0.35)
    K.rgba(c, K.WHITE, 0.8)
    c.fill()


def bubble(c, r=18, col=(0.8, 0.9, 1.0)):
    c.arc(0, 0, r, 0, 2 * math.pi)
    K.rgrad(c, -r * 0.3, -r * 0.3, r * 1.3, K.WHITE, col, 0.5, 0.75)
    c.fill_preserve()
    c.set_line_width(max(1.0, r * 0.08))
    K.rgba(c, (0.55, 0.7, 0.95), 0.8)
    c.stroke()
    K.ellipse(c, -r * 0.4, -r * 0.4, r * 0.25, r * 0.15)
    K.rgba(c, K.WHITE, 0.9)
    c.fill()


def foam(c, r=30, rnd=None):
    """A cluster of soap bubbles."""
    import random
    rnd = rnd or random.Random(7)
    for _ in range(9):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0, r * 0.6)
        rr = rnd.uniform(r * 0.28, r * 0.45)
        c.save()
        c.translate(d * math.cos(a), d * math.sin(a))
        bubble(c, rr, (0.95, 0.97, 1.0))
        c.restore()


def _turned(c, at, angle, rect, skin, out):
    """A finger or thumb: a rounded box turned about `at`."""
    c.save()
    c.translate(*at)
    c.rotate(angle)
    K.rounded_rect(c, *rect)
    K.fill_outline(c, skin, 2.5, out)
    c.restore()


def _cuff(c, x, y, w):
    K.rounded_rect(c, x, y, w, 30, 6)
    K.fill_outline(c, K.PINK, 3, K.darker(K.PINK, 0.6))


def hand(c, skin=HAND, point=False, grip=False):
    """A child's hand seen from the back; pointing index finger when `point`; closed
    round a handle drawn before it (rising out of the fist at x 0) when `grip`."""
    out = (0.78, 0.5, 0.45)
    if grip:
        K.rounded_rect(c, -36, -26, 72, 62, 22)
        K.fill_outline(c, skin, 3, out)
        # Curled fingers: four knuckles along the top, their tips folded under.
        for i, x in enumerate((-27, -9, 9, 27)):
            K.rounded_rect(c, x - 9, -34 + abs(i - 1.5) * 3, 18, 24, 9)
            K.fill_outline(c, skin, 2.5, out)
        # The thumb across the front of the fingers.
        _turned(c, (-30, -2), -0.25, (-6, -9, 40, 17, 8.5), skin, out)
        _cuff(c, -24, 32, 48)
        return
    if point:
        K.rounded_rect(c, -9, -62, 18, 58, 9)
        K.fill_outline(c, skin, 3, out)
        K.rounded_rect(c, -32, -14, 62, 54, 22)
        K.fill_outline(c, skin, 3, out)
        for i, x in enumerate((-24, 0, 20)):
            K.rounded_rect(c, x - 2, -20 + i * 2, 16, 26, 8)
            K.fill_outline(c, skin, 2.5, out)
        K.rounded_rect(c, -44, 0, 26, 16, 8)
        K.fill_outline(c, skin, 2.5, out)
        K.rounded_rect(c, -4, -60, 10, 10, 4)
        K.rgba(c, (1, 0.8, 0.82))
        c.fill()
        _cuff(c, -18, 34, 38)
    else:
        for i, x in enumerate((-27, -9, 9, 27)):
            K.rounded_rect(c, x - 8, -52 + abs(i - 1.5) * 6, 16, 44, 8)
            K.fill_outline(c, skin, 2.5, out)
        K.rounded_rect(c, -36, -20, 72, 56, 22)
        K.fill_outline(c, skin, 3, out)
        _turned(c, (-38, 6), -0.7, (-9, -28, 18, 34, 9), skin, out)
        _cuff(c, -24, 32, 48)


def sparkle(c, r=10, col=K.WHITE, a=1.0):
    K.star(c, 0, 0, r, r * 0.25, 4, 0)
    K.rgba(c, col, a)
    c.fill()


def gem(c, col, r=10):
    c.move_to(0, -r)
    c.line_to(r * 0.85, -r * 0.3)
    c.line_to(r * 0.55, r)
    c.line_to(-r * 0.55, r)
    c.line_to(-r * 0.85, -r * 0.3)
    c.close_path()
    K.rgrad(c, -r * 0.3, -r * 0.4, r * 1.6, K.lighter(col, 0.7), col)
    c.fill_preserve()
    c.set_line_width(max(1.0, r * 0.12))
    K.rgba(c, K.darker(col, 0.55))
    c.stroke()
    K.ellipse(c, -r * 0.25, -r * 0.35, r * 0.2, r * 0.12)
    K.rgba(c, K.WHITE, 0.85)
    c.fill()


def tray(c, w, h, col=K.CREAM, rim=K.GOLD):
    """A rounded tray or plate tools rest on."""
    K.ellipse(c, 0, 4, w / 2, h / 2)
    K.rgba(c, (0, 0, 0), 0.15)
    c.fill()
    K.ellipse(c, 0, 0, w / 2, h / 2)
    K.fill_outline(c, rim, 2.5, K.darker(rim, 0.6))
    K.ellipse(c, 0, -2, w / 2 - 7, h / 2 - 6)
    K.vgrad(c, -h / 2, h / 2, K.lighter(col, 0.4), col)
    c.fill()


def pad(c, col, r=60):
    """The soft rounded backdrop a panel item sits on."""
    K.rounded_rect(c, -r, -r, 2 * r, 2 * r, r * 0.35)
    K.rgba(c, K.darker(col, 0.75), 0.35)
    c.fill()
    K.rounded_rect(c, -r + 4, -r + 2, 2 * r - 8, 2 * r - 8, r * 0.32)
    K.vgrad(c, -r, r, K.lighter(col, 0.55), col, 0.95, 0.95)
    c.fill()
    K.rounded_rect(c, -r + 12, -r + 8, 2 * r - 24, r * 0.5, r * 0.2)
    K.rgba(c, K.WHITE, 0.3)
    c.fill()


def canvas(w, h):
    """A picture and a context centred on it."""
    s = K.surface(w, h)
    c = K.ctx(s)
    c.translate(w / 2, h / 2)
    return s, c


def page_arrow(w, h, half_width, tip, base, up):
    """A pink up (or down) page arrow: a white-rimmed triangle, tip at y = tip."""
    s, c = canvas(w, h)
    if not up:
        c.scale(1, -1)
    c.move_to(-half_width, base)
    c.line_to(0, tip)
    c.line_to(half_width, base)
    c.close_path()
    K.vgrad(c, tip, base, K.lighter(K.HOT_PINK, 0.3), K.HOT_PINK)
    c.fill_preserve()
    c.set_line_width(4)
    K.rgba(c, K.WHITE)
    c.stroke()
    return s



def drawn_box(src):
    """The box (x0, x1, y0, y1) of a picture's drawn pixels (alpha over 8), or None."""
    w, h = src.get_width(), src.get_height()
    src.flush()
    data, stride = src.get_data(), src.get_stride()
    rows = [y for y in range(h) if any(data[y * stride + x * 4 + 3] > 8 for x in range(w))]
    if not rows:
        return None
    cols = [x for x in range(w) if any(data[y * stride + x * 4 + 3] > 8 for y in rows)]
    return cols[0], cols[-1] + 1, rows[0], rows[-1] + 1


def redrawn(src, box, k, cx, cy):
    """A picture of src's size with src's drawn box scaled by k and centred on (cx, cy)."""
    x0, x1, y0, y1 = box
    out = K.surface(src.get_width(), src.get_height())
    c = K.ctx(out)
    c.translate(cx, cy)
    c.scale(k, k)
    c.translate(-(x0 + x1) / 2, -(y0 + y1) / 2)
    c.set_source_surface(src, 0, 0)
    c.get_source().set_filter(cairo.FILTER_BEST)
    c.paint()
    return out

def panel_fitted(draw, args, centre_y, top_edge, bottom_edge, tool_size=0):
    """A panel picture shown centred at design height centre_y, redrawn inside the bar
    (design heights bottom_edge .. top_edge): its drawn part scaled (to tool_size on its
    longer side when given, else only ever shrunk) and moved within the picture as far as
    it must; the picture keeps its size (the hit box)."""
    src = draw(*args)
    w, h = src.get_width(), src.get_height()
    box = drawn_box(src)
    if not box:
        return src
    x0, x1, y0, y1 = box
    bw, bh = x1 - x0, y1 - y0
    # The rows of the picture that are inside the bar (picture y runs down from its top,
    # whose design y is centre_y + h / 2).
    top = max(2.0, centre_y + h / 2 - top_edge)
    bottom = min(h - 2.0, centre_y + h / 2 - bottom_edge)
    k = min((bottom - top) / bh, (w - 4) / bw)
    k = min(k, tool_size / max(bw, bh)) if tool_size else min(k, 1.0)
    # Keep the drawing where it was when it fits; otherwise just inside the bar.
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    cx = min(max(cx, 2 + k * bw / 2), w - 2 - k * bw / 2)
    cy = min(max(cy, top + k * bh / 2), bottom - k * bh / 2)
    return redrawn(src, box, k, cx, cy)
