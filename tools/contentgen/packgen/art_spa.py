"""The spa room: the girl's face in a towel turban, the dirt she comes in with, the
care tools on their panel and the same tools in the hand.

The face is the girl's face space scaled by K_SPA with its origin at SPA_F, so her eyes
sit on the room's two eye areas and her brows on the line of the stray brow hairs. Tools
in the hand are drawn so that the point that works (the bristles, the nozzle, the tips)
lies where the room tests it relative to the finger.
"""
import math

import cairo

from packgen import common as K
from packgen import girl as G
from packgen import things as T

SPA_F = (390.0, 527.0)
K_SPA = 1.1
ROBE = (1.0, 1.0, 1.0)
TOWEL = (0.62, 0.86, 0.98)


def _face_pic(centre, w, h):
    """A picture centred at a body-layer point with face space mapped onto it."""
    s = K.surface(w, h)
    c = K.ctx(s)
    px, py = G.to_pic(SPA_F, centre, w, h)
    G.place(c, px, py, K_SPA)
    return s, c


def body_base():
    s, c = _face_pic((392, 523), 640, 1000)
    G.neck_and_body(c, outfit=ROBE, collar=TOWEL, bottom=-520)
    G.ears(c)
    G.skin(c)
    G.nose(c)
    G.lips(c, "normal")
    return s


def eye_area(side):
    centre = (279, 525) if side < 0 else (497, 525)
    s, c = _face_pic(centre, 160, 130)
    ex, ey = G.EYE_L if side < 0 else G.EYE_R
    K.ellipse(c, ex, ey, G.EYE_RX + 16, G.EYE_RY + 12)
    g = cairo.RadialGradient(ex, ey, 20, ex, ey, 62)
    g.add_color_stop_rgba(0, *G.SKIN_DEEP, 0.45)
    g.add_color_stop_rgba(1, *G.SKIN, 0.0)
    c.set_source(g)
    c.fill()
    return s


def face_lower():
    s, c = _face_pic((385, 505), 260, 300)
    G.nose(c)
    G.lips(c, "normal")
    return s


def face_upper():
    s, c = _face_pic((391, 531), 420, 260)
    G.cheeks(c)
    G.brows(c, "normal")
    return s


def eyes(open_):
    s, c = _face_pic((390, 530), 340, 150)
    if open_:
        G.eye_whites(c)
        G.eyeballs(c)
        for side in (-1, 1):
            G.lid_open(c, side, lower=False)
        G.smiling_lower_lids(c)
    else:
        for side in (-1, 1):
            G.lid_closed(c, side)
    return s


def turban():
    # Tall enough (down to face y 19) that the locks end in their tips, not cut flat.
    s, c = _face_pic((377, 748), 480, 400)
    # Locks of hair peeking out under the towel at the temples.
    for sgn in (-1, 1):
        c.move_to(sgn * 200, 170)
        c.curve_to(sgn * 212, 90, sgn * 196, 52, sgn * 176, 26)
        c.curve_to(sgn * 160, 60, sgn * 150, 110, sgn * 120, 160)
        c.close_path()
        K.vgrad(c, 170, 10, G.HAIR, K.darker(G.HAIR, 0.85))
        c.fill()
    c.move_to(-196, 140)
    c.curve_to(-230, 300, -60, 345, 20, 340)
    c.curve_to(140, 335, 236, 280, 196, 140)
    c.curve_to(120, 180, -120, 180, -196, 140)
    c.close_path()
    K.vgrad(c, 400, 140, K.lighter(TOWEL, 0.4), TOWEL)
    c.fill_preserve()
    c.set_line_width(4)
    K.rgba(c, K.darker(TOWEL, 0.65))
    c.stroke()
    c.set_line_width(5)
    K.rgba(c, K.darker(TOWEL, 0.8), 0.8)
    for i in range(4):
        c.move_to(-170 + i * 40, 170 + i * 10)
        c.curve_to(-80 + i * 40, 240 + i * 16, 40 + i * 30, 290, 150, 280 - i * 30)
    c.stroke()
    K.ellipse(c, 120, 300, 46, 32)
    K.fill_outline(c, K.lighter(TOWEL, 0.25), 4, K.darker(TOWEL, 0.65))
    return s


def background():
    s = K.surface(768, 1024)
    c = K.ctx(s)
    K.vgrad(c, 0, 1024, (0.80, 0.95, 0.92), (0.90, 0.97, 0.95))
    c.paint()
    for y in range(0, 760, 64):
        for x in range(0, 768, 64):
            K.rounded_rect(c, x + 3, y + 3, 58, 58, 8)
            K.rgba(c, K.WHITE, 0.35 if (x // 64 + y // 64) % 2 else 0.2)
            c.fill()
    c.rectangle(0, 760, 768, 264)
    K.vgrad(c, 760, 1024, (0.72, 0.88, 0.86), (0.58, 0.78, 0.76))
    c.fill()
    # Plants and candles for a calm spa.
    for x, flip in ((60, 1), (708, -1)):
        c.save()
        c.translate(x, 700)
        c.scale(flip, 1)
        for a in (-0.7, -0.35, 0.0, 0.35, 0.7):
            c.save()
            c.rotate(a)
            K.ellipse(c, 0, -80, 16, 70)
            K.rgba(c, (0.35, 0.72, 0.45))
            c.fill()
            c.restore()
        K.rounded_rect(c, -40, 0, 80, 70, 14)
        K.fill_outline(c, K.PEACH, 3)
        c.restore()
    for x in (150, 190, 580, 620):
        K.rounded_rect(c, x - 12, 722, 24, 40, 5)
        K.rgba(c, K.CREAM)
        c.fill()
        K.ellipse(c, x, 712, 6, 10)
        K.rgba(c, (1.0, 0.75, 0.3))
        c.fill()
    r = K.rng("spa bubbles")
    for _ in range(20):
        c.save()
        c.translate(r.uniform(0, 768), r.uniform(0, 700))
        T.bubble(c, r.uniform(6, 16))
        c.restore()
    return s


def panel_bar():
    s = K.surface(768, 170)
    c = K.ctx(s)
    K.rounded_rect(c, 4, 12, 760, 152, 36)
    K.rgba(c, (0.2, 0.45, 0.45), 0.35)
    c.fill()
    K.rounded_rect(c, 4, 6, 760, 150, 36)
    K.vgrad(c, 6, 156, (0.78, 0.96, 0.92), (0.45, 0.82, 0.76))
    c.fill_preserve()
    c.set_line_width(5)
    K.rgba(c, K.WHITE)
    c.stroke()
    return s


def page_button():
    # Also the room's eraser stamp for the masks (drawn with an erasing blend), so it
    # is a fully opaque disc: the arrow is painted on it, not cut out of it.
    s, c = T.canvas(80, 80)
    c.arc(0, 0, 37, 0, 2 * math.pi)
    K.vgrad(c, -37, 37, (0.5, 0.9, 0.8), (0.2, 0.62, 0.55))
    c.fill()
    c.set_line_width(4)
    K.rgba(c, K.WHITE)
    c.arc(0, 0, 35, 0, 2 * math.pi)
    c.stroke()
    c.move_to(10, -18)
    c.line_to(-12, 0)
    c.line_to(10, 18)
    c.set_line_width(8)
    c.stroke()
    return s


# ------------------------------------------------------------------ dirt

def trace():
    # A round dab of mud, the size of a fingertip, for the cotton bud to lift.
    s, c = T.canvas(52, 48)
    splat(c, 0, 0, 11, (0.6, 0.42, 0.3), K.rng("trace"), 0.85)
    return s


def pimple():
    # A small rosy spot, soft at its edge, with a gleam: something to dab away, not a sore.
    # It hides the dab of mud drawn under it until it is dabbed away itself.
    s, c = T.canvas(52, 52)
    K.ellipse(c, 0, 0, 22, 21)
    K.rgrad(c, 0, 0, 22, (1.0, 0.66, 0.68), (1.0, 0.74, 0.74), 1.0, 0.0)
    c.fill()
    K.ellipse(c, 0, 0, 17, 16)
    K.rgrad(c, -2, -2, 17, (1.0, 0.62, 0.66), (1.0, 0.7, 0.72), 1.0, 1.0)
    c.fill()
    K.ellipse(c, -4, -6, 5.5, 4)
    K.rgba(c, K.WHITE, 0.75)
    c.fill()
    return s


def splat(c, x, y, r, col, rnd, alpha=0.9, drops=False):
    """One friendly splat: a round blob with soft round lobes (and, with `drops`, two
    little drops beside it), a slightly darker rim and a light gleam, like a dab of mud in a picture
    book."""
    def blob(grow):
        c.new_sub_path()
        c.arc(x, y, r + grow, 0, 2 * math.pi)
        for a, d, lr in lobes:
            c.new_sub_path()
            c.arc(x + d * math.cos(a), y + d * math.sin(a), lr + grow, 0, 2 * math.pi)
    n = rnd.randint(4, 6)
    turn = rnd.uniform(0, 2 * math.pi)
    lobes = [(turn + 2 * math.pi * (k + rnd.uniform(-0.2, 0.2)) / n, r * rnd.uniform(0.7, 0.9),
              r * rnd.uniform(0.32, 0.48)) for k in range(n)]
    for _ in range(2 if drops else 0):
        a = rnd.uniform(0, 2 * math.pi)
        lobes.append((a, r * rnd.uniform(1.45, 1.7), r * 0.14))
    blob(max(1.5, r * 0.07))
    K.rgba(c, K.darker(col, 0.78), alpha)
    c.fill()
    blob(0)
    K.rgba(c, col, alpha)
    c.fill()
    K.ellipse(c, x - r * 0.32, y - r * 0.34, r * 0.32, r * 0.2)
    K.rgba(c, K.lighter(col, 0.55), alpha * 0.8)
    c.fill()


def splats(w, h, seed, col, places, alpha=0.9):
    """A picture of a few big splats at (u, v, r): u, v from -1 to 1 across the
    picture, r in pixels."""
    s = K.surface(w, h)
    c = K.ctx(s)
    rnd = K.rng(seed)
    for u, v, r in places:
        splat(c, (u + 1) * w / 2, (v + 1) * h / 2, r, col, rnd, alpha)
    return s


def soap_dust():
    # Mud on the forehead, both cheeks and the chin: big enough to see from across the
    # room, few enough to count, each wiped away in a stroke or two.
    return splats(380, 420, "soap dust", (0.62, 0.44, 0.3),
                  [(-0.05, -0.62, 34), (-0.52, 0.02, 30), (0.5, 0.08, 32), (0.22, -0.3, 20),
                   (-0.25, 0.5, 22), (0.3, 0.58, 18)])


def mask_dust():
    return splats(300, 200, "mask dust", (0.5, 0.76, 0.46),
                  [(-0.55, -0.35, 26), (0.5, -0.25, 24), (-0.1, 0.45, 22), (0.62, 0.5, 16)])


def mask(col, name):
    """A face mask of cream or mist, with holes for the eyes and the mouth."""
    s, c = _face_pic((386, 498), 420, 460)
    G.head_path(c)
    c.save()
    c.clip()
    c.rectangle(-200, -220, 400, 420)
    K.rgba(c, col, 0.92)
    c.fill()
    r = K.rng(name)
    for _ in range(40):
        K.ellipse(c, r.uniform(-170, 170), r.uniform(-200, 190), r.uniform(8, 20), r.uniform(5, 12))
        K.rgba(c, K.lighter(col, 0.5), 0.5)
        c.fill()
    c.restore()
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for side in (-1, 1):
        G.eye_path(c, side)
        c.fill()
    K.ellipse(c, G.LIPS[0], G.LIPS[1], 44, 20)
    c.fill()
    c.restore()
    return s


def nose_dots():
    s = K.surface(70, 44)
    c = K.ctx(s)
    # A few round freckles of dirt for the strip to lift, not a rash of specks.
    for x, y in ((19, 17), (36, 28), (52, 16)):
        K.ellipse(c, x, y, 7.5, 7.0)
        K.rgrad(c, x - 1.5, y - 1.5, 8.0, (0.5, 0.36, 0.27), (0.42, 0.3, 0.22), 0.85, 0.7)
        c.fill()
    return s


def under_eye(col, alpha, seed):
    s, c = T.canvas(120, 60)
    K.ellipse(c, 0, 6, 48, 18)
    g = cairo.RadialGradient(0, 6, 4, 0, 6, 50)
    g.add_color_stop_rgba(0, *col, alpha)
    g.add_color_stop_rgba(1, *col, 0.0)
    c.set_source(g)
    c.fill()
    return s


def eye_dust(k):
    # One soft smudge under the eye, no specks.
    return under_eye((0.55, 0.45, 0.35), 0.5, f"eye dust {k}")


def brow_hair():
    s, c = T.canvas(10, 28)
    c.set_line_width(2.6)
    K.rgba(c, G.BROW)
    c.move_to(0, 12)
    c.curve_to(1, 4, -1, -4, 1, -12)
    c.stroke()
    return s


def cream_dirt():
    s, c = T.canvas(96, 72)
    K.ellipse(c, 0, 0, 40, 28)
    K.rgrad(c, -6, -6, 44, (0.95, 0.95, 0.8), (0.85, 0.8, 0.6), 0.85, 0.2)
    c.fill()
    K.ellipse(c, -12, -9, 12, 6)
    K.rgba(c, K.WHITE, 0.35)
    c.fill()
    return s


def water_drop():
    s, c = T.canvas(24, 34)
    c.translate(0, 4)
    T.drop(c, (0.5, 0.78, 1.0), 9)
    return s


def soap_foam():
    s, c = T.canvas(72, 64)
    T.foam(c, 28, K.rng("soap foam"))
    return s


def eye_patch(k):
    s, c = T.canvas(130, 70)
    if k == 2:
        c.scale(-1, 1)
    c.move_to(-56, -14)
    c.curve_to(-30, 6, 30, 6, 56, -14)
    c.curve_to(50, 20, 20, 32, 0, 32)
    c.curve_to(-20, 32, -50, 20, -56, -14)
    c.close_path()
    K.vgrad(c, -14, 32, (1.0, 0.78, 0.85), (0.98, 0.55, 0.7), 0.92, 0.92)
    c.fill_preserve()
    c.set_line_width(2.5)
    K.rgba(c, K.WHITE, 0.9)
    c.stroke()
    K.ellipse(c, -20, 10, 14, 4)
    K.rgba(c, K.WHITE, 0.5)
    c.fill()
    for x in (-30, 0, 28):
        c.save()
        c.translate(x, 18)
        T.sparkle(c, 4, K.GOLD)
        c.restore()
    return s


def nose_strip():
    s, c = T.canvas(120, 50)
    c.move_to(-54, -16)
    c.curve_to(-20, -22, 20, -22, 54, -16)
    c.line_to(54, 16)
    c.curve_to(20, 22, -20, 22, -54, 16)
    c.close_path()
    K.fill_outline(c, (0.98, 0.96, 0.92), 2.5, (0.7, 0.6, 0.55))
    K.ellipse(c, 0, 0, 18, 14)
    K.rgba(c, (0.95, 0.82, 0.78))
    c.fill()
    return s


def cucumber(w=120):
    s, c = T.canvas(w, w)
    r = w / 2 - 6
    c.arc(0, 0, r, 0, 2 * math.pi)
    K.rgba(c, (0.2, 0.55, 0.2))
    c.fill()
    c.arc(0, 0, r - 6, 0, 2 * math.pi)
    K.rgrad(c, 0, 0, r, (0.85, 0.98, 0.7), (0.6, 0.85, 0.45))
    c.fill()
    for i in range(8):
        a = i * math.pi / 4
        K.ellipse(c, r * 0.45 * math.cos(a), r * 0.45 * math.sin(a), r * 0.09, r * 0.06)
        K.rgba(c, (0.95, 1.0, 0.85))
        c.fill()
    return s


def indication():
    s, c = T.canvas(110, 110)
    c.set_line_width(8)
    c.arc(0, 0, 44, 0, 2 * math.pi)
    K.rgba(c, K.GOLD, 0.95)
    c.stroke()
    c.set_line_width(3)
    c.set_dash([8, 8])
    c.arc(0, 0, 34, 0, 2 * math.pi)
    K.rgba(c, K.WHITE, 0.95)
    c.stroke()
    return s


def helper(w, h):
    # Never meant to be seen; only its size matters (the tool's reach).
    s = K.surface(w, h)
    c = K.ctx(s)
    K.rounded_rect(c, 0, 0, w, h, min(w, h) / 2)
    K.rgba(c, K.WHITE, 0.02)
    c.fill()
    return s


# ------------------------------------------------------------ panel items

def soap_bar(k=1.0, wet=False):
    s, c = T.canvas(int(120 * k), int(90 * k))
    c.scale(k, k)
    K.rounded_rect(c, -46, -26, 92, 52, 24)
    K.vgrad(c, -26, 26, (1.0, 0.85, 0.92), K.PINK)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(K.PINK, 0.6))
    c.stroke()
    K.heart(c, 0, 0, 10)
    K.rgba(c, K.WHITE, 0.8)
    c.fill()
    if wet:
        for (x, y) in ((-40, -26), (30, -30), (44, 10)):
            c.save()
            c.translate(x, y)
            T.bubble(c, 10)
            c.restore()
    return s


def soap_dish():
    # The soap rests beside it in the bar, so the dish shows the suds it leaves.
    s, c = T.canvas(140, 90)
    c.translate(0, 16)
    T.tray(c, 130, 44, (0.8, 0.95, 1.0), (0.55, 0.8, 0.95))
    for x, y, r in ((-30, -6, 9), (-14, -11, 12), (6, -8, 8), (22, -12, 10), (36, -5, 7), (-2, -16, 6)):
        c.save()
        c.translate(x, y)
        T.bubble(c, r)
        c.restore()
    return s


def shower_icon():
    s, c = T.canvas(130, 130)
    c.translate(14, 14)
    T.shower_head(c)
    return s


def move_shower():
    # Anchor (0.4, 0.83): the finger holds the head; the handle runs down to the right.
    w, h = 170, 200
    s = K.surface(w, h)
    c = K.ctx(s)
    c.translate(w * 0.4, h * 0.17)
    c.translate(22, 22)
    T.shower_head(c)
    return s


def towel_icon():
    s, c = T.canvas(130, 100)
    c.scale(1.1, 1.1)
    T.towel(c, K.PINK)
    return s


def move_towel():
    s, c = T.canvas(170, 140)
    c.scale(1.45, 1.45)
    T.towel(c, K.PINK, folded=False)
    return s


def jar(col, lid=K.GOLD, w=90, h=70):
    s, c = T.canvas(w + 20, h + 30)
    K.rounded_rect(c, -w / 2, -h / 2 + 10, w, h - 4, 14)
    K.vgrad(c, -h / 2, h / 2, K.lighter(col, 0.4), col)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(col, 0.6))
    c.stroke()
    K.rounded_rect(c, -w / 2 - 4, -h / 2 - 8, w + 8, 22, 8)
    K.fill_outline(c, lid, 3)
    K.heart(c, 0, 12, 10)
    K.rgba(c, K.WHITE, 0.8)
    c.fill()
    return s


def plate(w=150, h=70):
    s, c = T.canvas(w + 10, h + 20)
    T.tray(c, w, h)
    return s


def applier_brush(k=1.0, col=(0.45, 0.65, 1.0), tip=K.MINT):
    """The mask brush: handle at the lower right, flat bristles at the upper left."""
    s = K.surface(int(130 * k), int(240 * k))
    c = K.ctx(s)
    c.scale(k, k)
    c.translate(30, 240 - 190)  # bristles where the room erases: 30 right, 190 up
    c.rotate(-0.45)
    K.rounded_rect(c, -10, 20, 20, 170, 10)
    K.fill_outline(c, col, 3)
    K.rounded_rect(c, -14, 6, 28, 22, 4)
    T.metal(c, -14, 0, 14, 0)
    c.fill()
    c.move_to(-16, 8)
    c.curve_to(-20, -20, -8, -34, 0, -36)
    c.curve_to(8, -34, 20, -20, 16, 8)
    c.close_path()
    K.fill_outline(c, tip, 2.5, K.darker(tip, 0.6))
    return s


def pimple_tool(k=1.0):
    s = K.surface(int(44 * k), int(256 * k))
    c = K.ctx(s)
    c.scale(k, k)
    c.translate(22, 0)
    K.rounded_rect(c, -9, 40, 18, 210, 9)
    K.fill_outline(c, K.LILAC, 3)
    c.rectangle(-3, 6, 6, 40)
    T.metal(c, -3, 0, 3, 0)
    c.fill()
    c.set_line_width(3)
    K.rgba(c, T.STEEL_DK)
    c.arc(0, 8, 6, 0, 2 * math.pi)
    c.stroke()
    return s


def cotton_bud(k=1.0):
    s = K.surface(int(34 * k), int(222 * k))
    c = K.ctx(s)
    c.scale(k, k)
    c.translate(17, 0)
    K.rounded_rect(c, -3.5, 20, 7, 180, 3)
    K.rgba(c, (0.5, 0.75, 1.0))
    c.fill()
    for y in (18, 204):
        K.ellipse(c, 0, y, 12, 17)
        K.fill_outline(c, K.WHITE, 2, (0.75, 0.75, 0.8))
    return s


def tweezer(open_):
    # Anchor (0.8, 0.2) is where the finger pinches; the tips reach up and left.
    w, h = 170, 230
    s = K.surface(w, h)
    c = K.ctx(s)
    ax, ay = w * 0.8, h * 0.8
    tip = (ax - 130, ay - 180)
    ang = math.atan2(tip[1] - (ay + 30), tip[0] - (ax + 20))
    c.translate(ax + 20, ay + 30)
    c.rotate(ang)
    length = math.hypot(tip[0] - ax - 20, tip[1] - ay - 30)
    spread = 0.09 if open_ else 0.012
    for sgn in (-1, 1):
        c.save()
        c.rotate(sgn * spread)
        K.rounded_rect(c, 0, -5, length, 10, 4)
        T.metal(c, 0, -5, 0, 5)
        c.fill_preserve()
        c.set_line_width(1.5)
        K.rgba(c, T.STEEL_DK)
        c.stroke()
        K.rounded_rect(c, 30, -4, 60, 8, 3)
        K.rgba(c, K.HOT_PINK)
        c.fill()
        c.restore()
    return s


def tube(k=1.0):
    s = K.surface(int(70 * k), int(200 * k))
    c = K.ctx(s)
    c.scale(k, k)
    c.translate(35, 0)
    c.move_to(-24, 190)
    c.line_to(24, 190)
    c.line_to(20, 40)
    c.line_to(-20, 40)
    c.close_path()
    K.vgrad(c, 40, 190, K.lighter(K.MINT, 0.4), K.MINT)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(K.MINT, 0.55))
    c.stroke()
    K.rounded_rect(c, -26, 184, 52, 12, 3)
    K.rgba(c, K.darker(K.MINT, 0.7))
    c.fill()
    c.move_to(-10, 40)
    c.line_to(10, 40)
    c.line_to(3, 6)
    c.line_to(-3, 6)
    c.close_path()
    K.fill_outline(c, K.WHITE, 2.5, (0.6, 0.6, 0.7))
    K.heart(c, 0, 110, 12)
    K.rgba(c, K.WHITE, 0.85)
    c.fill()
    return s


def powder_puff(k=1.0):
    s, c = T.canvas(int(120 * k), int(120 * k))
    c.scale(k, k)
    K.ellipse(c, 0, 4, 46, 36)
    K.rgrad(c, -10, -6, 60, (1.0, 0.95, 0.92), (1.0, 0.8, 0.78))
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, (0.85, 0.6, 0.6))
    c.stroke()
    K.rounded_rect(c, -26, -40, 52, 16, 8)
    K.fill_outline(c, K.HOT_PINK, 2.5)
    return s


def powder_box():
    s, c = T.canvas(130, 90)
    K.ellipse(c, 0, 10, 56, 30)
    K.fill_outline(c, K.GOLD, 3)
    K.ellipse(c, 0, 4, 48, 24)
    K.rgba(c, (1.0, 0.86, 0.8))
    c.fill()
    return s


def spray_bottle(k=1.0, use=False):
    """A mist bottle; its nozzle points up and left."""
    w, h = int(160 * k), int(200 * k)
    s = K.surface(w, h)
    c = K.ctx(s)
    c.scale(k, k)
    c.translate(100, 120)
    K.rounded_rect(c, -34, -40, 68, 110, 20)
    K.vgrad(c, -40, 70, (0.9, 0.75, 1.0), K.LILAC)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(K.LILAC, 0.55))
    c.stroke()
    K.rounded_rect(c, -14, -70, 28, 32, 6)
    K.fill_outline(c, K.WHITE, 2.5, (0.5, 0.5, 0.6))
    K.rounded_rect(c, -52, -74, 46, 14, 5)
    K.fill_outline(c, K.WHITE, 2.5, (0.5, 0.5, 0.6))
    K.rounded_rect(c, 8, -62, 12, 30, 4)
    K.fill_outline(c, K.HOT_PINK, 2)
    K.heart(c, 0, 14, 12)
    K.rgba(c, K.WHITE, 0.85)
    c.fill()
    if use:
        for i in range(7):
            c.save()
            c.translate(-66 - i * 4, -70 - i * 5 + (i % 3) * 4)
            T.sparkle(c, 4, K.WHITE, 0.8)
            c.restore()
    return s


def steamer(k=1.0):
    # Anchor (0.5, 0.2) in the hand; the steam comes out 50 above it, from the nozzle.
    w, h = int(150 * k), int(120 * k)
    s = K.surface(w, h)
    c = K.ctx(s)
    c.scale(k, k)
    c.translate(75, 96)
    K.rounded_rect(c, -48, -30, 96, 44, 18)
    K.vgrad(c, -30, 14, K.WHITE, (0.75, 0.9, 0.95))
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, (0.4, 0.6, 0.7))
    c.stroke()
    c.move_to(-18, -30)
    c.line_to(18, -30)
    c.line_to(10, -56)
    c.line_to(-10, -56)
    c.close_path()
    K.fill_outline(c, K.MINT, 3)
    K.ellipse(c, 0, -58, 14, 5)
    K.rgba(c, (0.3, 0.5, 0.55))
    c.fill()
    K.ellipse(c, 30, -8, 6, 6)
    K.rgba(c, (0.3, 0.85, 0.4))
    c.fill()
    return s


def strip_box():
    s, c = T.canvas(130, 100)
    K.rounded_rect(c, -56, -34, 112, 70, 10)
    K.vgrad(c, -34, 36, (1.0, 0.9, 0.95), K.PINK)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(K.PINK, 0.6))
    c.stroke()
    c.save()
    c.translate(0, -4)
    c.scale(0.55, 0.55)
    nose_shape(c)
    c.restore()
    return s


def nose_shape(c):
    c.move_to(-40, 30)
    c.curve_to(-30, -10, -10, -40, 0, -44)
    c.curve_to(10, -40, 30, -10, 40, 30)
    c.curve_to(20, 40, -20, 40, -40, 30)
    K.fill_outline(c, K.WHITE, 3, K.darker(K.PINK, 0.6))


def lotion():
    s, c = T.canvas(100, 150)
    c.scale(1.3, 1.3)
    T.bottle(c, K.SKY, K.WHITE, K.WHITE, 46, 84, True)
    return s


def tube_box():
    s, c = T.canvas(130, 110)
    K.rounded_rect(c, -52, -38, 104, 78, 10)
    K.vgrad(c, -38, 40, (0.9, 1.0, 0.95), K.MINT)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(K.MINT, 0.55))
    c.stroke()
    for i in range(3):
        K.ellipse(c, -24 + i * 24, 0, 6, 6)
        K.rgba(c, K.WHITE, 0.9)
        c.fill()
    return s


def tweezer_icon():
    s, c = T.canvas(130, 130)
    src = tweezer(True)
    c.scale(0.62, 0.62)
    c.set_source_surface(src, -85, -115)
    c.paint()
    return s


def _cream_jar():
    return jar((0.55, 0.82, 1.0))


def _cuke_plate():
    return plate(160, 70)


def _eyemask_plate():
    return plate(150, 70)


def _pimple_icon():
    s, c = T.canvas(110, 140)
    c.rotate(-0.5)
    c.scale(0.55, 0.55)
    c.set_source_surface(pimple_tool(), -22, -128)
    c.paint()
    return s


def _bud_icon():
    s, c = T.canvas(60, 130)
    c.rotate(0.3)
    c.scale(0.55, 0.55)
    c.set_source_surface(cotton_bud(), -17, -111)
    c.paint()
    return s


def _tube_icon():
    s, c = T.canvas(60, 120)
    c.scale(0.55, 0.55)
    c.set_source_surface(tube(), -35, -100)
    c.paint()
    return s


def _puff_icon():
    return powder_puff(0.75)


# The panel's icons: where the room shows each (design centre y), and whether it is a
# tool on its own (drawn at the one tool size) or a plate, box or a tool lying beside one
# (kept to its own size, so the pairs still match). Everything stays inside the panel's
# bar, whose top edge is at PANEL_TOP; the pictures keep their sizes (the hit boxes).
PANEL_TOP, PANEL_BOTTOM = 152, 16
TOOL_SIZE = 96
PANEL_ICONS = {
    "spa_soap_2.png": (85, False), "spa_sower.png": (85, True), "spa_towel.png": (75, True),
    "Cream-_penal.png": (85, False), "Cuke Plate_Penal.png": (85, False),
    "Pimple-Remover_Penal.png": (120, True), "Trace-Lostion_penal.png": (120, True),
    "EyemaskPlate.png": (85, False), "Lazer_penal.png": (85, True), "Box_Penal.png": (125, False),
    "Spray-Bottle_Penal.png": (140, True), "Steamer_Penal.png": (140, True),
    "Dot_Cleaner_Tube_Penal.png": (140, False), "Powder_Penal.png": (75, False),
    "Spa_Soap_Penal.png": (77, False), "Spa_Cream-Applier_penal.png": (115, False),
    "Spa_Trace-Remover_Penal.png": (115, False), "Spa_NOseObject.png": (105, False),
    "Spa_Tube-Appllier_Penal.png": (90, False), "Spa_Applier_Penal.png": (105, False),
}


def pictures():
    P = _pictures()
    for name, (y, tool) in PANEL_ICONS.items():
        fn, args = P[name]
        P[name] = (T.panel_fitted, (fn, args, y, PANEL_TOP, PANEL_BOTTOM, TOOL_SIZE if tool else 0))
    return P


def _pictures():
    P = {
        "SpaView_I-Pad-bg.png": (background, ()),
        "SpaView_Penal.png": (panel_bar, ()),
        "Panel_prv.png": (page_button, ()),
        "Spa_Body_1.png": (body_base, ()),
        "Spa_Body_2.png": (eye_area, (-1,)),
        "Spa_Body_3.png": (eye_area, (1,)),
        "Spa_Body_4.png": (face_lower, ()),
        "Spa_Body_5.png": (face_upper, ()),
        "Spa_Body_6.png": (eyes, (True,)),
        "Spa_Body_7.png": (eyes, (False,)),
        "Spa_Body_8.png": (turban, ()),
        "Spa_Trace.png": (trace, ()),
        "Spa_Pimpal.png": (pimple, ()),
        "spa_soap_dust.png": (soap_dust, ()),
        "spa_mask1_dust.png": (mask_dust, ()),
        "spa_mask_1.png": (mask, ((0.62, 0.9, 0.62), "cream")),
        "Spa_SprayBottle-Mask.png": (mask, ((0.92, 0.72, 0.95), "mist")),
        "Spa_Nose-Dots.png": (nose_dots, ()),
        "Spa_Cucumberdust1.png": (under_eye, ((0.5, 0.4, 0.6), 0.55, "c1")),
        "Spa_Cucumberdust2.png": (under_eye, ((0.5, 0.4, 0.6), 0.55, "c2")),
        "spa_eyedust_1.png": (eye_dust, (1,)),
        "spa_eyedust_2.png": (eye_dust, (2,)),
        "Spa_LEyebrow.png": (brow_hair, ()),
        "Spa_Creamldirt.png": (cream_dirt, ()),
        "Spa_Creamrdirt.png": (cream_dirt, ()),
        "drop.png": (water_drop, ()),
        "soap_foam.png": (soap_foam, ()),
        "Spa_Eyemask_Use 1.png": (eye_patch, (1,)),
        "Spa_Eyemask_Use 2.png": (eye_patch, (2,)),
        "Spa_Dark Part Remover_Penal 1.png": (eye_patch, (1,)),
        "Spa_Dark Part Remover_Penal 2.png": (eye_patch, (2,)),
        "Spa_Nose_Use.png": (nose_strip, ()),
        "Spa_NOseObject.png": (nose_strip, ()),
        "Indication.png": (indication, ()),
        # Invisible probes: their size is the reach of the tool that uses them.
        "EyeBrowDummy.png": (helper, (40, 40)),
        "DummyForShower.png": (helper, (110, 190)),
        "spa_soap_2.png": (soap_dish, ()),
        "Spa_Soap_Penal.png": (soap_bar, (0.8,)),
        "Spa_Soap-Use.png": (soap_bar, (1.1, True)),
        "spa_sower.png": (shower_icon, ()),
        "spa_move_shower.png": (move_shower, ()),
        "spa_towel.png": (towel_icon, ()),
        "spa_move_Towel.png": (move_towel, ()),
        "Cream-_penal.png": (_cream_jar, ()),
        "Spa_Cream-Applier_penal.png": (applier_brush, (0.5,)),
        "Spa_BlueApplier_Use.png": (applier_brush, ()),
        "Cuke Plate_Penal.png": (_cuke_plate, ()),
        "Spa_Cuke 1_Plate.png": (cucumber, (70,)),
        "Spa_Cuke 2_Plate.png": (cucumber, (70,)),
        "Spa_Cuke 1_Use.png": (cucumber, (124,)),
        "Pimple-Remover_Penal.png": (_pimple_icon, ()),
        "Spa_Pimple-Remover_Use.png": (pimple_tool, ()),
        "Trace-Lostion_penal.png": (lotion, ()),
        "Spa_Trace-Remover_Penal.png": (_bud_icon, ()),
        "Spa_Trace-Remover_Use.png": (cotton_bud, ()),
        "EyemaskPlate.png": (_eyemask_plate, ()),
        "Lazer_penal.png": (tweezer_icon, ()),
        "Spa_Tweezer-Use_Open.png": (tweezer, (True,)),
        "Spa_Tweezer-Use_Close.png": (tweezer, (False,)),
        "Box_Penal.png": (strip_box, ()),
        "Spray-Bottle_Penal.png": (spray_bottle, (0.7,)),
        "Spa_Spray-Bottle-Use.png": (spray_bottle, (1.0, True)),
        "Steamer_Penal.png": (steamer, (0.9,)),
        "Spa_Steamer_Use.png": (steamer, ()),
        "Dot_Cleaner_Tube_Penal.png": (tube_box, ()),
        "Spa_Tube-Appllier_Penal.png": (_tube_icon, ()),
        "Spa_Tube-Applier_use.png": (tube, ()),
        "Powder_Penal.png": (powder_box, ()),
        "Spa_Applier_Penal.png": (_puff_icon, ()),
        "Spa_PowderApplier_Use.png": (powder_puff, ()),
    }
    return P


BLEMISH = [(333, 623), (398, 510), (550, 464), (508, 387), (325, 331), (253, 410)]
BROW_HAIRS = [((311, 593), (448, 594)), ((304, 603), (454, 604)), ((295, 596), (467, 603)),
              ((283, 607), (469, 611)), ((279, 611), (491, 608)), ((264, 604), (484, 615)),
              ((253, 613), (512, 619)), ((235, 605), (529, 613)), ((231, 614), (500, 614)),
              ((318, 592), (533, 618))]
FOAM = [(239, 459), (317, 461), (266, 419), (306, 401), (248, 419), (269, 384), (295, 342),
        (323, 306), (389, 295), (454, 323), (492, 382), (468, 413), (387, 471), (464, 459),
        (542, 455), (540, 412), (384, 516), (369, 570), (388, 595), (337, 635), (359, 665),
        (294, 648), (409, 682), (413, 643), (470, 664)]


def previews():
    L = {"layer": (0.5, 0.0, 1.0, 0.85)}
    body = [(1, "Spa_Body_1.png", 392, 523), (1, "Spa_Body_2.png", 279, 525),
            (1, "Spa_Body_3.png", 497, 525), (1, "Spa_Body_4.png", 385, 505),
            (1, "Spa_Body_5.png", 391, 531), (50, "Spa_Body_6.png", 390, 530),
            (50, "Spa_Body_8.png", 377, 748)]
    dirt = [(1, "Spa_Trace.png", x, y) for x, y in BLEMISH[:3]]
    dirt += [(1, "Spa_Pimpal.png", x, y) for x, y in BLEMISH[3:]]
    dirt += [(1, "spa_soap_dust.png", 376, 520), (1, "spa_mask1_dust.png", 386, 424),
             (1, "Spa_Nose-Dots.png", 390, 425), (1, "Spa_Cucumberdust1.png", 272, 499),
             (1, "Spa_Cucumberdust2.png", 503, 498), (1, "spa_eyedust_1.png", 271, 502),
             (1, "spa_eyedust_2.png", 509, 502), (1, "Spa_Creamldirt.png", 281, 396),
             (1, "Spa_Creamrdirt.png", 493, 396)]
    items = [(0, "SpaView_I-Pad-bg.png", 384, 512, {})]
    items += [(40 + z, n, x, y, dict(L)) for z, n, x, y in body + dirt]
    for k, (lp, rp) in enumerate(BROW_HAIRS):
        items.append((41, "Spa_LEyebrow.png", lp[0], lp[1], dict(L, rot=-4 * k)))
        items.append((41, "Spa_LEyebrow.png", rp[0], rp[1], dict(L, rot=4 * k, sx=-1.0)))
    panel = [(50, "SpaView_Penal.png", 384, 78, {}), (51, "spa_soap_2.png", 148, 85, {}),
             (51, "Spa_Soap_Penal.png", 267, 77, {}), (51, "spa_sower.png", 374, 85, {}),
             (51, "spa_towel.png", 590, 85, {"opacity": 150}), (51, "Panel_prv.png", 40, 75, {}),
             (51, "Panel_prv.png", 728, 75, {"sx": -1.0})]
    room = items + panel
    masked = [(0, "SpaView_I-Pad-bg.png", 384, 512, {})]
    masked += [(40 + z, n, x, y, dict(L)) for z, n, x, y in body]
    masked += [(40 + 29, "spa_mask_1.png", 386, 498, dict(L)),
               (40 + 1, "Spa_Cuke 1_Use.png", 279, 425, dict(L)),
               (40 + 60, "soap_foam.png", 389, 295, dict(L))]
    masked += [(41, "drop.png", x, y, dict(L)) for x, y in ((227, 468), (259, 393), (292, 445))]
    tools = [(0, "SpaView_I-Pad-bg.png", 384, 512, {})]
    tools += [(40 + z, n, x, y, dict(L)) for z, n, x, y in body]
    tools += [(60, "Spa_Tweezer-Use_Open.png", 420, 380, {"anchor": (0.8, 0.2)}),
              (61, "EyeBrowDummy.png", 290, 560, {}),
              (60, "Spa_Spray-Bottle-Use.png", 650, 420, {"anchor": (0.8, 0.2)}),
              (60, "Spa_Pimple-Remover_Use.png", 200, 200, {"anchor": (0.5, 0.1), "rot": -40})]
    return {"spa": room, "spa_masked": masked, "spa_tools": tools}
