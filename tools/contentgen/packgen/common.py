"""Drawing helpers shared by every art module: surfaces, palette, shapes, saving.

All coordinates in the helpers are cairo's (origin top left, y down) on the picture's
own pixels; the art modules convert from the game's design space where a part must
land over another.
"""
import math
import random

import cairo

# The salon palette: warm, bright, flat.
PINK = (1.00, 0.56, 0.72)
HOT_PINK = (0.96, 0.30, 0.58)
PEACH = (1.00, 0.78, 0.62)
LILAC = (0.74, 0.62, 0.95)
MINT = (0.55, 0.90, 0.78)
GOLD = (1.00, 0.80, 0.30)
CREAM = (1.00, 0.96, 0.90)
SKY = (0.55, 0.80, 1.00)
WHITE = (1.0, 1.0, 1.0)
OUTLINE = (0.45, 0.22, 0.32)
SKIN = (1.00, 0.84, 0.74)
SKIN_SHADE = (0.96, 0.70, 0.62)
HAIR_BROWN = (0.55, 0.30, 0.16)
HAIR_DARK = (0.36, 0.18, 0.10)


def surface(w, h):
    """A transparent ARGB picture of w x h pixels."""
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))


def ctx(surf):
    """A cairo context with the antialiasing and line style every picture uses."""
    c = cairo.Context(surf)
    c.set_antialias(cairo.ANTIALIAS_BEST)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    return c


def save_png(surf, path):
    """Writes the picture as PNG (cairo writes no time chunk, so bytes are repeatable)."""
    surf.flush()
    surf.write_to_png(path)


def rng(name):
    """A random source seeded from a name, so a picture never changes between builds."""
    seed = 0
    for ch in name.encode("utf-8"):
        seed = (seed * 131 + ch) % 2147483647
    return random.Random(seed)


def mix(a, b, t):
    """Colour between a and b."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def darker(col, f=0.7):
    return tuple(v * f for v in col[:3])


def lighter(col, f=0.5):
    return tuple(v + (1 - v) * f for v in col[:3])


def rgba(c, col, a=1.0):
    c.set_source_rgba(col[0], col[1], col[2], a)


def rounded_rect(c, x, y, w, h, r):
    """Adds a rounded rectangle path."""
    r = max(0.0, min(r, w / 2, h / 2))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    c.close_path()


def ellipse(c, cx, cy, rx, ry):
    """Adds an ellipse path."""
    c.save()
    c.translate(cx, cy)
    c.scale(max(rx, 1e-3), max(ry, 1e-3))
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()


def star(c, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    """Adds a star path."""
    c.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            c.move_to(x, y)
        else:
            c.line_to(x, y)
    c.close_path()


def heart(c, cx, cy, s):
    """Adds a heart path of about 2s wide."""
    c.new_sub_path()
    c.move_to(cx, cy + s * 0.9)
    c.curve_to(cx - s * 1.3, cy + s * 0.0, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35)
    c.curve_to(cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.0, cx, cy + s * 0.9)
    c.close_path()


def fill_outline(c, col, line=3.0, out=OUTLINE, alpha=1.0):
    """Fills the current path with col and strokes a soft outline around it."""
    rgba(c, col, alpha)
    c.fill_preserve()
    if line > 0:
        c.set_line_width(line)
        rgba(c, out, 0.85 * alpha)
    c.stroke() if line > 0 else c.new_path()


def vgrad(c, y0, y1, top, bottom, a0=1.0, a1=1.0):
    """Sets a vertical gradient source."""
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, top[0], top[1], top[2], a0)
    g.add_color_stop_rgba(1, bottom[0], bottom[1], bottom[2], a1)
    c.set_source(g)


def rgrad(c, cx, cy, r, inner, outer, a0=1.0, a1=1.0):
    """Sets a radial gradient source."""
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, inner[0], inner[1], inner[2], a0)
    g.add_color_stop_rgba(1, outer[0], outer[1], outer[2], a1)
    c.set_source(g)


def gloss(c, x, y, w, h, a=0.35):
    """A white highlight ellipse, the shine on buttons and bottles."""
    ellipse(c, x + w / 2, y + h / 2, w / 2, h / 2)
    rgba(c, WHITE, a)
    c.fill()


def soft_dot(w, h, col=(1, 1, 1), alpha=1.0, hard=0.0):
    """A soft round stamp: opaque centre fading to nothing at the rim."""
    s = surface(w, h)
    c = ctx(s)
    c.translate(w / 2, h / 2)
    c.scale(w / 2, h / 2)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, col[0], col[1], col[2], alpha)
    g.add_color_stop_rgba(max(hard, 0.01), col[0], col[1], col[2], alpha)
    g.add_color_stop_rgba(1, col[0], col[1], col[2], 0)
    c.set_source(g)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.fill()
    return s


def button_disc(c, cx, cy, r, col, ring=GOLD):
    """The round button base every screen shares: gold rim, coloured face, shine."""
    ellipse(c, cx, cy + r * 0.06, r, r)
    rgba(c, darker(ring, 0.6), 0.35)
    c.fill()
    ellipse(c, cx, cy, r, r)
    rgrad(c, cx - r * 0.3, cy - r * 0.3, r * 1.4, lighter(ring, 0.4), ring)
    c.fill()
    ellipse(c, cx, cy, r * 0.84, r * 0.84)
    rgrad(c, cx - r * 0.3, cy - r * 0.4, r * 1.2, lighter(col, 0.45), col)
    c.fill()
    gloss(c, cx - r * 0.5, cy - r * 0.72, r * 1.0, r * 0.5, 0.35)


def text(c, s, cx, cy, size, col=WHITE, font="DejaVu Sans", bold=True, outline=None, lw=4.0):
    """Draws text centred at (cx, cy), optionally outlined."""
    c.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                       cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    ext = c.text_extents(s)
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing
    c.move_to(x, y)
    c.text_path(s)
    if outline is not None:
        c.set_line_width(lw)
        rgba(c, outline)
        c.stroke_preserve()
    rgba(c, col)
    c.fill()


def job(fn, *args):
    """A (callable, args) pair for the registry."""
    return fn, args


def costly(n):
    """Marks a drawing function as slow, so the pool starts it early."""
    def wrap(fn):
        fn.cost = n
        return fn
    return wrap


def ptext(c, s, cx, cy, font, size, col=WHITE, outline=None, lw=6.0, max_w=None):
    """Draws shaped text (any script) centred at (cx, cy) with pango; returns its width.

    The size shrinks to fit max_w when given, as long titles must stay on the picture.
    """
    import gi
    gi.require_version("Pango", "1.0")
    gi.require_version("PangoCairo", "1.0")
    from gi.repository import Pango, PangoCairo
    layout = PangoCairo.create_layout(c)
    while True:
        layout.set_font_description(Pango.FontDescription(f"{font} {size}"))
        layout.set_text(s, -1)
        ink, logical = layout.get_pixel_extents()
        if max_w is None or ink.width <= max_w or size <= 8:
            break
        size = int(size * max_w / ink.width)
    c.save()
    c.move_to(cx - ink.x - ink.width / 2, cy - ink.y - ink.height / 2)
    PangoCairo.layout_path(c, layout)
    if outline is not None:
        c.set_line_width(lw)
        rgba(c, outline)
        c.stroke_preserve()
    rgba(c, col)
    c.fill()
    c.restore()
    return ink.width
