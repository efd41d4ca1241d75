"""Flags for the language list: one for each language's main country, in index order.

Flags are simplified the way a child would recognise them: the stripes, crosses,
discs and stars, without fine emblems. 100 x 66 with rounded corners and a soft
border, so they sit well at the popup's 0.7 scale.
"""
import math

from packgen import common as K

W, H = 100, 66

RED = (0.85, 0.12, 0.16)
BLUE = (0.0, 0.22, 0.58)
NAVY = (0.0, 0.14, 0.42)
LBLUE = (0.36, 0.66, 0.90)
WHITE = (1, 1, 1)
GREEN = (0.0, 0.55, 0.27)
DGREEN = (0.0, 0.40, 0.20)
YELLOW = (1.0, 0.82, 0.0)
BLACK = (0.08, 0.08, 0.08)
ORANGE = (1.0, 0.55, 0.12)
SAFFRON = (1.0, 0.60, 0.20)


def _h(c, cols, weights=None):
    weights = weights or [1] * len(cols)
    tot = float(sum(weights))
    y = 0.0
    for col, w in zip(cols, weights):
        hh = H * w / tot
        c.rectangle(0, y, W, hh + 0.5)
        K.rgba(c, col)
        c.fill()
        y += hh


def _v(c, cols, weights=None):
    weights = weights or [1] * len(cols)
    tot = float(sum(weights))
    x = 0.0
    for col, w in zip(cols, weights):
        ww = W * w / tot
        c.rectangle(x, 0, ww + 0.5, H)
        K.rgba(c, col)
        c.fill()
        x += ww


def _nordic(c, bg, cross, inner=None):
    c.rectangle(0, 0, W, H)
    K.rgba(c, bg)
    c.fill()
    t = H * 0.22
    K.rgba(c, cross)
    c.rectangle(0, H / 2 - t / 2, W, t)
    c.rectangle(W * 0.30, 0, t, H)
    c.fill()
    if inner:
        t2 = t * 0.5
        K.rgba(c, inner)
        c.rectangle(0, H / 2 - t2 / 2, W, t2)
        c.rectangle(W * 0.30 + (t - t2) / 2, 0, t2, H)
        c.fill()


def _disc(c, x, y, r, col):
    c.arc(x, y, r, 0, 2 * math.pi)
    K.rgba(c, col)
    c.fill()


def _star(c, x, y, r, col, rot=-math.pi / 2):
    K.star(c, x, y, r, r * 0.4, 5, rot)
    K.rgba(c, col)
    c.fill()


def _crescent(c, x, y, r, col, bg, off=0.25):
    _disc(c, x, y, r, col)
    _disc(c, x + r * off, y, r * 0.8, bg)


def _union_jack(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, NAVY)
    c.fill()
    for lw, col in ((H * 0.2, WHITE), (H * 0.07, RED)):
        c.set_line_width(lw)
        K.rgba(c, col)
        c.move_to(0, 0)
        c.line_to(W, H)
        c.move_to(W, 0)
        c.line_to(0, H)
        c.stroke()
    K.rgba(c, WHITE)
    c.rectangle(0, H / 2 - H * 0.17, W, H * 0.34)
    c.rectangle(W / 2 - H * 0.17, 0, H * 0.34, H)
    c.fill()
    K.rgba(c, RED)
    c.rectangle(0, H / 2 - H * 0.1, W, H * 0.2)
    c.rectangle(W / 2 - H * 0.1, 0, H * 0.2, H)
    c.fill()


def _usa(c):
    _h(c, [RED if i % 2 == 0 else WHITE for i in range(13)])
    c.rectangle(0, 0, W * 0.42, H * 7 / 13)
    K.rgba(c, NAVY)
    c.fill()
    for row in range(5):
        for col in range(6):
            _star(c, 4 + col * 6.4, 4 + row * 6.6, 1.8, WHITE)


def _india(c):
    _h(c, [SAFFRON, WHITE, (0.07, 0.53, 0.03)])
    c.set_line_width(1.6)
    K.rgba(c, NAVY)
    c.arc(W / 2, H / 2, H * 0.13, 0, 2 * math.pi)
    c.stroke()
    for i in range(12):
        a = i * math.pi / 6
        c.move_to(W / 2, H / 2)
        c.line_to(W / 2 + H * 0.13 * math.cos(a), H / 2 + H * 0.13 * math.sin(a))
    c.set_line_width(0.8)
    c.stroke()


def _shield_path(c, x, y, s):
    c.move_to(x - s, y - s)
    c.line_to(x + s, y - s)
    c.line_to(x + s, y + s * 0.3)
    c.curve_to(x + s, y + s, x, y + s * 1.3, x, y + s * 1.3)
    c.curve_to(x, y + s * 1.3, x - s, y + s, x - s, y + s * 0.3)
    c.close_path()


def _shield_outline(c, x, y, s, colour):
    _shield_path(c, x, y, s)
    c.set_line_width(1.5)
    K.rgba(c, colour)
    c.stroke()


def _shield(c, x, y, s, top, bottom):
    _shield_path(c, x, y, s)
    K.rgba(c, top)
    c.fill_preserve()
    c.set_line_width(1.5)
    K.rgba(c, bottom)
    c.stroke()


def draw_flag(code):
    s = K.surface(W + 4, H + 4)
    c = K.ctx(s)
    c.translate(2, 2)
    K.rounded_rect(c, 0, 0, W, H, 7)
    c.save()
    c.clip()
    f = FLAGS.get(code, FLAGS["en"])
    f(c)
    # A soft shine across the top, like a sticker.
    K.vgrad(c, 0, H, WHITE, WHITE, 0.28, 0.0)
    c.rectangle(0, 0, W, H * 0.5)
    c.fill()
    c.restore()
    K.rounded_rect(c, 0, 0, W, H, 7)
    c.set_line_width(2)
    K.rgba(c, (0.3, 0.3, 0.35), 0.55)
    c.stroke()
    return s


def _south_africa(c):
    _h(c, [RED, WHITE, BLUE], [2, 1, 2])
    c.set_line_width(H * 0.34)
    K.rgba(c, WHITE)
    for path in ((0, 0, W * 0.42, H / 2, W, H / 2), (0, H, W * 0.42, H / 2, W, H / 2)):
        c.move_to(path[0], path[1])
        c.line_to(path[2], path[3])
        c.line_to(path[4], path[5])
    c.stroke()
    c.set_line_width(H * 0.2)
    K.rgba(c, GREEN)
    c.move_to(0, 0)
    c.line_to(W * 0.42, H / 2)
    c.line_to(W, H / 2)
    c.move_to(0, H)
    c.line_to(W * 0.42, H / 2)
    c.stroke()
    c.move_to(0, H * 0.15)
    c.line_to(W * 0.3, H / 2)
    c.line_to(0, H * 0.85)
    c.close_path()
    K.rgba(c, YELLOW)
    c.fill()
    c.move_to(0, H * 0.25)
    c.line_to(W * 0.24, H / 2)
    c.line_to(0, H * 0.75)
    c.close_path()
    K.rgba(c, BLACK)
    c.fill()


def _saudi(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, (0.0, 0.42, 0.22))
    c.fill()
    K.rgba(c, WHITE)
    c.set_line_width(2.2)
    for i in range(5):
        x = 26 + i * 11
        c.move_to(x, 30)
        c.curve_to(x + 3, 18, x + 7, 18, x + 9, 28)
    c.stroke()
    c.set_line_width(2.5)
    c.move_to(24, 44)
    c.line_to(78, 44)
    c.stroke()


def _belarus(c):
    _h(c, [(0.78, 0.2, 0.2), (0.0, 0.6, 0.25)], [2, 1])
    c.rectangle(0, 0, W * 0.12, H)
    K.rgba(c, WHITE)
    c.fill()
    K.rgba(c, (0.78, 0.2, 0.2))
    for i in range(6):
        c.move_to(W * 0.06, 4 + i * 11)
        c.line_to(W * 0.1, 9 + i * 11)
        c.line_to(W * 0.06, 14 + i * 11)
        c.line_to(W * 0.02, 9 + i * 11)
        c.close_path()
    c.fill()


def _bosnia(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, (0.0, 0.14, 0.55))
    c.fill()
    c.move_to(W * 0.28, 0)
    c.line_to(W * 0.74, 0)
    c.line_to(W * 0.74, H)
    c.close_path()
    K.rgba(c, YELLOW)
    c.fill()
    for i in range(8):
        _star(c, W * 0.2 + i * 6.3, 3 + i * 8.6, 3, WHITE)


def _czech(c):
    _h(c, [WHITE, RED])
    c.move_to(0, 0)
    c.line_to(W * 0.5, H / 2)
    c.line_to(0, H)
    c.close_path()
    K.rgba(c, (0.07, 0.27, 0.5))
    c.fill()


def _greece(c):
    _h(c, [LBLUE if i % 2 == 0 else WHITE for i in range(9)])
    c.rectangle(0, 0, H * 5 / 9, H * 5 / 9)
    K.rgba(c, LBLUE)
    c.fill()
    K.rgba(c, WHITE)
    c.rectangle(0, H * 2 / 9, H * 5 / 9, H / 9)
    c.rectangle(H * 2 / 9, 0, H / 9, H * 5 / 9)
    c.fill()


def _esperanto(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, (0.0, 0.6, 0.2))
    c.fill()
    c.rectangle(0, 0, W * 0.33, H / 2)
    K.rgba(c, WHITE)
    c.fill()
    _star(c, W * 0.165, H * 0.25, 10, (0.0, 0.6, 0.2))


def _iran(c):
    _h(c, [(0.14, 0.6, 0.25), WHITE, (0.85, 0.0, 0.0)])
    c.set_line_width(2)
    K.rgba(c, (0.85, 0.0, 0.0))
    c.arc(W / 2, H / 2, 6, 0, 2 * math.pi)
    c.stroke()


def _israel(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, WHITE)
    c.fill()
    K.rgba(c, (0.0, 0.22, 0.72))
    c.rectangle(0, H * 0.1, W, H * 0.15)
    c.rectangle(0, H * 0.75, W, H * 0.15)
    c.fill()
    c.set_line_width(2.4)
    for rot in (0, math.pi):
        for i in range(3):
            a = rot - math.pi / 2 + i * 2 * math.pi / 3
            x, y = W / 2 + 12 * math.cos(a), H / 2 + 12 * math.sin(a)
            c.line_to(x, y) if i else c.move_to(x, y)
        c.close_path()
    c.stroke()


def _croatia(c):
    _h(c, [RED, WHITE, (0.09, 0.09, 0.59)])
    for i in range(4):
        for j in range(5):
            c.rectangle(W / 2 - 10 + i * 5, H * 0.28 + j * 5, 5, 5)
            K.rgba(c, RED if (i + j) % 2 == 0 else WHITE)
            c.fill()
    c.set_line_width(1.2)
    K.rgba(c, (0.09, 0.09, 0.59))
    c.rectangle(W / 2 - 10, H * 0.28, 20, 25)
    c.stroke()


def _korea(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, WHITE)
    c.fill()
    cx, cy, r = W / 2, H / 2, 15
    c.arc(cx, cy, r, math.pi, 2 * math.pi)
    K.rgba(c, (0.8, 0.1, 0.2))
    c.fill()
    c.arc(cx, cy, r, 0, math.pi)
    K.rgba(c, (0.0, 0.2, 0.6))
    c.fill()
    _disc(c, cx - r / 2, cy, r / 2, (0.8, 0.1, 0.2))
    _disc(c, cx + r / 2, cy, r / 2, (0.0, 0.2, 0.6))
    K.rgba(c, BLACK)
    c.set_line_width(2.2)
    for (x, y, a) in ((16, 12, 0.6), (84, 54, 0.6), (84, 12, -0.6), (16, 54, -0.6)):
        c.save()
        c.translate(x, y)
        c.rotate(a)
        for k in range(3):
            c.move_to(-7, -4 + k * 4)
            c.line_to(7, -4 + k * 4)
        c.stroke()
        c.restore()


def _macedonia(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, (0.82, 0.07, 0.07))
    c.fill()
    K.rgba(c, YELLOW)
    for i in range(8):
        a = i * math.pi / 4
        c.move_to(W / 2, H / 2)
        c.line_to(W / 2 + 70 * math.cos(a - 0.12), H / 2 + 70 * math.sin(a - 0.12))
        c.line_to(W / 2 + 70 * math.cos(a + 0.12), H / 2 + 70 * math.sin(a + 0.12))
        c.close_path()
    c.fill()
    _disc(c, W / 2, H / 2, 10, YELLOW)
    c.set_line_width(2)
    K.rgba(c, (0.82, 0.07, 0.07))
    c.arc(W / 2, H / 2, 10, 0, 2 * math.pi)
    c.stroke()


def _portugal(c):
    _v(c, [(0.0, 0.4, 0.0), (1.0, 0.0, 0.0)], [2, 3])
    _disc(c, W * 0.4, H / 2, 12, YELLOW)
    c.rectangle(W * 0.4 - 6, H / 2 - 7, 12, 14)
    K.rgba(c, WHITE)
    c.fill()
    c.set_line_width(1.5)
    K.rgba(c, RED)
    c.rectangle(W * 0.4 - 6, H / 2 - 7, 12, 14)
    c.stroke()


def _globe(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, LBLUE)
    c.fill()
    K.rgba(c, WHITE)
    c.set_line_width(2.2)
    c.arc(W / 2, H / 2, 20, 0, 2 * math.pi)
    c.stroke()
    K.ellipse(c, W / 2, H / 2, 9, 20)
    c.stroke()
    c.move_to(W / 2 - 20, H / 2)
    c.line_to(W / 2 + 20, H / 2)
    c.stroke()


def _slav_shield(colors, shield_x):
    def f(c):
        _h(c, colors)
        _shield(c, shield_x, H * 0.42, 9, RED, WHITE)
        K.rgba(c, WHITE)
        c.rectangle(shield_x - 1.5, H * 0.3, 3, 16)
        c.rectangle(shield_x - 5, H * 0.38, 10, 3)
        c.fill()
    return f


def _albania(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, (0.9, 0.1, 0.1))
    c.fill()
    K.rgba(c, BLACK)
    c.move_to(W / 2, H * 0.2)
    for dx in (1, -1):
        c.move_to(W / 2, H * 0.25)
        c.curve_to(W / 2 + dx * 22, H * 0.1, W / 2 + dx * 26, H * 0.5, W / 2 + dx * 8, H * 0.55)
        c.line_to(W / 2, H * 0.8)
        c.close_path()
    c.fill()
    _disc(c, W / 2 - 5, H * 0.2, 4, BLACK)
    _disc(c, W / 2 + 5, H * 0.2, 4, BLACK)


def _turkey(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, (0.89, 0.04, 0.09))
    c.fill()
    _crescent(c, W * 0.38, H / 2, 16, WHITE, (0.89, 0.04, 0.09))
    _star(c, W * 0.55, H / 2, 7, WHITE, 0)


def _pakistan(c):
    _v(c, [WHITE, (0.0, 0.4, 0.2)], [1, 3])
    _crescent(c, W * 0.6, H / 2, 16, WHITE, (0.0, 0.4, 0.2), off=0.3)
    _star(c, W * 0.68, H * 0.38, 6, WHITE, -0.3)


def _china(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, (0.87, 0.16, 0.06))
    c.fill()
    _star(c, 17, 17, 10, YELLOW)
    for (x, y) in ((33, 7), (39, 13), (39, 22), (33, 28)):
        _star(c, x, y, 3.4, YELLOW, math.atan2(17 - y, 17 - x))


def _japan(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, WHITE)
    c.fill()
    _disc(c, W / 2, H / 2, H * 0.3, (0.74, 0.0, 0.18))


def _bangladesh(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, (0.0, 0.42, 0.31))
    c.fill()
    _disc(c, W * 0.45, H / 2, H * 0.3, (0.96, 0.16, 0.25))


def _georgia(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, WHITE)
    c.fill()
    K.rgba(c, RED)
    c.rectangle(0, H / 2 - 6, W, 12)
    c.rectangle(W / 2 - 6, 0, 12, H)
    c.fill()
    for (x, y) in ((W * 0.22, H * 0.22), (W * 0.78, H * 0.22), (W * 0.22, H * 0.78), (W * 0.78, H * 0.78)):
        c.rectangle(x - 5, y - 1.5, 10, 3)
        c.rectangle(x - 1.5, y - 5, 3, 10)
    c.fill()


def _vietnam(c):
    c.rectangle(0, 0, W, H)
    K.rgba(c, (0.85, 0.15, 0.11))
    c.fill()
    _star(c, W / 2, H / 2 + 2, 18, YELLOW)


def _catalan(c):
    _h(c, [YELLOW if i % 2 == 0 else RED for i in range(9)])


def _spain(c):
    _h(c, [(0.78, 0.04, 0.12), YELLOW, (0.78, 0.04, 0.12)], [1, 2, 1])


def _andorra(c):
    # The coat of arms in the middle is what tells it from Romania's tricolour.
    _v(c, [(0.06, 0.2, 0.62), YELLOW, (0.82, 0.06, 0.2)], [8, 9, 8])
    x, y, r = W / 2, H / 2 - 4, H * 0.2
    _shield(c, x, y, r, (0.93, 0.55, 0.1), (0.55, 0.1, 0.12))
    c.save()
    _shield_path(c, x, y, r)
    c.clip()
    for qx, qy, col in ((x - r, y - r, (0.82, 0.06, 0.2)), (x, y, YELLOW)):
        c.rectangle(qx, qy, r, r * 1.3)
        K.rgba(c, col)
        c.fill()
    c.restore()
    _shield_outline(c, x, y, r, (0.55, 0.1, 0.12))


FLAGS = {
    "ad": _andorra,
    "af": _south_africa,
    "ar": _saudi,
    "be": _belarus,
    "bg": lambda c: _h(c, [WHITE, (0.0, 0.59, 0.43), (0.84, 0.15, 0.07)]),
    "bn": _bangladesh,
    "bs": _bosnia,
    "ca": _catalan,
    "cs": _czech,
    "da": lambda c: _nordic(c, (0.78, 0.06, 0.18), WHITE),
    "de": lambda c: _h(c, [BLACK, (0.87, 0.0, 0.0), (1.0, 0.81, 0.0)]),
    "el": _greece,
    "em": _usa,
    "en": _union_jack,
    "eo": _esperanto,
    "es": _spain,
    "et": lambda c: _h(c, [(0.0, 0.45, 0.81), BLACK, WHITE]),
    "fa": _iran,
    "fi": lambda c: _nordic(c, WHITE, (0.0, 0.21, 0.5)),
    "fr": lambda c: _v(c, [(0.0, 0.14, 0.58), WHITE, (0.93, 0.16, 0.22)]),
    "he": _israel,
    "hi": _india,
    "hr": _croatia,
    "hu": lambda c: _h(c, [(0.8, 0.16, 0.22), WHITE, (0.28, 0.44, 0.27)]),
    "id": lambda c: _h(c, [RED, WHITE]),
    "it": lambda c: _v(c, [(0.0, 0.57, 0.27), WHITE, (0.81, 0.17, 0.22)]),
    "ja": _japan,
    "ka": _georgia,
    "kn": _india,
    "ko": _korea,
    "lt": lambda c: _h(c, [(0.99, 0.73, 0.07), (0.0, 0.42, 0.27), (0.76, 0.15, 0.18)]),
    "lv": lambda c: _h(c, [(0.62, 0.19, 0.24), WHITE, (0.62, 0.19, 0.24)], [2, 1, 2]),
    "mk": _macedonia,
    "mr": _india,
    "nl": lambda c: _h(c, [(0.68, 0.11, 0.16), WHITE, (0.13, 0.27, 0.55)]),
    "no": lambda c: _nordic(c, (0.73, 0.05, 0.18), WHITE, (0.0, 0.13, 0.36)),
    "pa": _india,
    "pl": lambda c: _h(c, [WHITE, (0.86, 0.08, 0.24)]),
    "pt": _portugal,
    "px": _globe,
    "ro": lambda c: _v(c, [(0.0, 0.17, 0.5), (0.99, 0.82, 0.09), (0.81, 0.07, 0.15)]),
    "ru": lambda c: _h(c, [WHITE, (0.0, 0.22, 0.65), (0.84, 0.17, 0.12)]),
    "sk": _slav_shield([WHITE, (0.04, 0.31, 0.64), (0.93, 0.11, 0.14)], W * 0.32),
    "sl": _slav_shield([WHITE, (0.0, 0.31, 0.64), (0.93, 0.11, 0.14)], W * 0.26),
    "sq": _albania,
    "sr": _slav_shield([(0.78, 0.21, 0.24), (0.05, 0.25, 0.46), WHITE], W * 0.34),
    "sv": lambda c: _nordic(c, (0.0, 0.42, 0.66), (1.0, 0.8, 0.0)),
    "ta": _india,
    "te": _india,
    "th": lambda c: _h(c, [(0.65, 0.1, 0.19), WHITE, (0.18, 0.16, 0.29), WHITE, (0.65, 0.1, 0.19)],
                       [1, 1, 2, 1, 1]),
    "tr": _turkey,
    "uk": lambda c: _h(c, [(0.0, 0.36, 0.73), (1.0, 0.84, 0.0)]),
    "ur": _pakistan,
    "vi": _vietnam,
    "zh": _china,
}


def pictures():
    from packgen import lang
    out = {}
    for i, row in enumerate(lang.LANGUAGES):
        out[f"FlagNo_{i + 1}.png"] = (draw_flag, (row[0],))
    return out
