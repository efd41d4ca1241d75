"""The dress-up room: the girl full length, her wardrobe and the thumbnails.

Her face space lands with its origin between the eyeballs (385.5, 854) at 0.292 units a
face unit: the make-up room's size times the 0.3 at which this room shows its captures,
so painted make-up and chosen items fit the same face.
"""
import math

import cairo

from packgen import common as K
from packgen import girl as G
from packgen import mface as M
from packgen import things as T
from packgen import art_makeup as AM
from packgen import art_screens as S

DF = (385.5, 854.0)
KD = 0.292

# Dress 7 is a clear apricot: a peach one would read as bare skin.
DRESS = [K.HOT_PINK, K.LILAC, K.SKY, K.MINT, K.GOLD, (0.95, 0.35, 0.4), (1.0, 0.58, 0.28),
         (0.55, 0.4, 0.9), (1.0, 0.7, 0.85), (0.3, 0.75, 0.8)]


def fc(centre, w, h):
    return M.face_canvas(centre, w, h, DF, KD)


def lc(centre, w, h):
    """A picture whose context works in character-layer coordinates (y up)."""
    s = K.surface(w, h)
    c = K.ctx(s)
    c.translate(w / 2, h / 2)
    c.scale(1, -1)
    c.translate(-centre[0], -centre[1])
    return s, c


SKIN_OUT = (0.78, 0.5, 0.45)

# Her full-length figure in character-layer units: a child of about five heads, her
# head grown round her face (the features stay where the captures land), a short neck,
# a long soft torso, chubby legs and arms that bend at the elbow. The dresses share one
# high-waisted bodice with puffed sleeves, so the torso is drawn just inside it; the
# shoes sit on the feet; her right hand (on the left) is a soft open hand at the hand
# object's grip (181, 510), which the held things close round it.
FEET = ((362.0, 124.0), (410.0, 124.0))
GRIP = (181.0, 510.0)
# Shoulder, elbow, wrist: one arm bent at the elbow, its forearm held out to the side
# with the hand at the grip, as a child showing what she holds; the other hangs
# relaxed, a little bent, its hand by the skirt.
ARM_L = ((343, 732), (298, 604), (197, 526))
ARM_R = ((428, 732), (470, 640), (464, 556))
# The head, grown about a point just under her eyes: a child's big round head and full
# cheeks round the same eyes, nose and mouth.
HEAD_GROW = 1.3
# Her hands, drawn in their own units, at a child's size for her grown head.
HAND = 1.3
HEAD_PIVOT = (0.0, -10.0)


def grown_head(c):
    """Maps face space so that drawing the usual head outline gives her child's head."""
    c.translate(*HEAD_PIVOT)
    c.scale(HEAD_GROW, HEAD_GROW)
    c.translate(-HEAD_PIVOT[0], -HEAD_PIVOT[1])


def _grown(x, y):
    """Where a point of the usual head lands on her grown head (face space)."""
    return (HEAD_PIVOT[0] + (x - HEAD_PIVOT[0]) * HEAD_GROW, HEAD_PIVOT[1] + (y - HEAD_PIVOT[1]) * HEAD_GROW)


def _smooth(c, pts, closed=False):
    """A smooth curve through the points (Catmull-Rom drawn as Beziers)."""
    n = len(pts)
    c.move_to(*pts[0])
    for i in range(n if closed else n - 1):
        p0, p1 = pts[i - 1 if closed or i else i], pts[i]
        p2, p3 = pts[(i + 1) % n], pts[(i + 2) % n if closed else min(i + 2, n - 1)]
        c.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                   p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1])
    if closed:
        c.close_path()


def _skin_fill(c, rim=5.0, line=2.5):
    """Fills the current path with skin, deeper at the rim as on her face, and outlines it."""
    path = c.copy_path()
    K.rgba(c, G.SKIN)
    c.fill_preserve()
    c.save()
    c.clip()
    c.append_path(path)
    c.set_line_width(rim * 2)
    K.rgba(c, G.SKIN_DEEP, 0.75)
    c.stroke()
    c.restore()
    c.append_path(path)
    c.set_line_width(line)
    K.rgba(c, SKIN_OUT, 0.85)
    c.stroke()


def _limb_path(c, p0, p1, p2, w0, w1, w2):
    """A limb round the curve p0 -> p2 bent towards p1, w its half width at the three."""
    left, right = [], []
    steps = 24
    for i in range(steps + 1):
        t = i / steps
        x = (1 - t) ** 2 * p0[0] + 2 * t * (1 - t) * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * t * (1 - t) * p1[1] + t * t * p2[1]
        dx = 2 * (1 - t) * (p1[0] - p0[0]) + 2 * t * (p2[0] - p1[0])
        dy = 2 * (1 - t) * (p1[1] - p0[1]) + 2 * t * (p2[1] - p1[1])
        d = math.hypot(dx, dy) or 1.0
        # Quadratic through the three widths: full at the root, slimmer at the joint.
        w = w0 * (1 - t) * (1 - 2 * t) + 4 * w1 * t * (1 - t) + w2 * t * (2 * t - 1)
        left.append((x - dy / d * w, y + dx / d * w))
        right.append((x + dy / d * w, y - dx / d * w))
    c.move_to(*left[0])
    for q in left[1:]:
        c.line_to(*q)
    end = math.atan2(left[-1][1] - p2[1], left[-1][0] - p2[0])
    c.arc_negative(p2[0], p2[1], w2, end, end - math.pi)
    for q in reversed(right):
        c.line_to(*q)
    start = math.atan2(right[0][1] - p0[1], right[0][0] - p0[0])
    c.arc_negative(p0[0], p0[1], w0, start, start - math.pi)
    c.close_path()


def _arm(c, pts):
    """An arm in two soft parts, the forearm under the upper arm's round end: an elbow."""
    (sx, sy), (ex, ey), (wx, wy) = pts
    _limb_path(c, (ex, ey), ((ex + wx) / 2, (ey + wy) / 2), (wx, wy), 16.0, 15.0, 12.5)
    _skin_fill(c, 3.0)
    _limb_path(c, (sx, sy), ((sx + ex) / 2, (sy + ey) / 2), (ex, ey), 22.0, 18.5, 16.0)
    _skin_fill(c, 3.5)


def _leg(c, x, knee):
    """One chubby leg from the hip (under the skirt) to the ankle, a round knee moved
    `knee` units sideways (a relaxed stance) while hip and ankle stay put."""
    sides = [(520, 30), (440, 28), (370, 25), (318, 21.5), (292, 22.5), (262, 21.5), (215, 18),
             (172, 14), (142, 12.5)]

    def at(y):
        return x + knee * math.exp(-((y - 300) / 105) ** 2)
    pts = [(at(y) - w, y) for y, w in sides] + [(at(y) + w - 1, y) for y, w in reversed(sides)]
    _smooth(c, pts, closed=True)
    _skin_fill(c, 4.0)
    # The knee's soft crease.
    c.set_line_width(1.6)
    K.rgba(c, SKIN_OUT, 0.45)
    k = at(300)
    c.move_to(k - 8, 300)
    c.curve_to(k - 3, 296, k + 3, 296, k + 8, 300)
    c.stroke()


def foot_path(c, x, y, side):
    """A bare foot seen from the front, toes turned a little outwards (side -1 left)."""
    c.save()
    c.translate(x, y)
    c.scale(side, 1)
    c.move_to(-9, 26)
    c.curve_to(-10, 12, -14, 4, -13, -7)
    c.curve_to(-12, -18, 3, -22, 11, -19)
    c.curve_to(19, -15, 19, -4, 14, 6)
    c.curve_to(10, 12, 9, 18, 9, 26)
    c.close_path()
    c.restore()


def _thumb_stroke(c, width, outline):
    """Strokes the current path as a thumb: skin, outlined like her other skin."""
    c.set_line_width(outline)
    K.rgba(c, SKIN_OUT, 0.85)
    c.stroke_preserve()
    c.set_line_width(width)
    K.rgba(c, G.SKIN)
    c.stroke()


def _hand_back(c, x, y):
    """Her palm and the root of her fingers round (x, y), the wrist above it: what shows
    of her hand behind anything she holds."""
    c.move_to(x + 9, y + 22)
    c.curve_to(x - 4, y + 22, x - 16, y + 14, x - 16, y + 2)
    c.curve_to(x - 16, y - 12, x - 7, y - 18, x + 3, y - 18)
    c.curve_to(x + 14, y - 17, x + 18, y - 2, x + 16, y + 10)
    c.curve_to(x + 15, y + 17, x + 13, y + 20, x + 9, y + 22)
    c.close_path()


def _hand_space(c, x, y, side=1):
    """Draws a hand about (x, y) at her hands' size (a child's hands are big for her
    arms), mirrored for side -1; the hand is then drawn round (0, 0)."""
    c.translate(x, y)
    c.scale(HAND * side, HAND)


def open_hand_at_grip(c, at=GRIP, side=1):
    """Her hand open and soft, palm towards us: the thumb by the palm, four round
    fingertips hanging down. At the grip it stays inside what a held thing's closed
    fingers and palm cover."""
    c.save()
    _hand_space(c, *at, side)
    x, y = 0.0, 0.0
    c.move_to(x + 10, y + 19)
    c.curve_to(x + 2, y + 21, x - 8, y + 20, x - 10, y + 12)
    # The thumb, a soft lobe out to the side, then in to the index finger's root.
    c.curve_to(x - 14, y + 9, x - 16, y + 2, x - 14, y - 2)
    c.curve_to(x - 12, y - 5, x - 9, y - 3, x - 9, y - 1)
    # Four fingertips along the bottom, the middle ones longest.
    tips = ((x - 9.5, y - 12.5, 3.4), (x - 3.2, y - 14.5, 3.4), (x + 3.0, y - 14.0, 3.3),
            (x + 8.6, y - 11.5, 3.0))
    for tx, ty, r in tips:
        c.line_to(tx - r, ty + 2)
        c.arc_negative(tx, ty, r, math.pi, 0.0)
    c.curve_to(x + 12, y - 4, x + 13, y + 8, x + 10, y + 19)
    c.close_path()
    _skin_fill(c, 3.0)
    # The partings between the fingers and the thumb's crease.
    c.set_line_width(1.3)
    K.rgba(c, SKIN_OUT, 0.6)
    for (ax, ay, ar), (bx, by, br) in zip(tips, tips[1:]):
        mx = (ax + ar + bx - br) / 2
        c.move_to(mx, max(ay, by) + 1.5)
        c.line_to(mx + 0.5, y - 4)
    c.move_to(x - 9, y - 1)
    c.curve_to(x - 7, y + 3, x - 7, y + 7, x - 9, y + 10)
    c.stroke()
    c.restore()


def fist(c, front):
    """Her right hand closed round a grip at GRIP (`front`: only the fingers and thumb,
    which a held object shows over its handle, covering the open hand under it)."""
    c.save()
    _hand_space(c, *GRIP)
    x, y = 0.0, 0.0
    if not front:
        _hand_back(c, x, y)
        _skin_fill(c, 3.0)
    # Four soft curled fingers across the grip, round at the knuckles, the thumb over them.
    for i in range(4):
        fy = y + 8 - i * 6.8
        K.rounded_rect(c, x - 16.5, fy - 4.3, 22, 8.8, 4.4)
        _skin_fill(c, 1.5, 1.8)
    c.move_to(x - 12, y + 13)
    c.curve_to(x - 4, y + 15, x + 4, y + 11, x + 7, y + 4)
    _thumb_stroke(c, 4.4, 7.0)
    c.restore()


def torso_path(c):
    """Neck to hips, inside the bodice every dress shares and the narrowest skirt: a
    short neck under the chin, round shoulders, a soft tummy. The neck starts up under
    the chin, so the head drawn over it leaves no gap."""
    c.move_to(372, 800)
    c.line_to(372, 764)
    c.curve_to(358, 758, 342, 752, 336, 740)
    c.curve_to(330, 726, 332, 704, 334, 684)
    c.curve_to(336, 650, 339, 620, 341, 590)
    c.curve_to(336, 560, 337, 520, 344, 500)
    c.curve_to(354, 478, 416, 478, 426, 500)
    c.curve_to(433, 520, 434, 560, 429, 590)
    c.curve_to(431, 620, 434, 650, 436, 684)
    c.curve_to(438, 704, 440, 726, 434, 740)
    c.curve_to(428, 752, 412, 758, 399, 764)
    c.line_to(399, 800)
    c.close_path()


def body():
    s, c = lc((372, 475), 440, 940)
    # Legs and feet first, then the arms, the torso over their roots, and the head.
    # One knee turned in a little towards the other: she stands at ease, not to attention.
    for (x, y), side, knee in zip(FEET, (-1, 1), (2.0, -9.0)):
        foot_path(c, x, y, side)
        _skin_fill(c, 3.0)
        _leg(c, x, knee)
    _arm(c, ARM_L)
    _arm(c, ARM_R)
    open_hand_at_grip(c)
    open_hand_at_grip(c, (ARM_R[2][0] + 1, ARM_R[2][1] - 12), -1)
    torso_path(c)
    _skin_fill(c, 5.0)
    c.save()
    c.translate(*DF)
    c.scale(KD, KD)
    c.save()
    grown_head(c)
    G.chin_shadow(c, 0.5)
    G.ears(c)
    G.skin(c)
    c.restore()
    G.cheeks(c, 0.4, y=-80.0, r=44.0)
    G.nose(c)
    G.punch_eyes(c)
    c.restore()
    return s


def eye_part(closed):
    s, c = fc((386, 855), 100, 44)
    if closed:
        for side in (-1, 1):
            G.lid_closed(c, side)
    else:
        G.eye_whites(c)
        M.eye_outline(c, lower=False)
    return s


def eyeball(n=0):
    s, c = M.thumb_canvas(26, 26, KD)
    M.iris(c, n)
    return s


def liner(n):
    s, c = fc((384, 857), 130, 44)
    M.liner(c, n)
    return s


# Face units the lashes may climb above the lid here: the brows (art at the make-up
# room's size, shown at 0.3) sit that close above it.
LASH_REACH = 5.0


def lashes(t, k):
    s, c = fc((385, 860), 130, 50)
    # The brows come from the make-up room's capture, close above the lids at this
    # room's size: the lashes climb only part of the way, so their tips stay under them.
    M.lashes(c, t, M.LASH_COL[k - 1], reach=LASH_REACH)
    # The room always shows lashes, over the eyeballs: they carry her smiling lower lids.
    G.smiling_lower_lids(c, glow=False)
    return s


def crown(n):
    # Tall enough that the crown stands on top of her big head of hair, not in it.
    s, c = T.canvas(90, 130)
    c.translate(0, -22)
    c.scale(0.38, 0.38)
    M.crown(c, n)
    return s


def necklace(n):
    s, c = lc((390, 742), 110, 80)
    c.translate(386, 735)
    c.scale(0.45, 0.45)
    M.necklace(c, n, 150, 90)
    return s


def hair(style):
    s, c = fc((392, 809), 220, 340)
    grown_head(c)
    c.save()
    M.hair(c, style, "back")
    c.set_operator(cairo.OPERATOR_CLEAR)
    G.head_path(c)
    c.fill()
    c.move_to(-140, -130)
    c.line_to(140, -130)
    c.line_to(240, -1200)
    c.line_to(-240, -1200)
    c.close_path()
    c.fill()
    # The ears peek out through the hair, so earrings hang from a lobe.
    for sgn in (-1, 1):
        G.ear_path(c, sgn)
        c.fill()
    c.restore()
    M.hair(c, style, "front")
    return s


def earrings(n):
    # Big enough to see on her ear lobes: a gem of about 16 units across.
    s, c = fc((383, 809), 150, 110)
    for sgn in (-1, 1):
        c.save()
        c.translate(*_grown(sgn * G.EAR_LOBE[0], G.EAR_LOBE[1]))
        M.earring(c, n, 28)
        c.restore()
    return s


def dress_shape(c, n, col):
    """Dress n in layer coordinates: a high-waisted bodice, a full skirt to just above
    the knees, as a little girl's dress."""
    kind = (n - 1) % 5 if n else -1
    # Her own dress, before any is chosen, is pale lemon trimmed in rose.
    trim = K.PINK if not n else K.lighter(col, 0.55)
    hem = {0: 350, 1: 372, 2: 332, 3: 392, 4: 360}.get(kind, 390)
    flare = {0: 124, 1: 100, 2: 150, 3: 86, 4: 116}.get(kind, 90)
    # Bodice, with a round neckline under the chin.
    c.move_to(326, 756)
    c.curve_to(324, 690, 333, 630, 340, 592)
    c.line_to(430, 592)
    c.curve_to(437, 630, 446, 690, 444, 756)
    c.curve_to(414, 746, 356, 746, 326, 756)
    c.close_path()
    c.set_source_rgb(*K.lighter(col, 0.15))
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(col, 0.6))
    c.stroke()
    # Short puffed sleeves over the tops of her arms, rounding off the bodice's top
    # corners where her shoulders are.
    for sx, side in ((332, -1), (438, 1)):
        c.save()
        c.translate(sx, 728)
        c.rotate(side * 0.35)
        K.ellipse(c, 0, 0, 21, 24)
        c.set_source_rgb(*K.lighter(col, 0.25))
        c.fill_preserve()
        c.set_line_width(2.5)
        K.rgba(c, K.darker(col, 0.6))
        c.stroke()
        c.set_line_width(1.6)
        K.rgba(c, K.darker(col, 0.8), 0.55)
        for k in (-1, 1):
            c.move_to(k * 7, 17)
            c.curve_to(k * 9, 6, k * 9, -6, k * 6, -17)
        c.stroke()
        c.move_to(-19, -12)
        c.curve_to(-9, -24, 9, -24, 19, -12)
        c.set_line_width(4)
        K.rgba(c, trim)
        c.stroke()
        c.restore()
    # Skirt.
    c.move_to(342, 594)
    c.curve_to(326, 520, 300, 450, 385 - flare, hem)
    for i in range(6):
        x0 = 385 - flare + i * 2 * flare / 6
        c.curve_to(x0 + flare / 12, hem - 16, x0 + flare / 4, hem - 16, x0 + 2 * flare / 6, hem)
    c.curve_to(470, 450, 444, 520, 428, 594)
    c.close_path()
    c.set_source_rgb(*col)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(col, 0.6))
    c.stroke()
    # Soft folds down the skirt.
    c.set_line_width(2)
    K.rgba(c, K.darker(col, 0.8), 0.5)
    for k in (-2, -1, 1, 2):
        c.move_to(385 + k * 12, 580)
        c.curve_to(385 + k * 16, 500, 385 + k * flare * 0.28, 420, 385 + k * flare * 0.34, hem + 6)
    c.stroke()
    K.rounded_rect(c, 341, 586, 88, 14, 5)
    K.rgba(c, K.WHITE if n else trim, 0.9)
    c.fill()
    if not n:
        # A round white collar, a rose band above the hem and little rose flowers.
        for side in (-1, 1):
            c.move_to(385, 748)
            c.curve_to(385 + side * 16, 748, 385 + side * 44, 754, 385 + side * 56, 754)
            c.curve_to(385 + side * 54, 736, 385 + side * 30, 728, 385 + side * 4, 736)
            c.close_path()
            K.fill_outline(c, K.WHITE, 2, K.darker(col, 0.6))
        c.move_to(385 - flare + 14, hem + 30)
        c.curve_to(330, hem + 22, 440, hem + 22, 385 + flare - 14, hem + 30)
        c.set_line_width(7)
        K.rgba(c, trim, 0.9)
        c.stroke()
        r = K.rng("dress 0")
        for _ in range(16):
            x, y = r.uniform(310, 460), r.uniform(hem + 50, 575)
            if abs(x - 385) > (590 - y) * flare / (590 - hem) + 24:
                continue
            for k in range(5):
                a = k * 2 * math.pi / 5
                K.ellipse(c, x + 4 * math.cos(a), y + 4 * math.sin(a), 3.2, 3.2)
            K.rgba(c, trim, 0.85)
            c.fill()
            K.ellipse(c, x, y, 2, 2)
            K.rgba(c, K.GOLD)
            c.fill()
        c.save()
        c.translate(385, 593)
        K.heart(c, 0, 0, 8)
        K.rgba(c, K.HOT_PINK)
        c.fill()
        c.restore()
    if n:
        r = K.rng(f"dress {n}")
        deco = (n - 1) // 2
        for _ in range(14):
            x, y = r.uniform(320, 450), r.uniform(hem + 20, 570)
            if abs(x - 385) > (590 - y) * flare / (590 - hem) + 30:
                continue
            c.save()
            c.translate(x, y)
            if deco % 3 == 0:
                T.sparkle(c, 6, K.WHITE, 0.9)
            elif deco % 3 == 1:
                K.ellipse(c, 0, 0, 5, 5)
                K.rgba(c, K.WHITE, 0.8)
                c.fill()
            else:
                K.heart(c, 0, 0, 5)
                K.rgba(c, K.WHITE, 0.85)
                c.fill()
            c.restore()
        c.save()
        c.translate(385, 593)
        K.heart(c, 0, 0, 8)
        K.rgba(c, K.GOLD)
        c.fill()
        c.restore()


def dress(n):
    s, c = lc((383, 458), 340, 660)
    dress_shape(c, n, DRESS[n - 1] if n else (1.0, 0.95, 0.76))
    return s


def shoe(c, n, side):
    """Shoe n on a foot centred at (0, 0), seen from the front, y up; side -1 is her
    right foot (on the left), whose toes turn the other way."""
    col = DRESS[(n + 3) % 10]
    dk = K.darker(col, 0.6)
    kind = (n - 1) % 5
    c.save()
    c.scale(side, 1)
    if kind == 2:  # boots
        K.rounded_rect(c, -13.5, -6, 27, 74, 7)
        K.vgrad(c, -68, 6, K.lighter(col, 0.2), col)
        c.fill_preserve()
        c.set_line_width(2.2)
        K.rgba(c, dk)
        c.stroke()
        c.rectangle(-13.5, 60, 27, 6)
        K.rgba(c, K.WHITE, 0.85)
        c.fill()
    if kind == 4:  # sandals: a sole under the toes and two straps over them
        c.move_to(-14, -16)
        c.curve_to(-12, -27, 6, -29, 15, -24)
        c.line_to(15, -20)
        c.curve_to(6, -25, -10, -23, -14, -12)
        c.close_path()
        K.fill_outline(c, col, 2, dk)
        for y, w in ((-8, 13.5), (14, 10)):
            K.rounded_rect(c, -w, y - 2.8, 2 * w + 3, 5.6, 2.8)
            K.fill_outline(c, col, 1.6, dk)
        c.save()
        c.translate(2, -8)
        T.sparkle(c, 6, K.WHITE)
        c.restore()
        c.restore()
        return
    c.move_to(-12, 8)
    c.curve_to(-15, 0, -16, -10, -14, -18)
    c.curve_to(-12, -26, 5, -28, 13, -24)
    c.curve_to(21, -20, 22, -6, 16, 8 if kind != 3 else 12)
    c.curve_to(6, 2, -4, 2, -12, 8)
    c.close_path()
    K.vgrad(c, -8, 28, K.lighter(col, 0.3), col)
    c.fill_preserve()
    c.set_line_width(2.2)
    K.rgba(c, dk)
    c.stroke()
    # The sole along the bottom.
    c.move_to(-14.5, -17)
    c.curve_to(-12, -27, 5, -29, 13.5, -25)
    c.set_line_width(3.5 if kind == 3 else 2.5)
    K.rgba(c, K.WHITE if kind == 3 else K.darker(col, 0.45))
    c.stroke()
    K.ellipse(c, 6, -12, 4, 2.5)
    K.rgba(c, K.WHITE, 0.5)
    c.fill()
    if kind == 0:  # a bow on the toe
        K.heart(c, 0, -2, 5)
        K.rgba(c, K.WHITE)
        c.fill()
    elif kind == 1:  # heels: a thin heel under the outside and a strap over the instep
        c.move_to(-13, -16)
        c.line_to(-11, -30)
        c.line_to(-7, -30)
        c.line_to(-7, -20)
        c.close_path()
        K.fill_outline(c, K.darker(col, 0.75), 1.6, dk)
        K.rounded_rect(c, -9, 13, 18, 4.5, 2.2)
        K.fill_outline(c, col, 1.4, dk)
    elif kind == 3:  # sneaker laces
        c.set_line_width(1.6)
        K.rgba(c, K.WHITE)
        for y in (0, 6):
            c.move_to(-6, y - 2)
            c.line_to(6, y + 2)
            c.move_to(-6, y + 2)
            c.line_to(6, y - 2)
        c.stroke()
    c.restore()


def shoe_pair(c, n):
    """Both shoes of pair n at her feet, in layer coordinates."""
    for (x, y), side in zip(FEET, (-1, 1)):
        c.save()
        c.translate(x, y)
        shoe(c, n, side)
        c.restore()


def shoes(n):
    s, c = lc((387, 126), 200, 160)
    shoe_pair(c, n)
    return s


def hand_object(c, n):
    """Ten things to hold, centred on the grip."""
    if n == 1:  # handbag
        c.set_line_width(5)
        K.rgba(c, K.darker(K.HOT_PINK, 0.7))
        c.arc(0, -10, 22, math.pi, 2 * math.pi)
        c.stroke()
        K.rounded_rect(c, -32, -10, 64, 46, 10)
        K.fill_outline(c, K.HOT_PINK, 3)
        K.heart(c, 0, 12, 8)
        K.rgba(c, K.GOLD)
        c.fill()
    elif n == 2:  # bouquet
        c.move_to(-10, 0)
        c.line_to(0, 60)
        c.line_to(10, 0)
        K.fill_outline(c, K.MINT, 2)
        for (x, y, col) in ((-18, -10, K.HOT_PINK), (14, -14, K.GOLD), (0, -30, K.LILAC),
                            (-8, -44, K.PINK), (18, -38, K.SKY)):
            for k in range(5):
                a = k * 2 * math.pi / 5
                K.ellipse(c, x + 7 * math.cos(a), y + 7 * math.sin(a), 6, 6)
                K.rgba(c, col)
                c.fill()
            K.ellipse(c, x, y, 4, 4)
            K.rgba(c, K.GOLD)
            c.fill()
    elif n == 3:  # wand
        K.rounded_rect(c, -3, -30, 6, 90, 3)
        K.fill_outline(c, K.WHITE, 2, K.LILAC)
        K.star(c, 0, -44, 20, 9)
        K.fill_outline(c, K.GOLD, 2.5)
    elif n == 4:  # umbrella
        c.move_to(-50, -20)
        c.curve_to(-40, -70, 40, -70, 50, -20)
        for i in range(4):
            c.curve_to(40 - i * 25, -30, 30 - i * 25, -30, 25 - i * 25, -20)
        c.close_path()
        K.fill_outline(c, K.SKY, 2.5)
        c.set_line_width(4)
        K.rgba(c, (0.4, 0.3, 0.3))
        c.move_to(0, -60)
        c.line_to(0, 40)
        c.arc_negative(-8, 40, 8, 0, math.pi)
        c.stroke()
    elif n == 5:  # teddy
        for (x, y, r) in ((0, 10, 26), (0, -28, 20), (-16, -44, 8), (16, -44, 8)):
            K.ellipse(c, x, y, r, r)
            K.fill_outline(c, (0.75, 0.52, 0.32), 2.5)
        K.ellipse(c, 0, -24, 8, 6)
        K.rgba(c, (0.9, 0.75, 0.6))
        c.fill()
    elif n == 6:  # ice cream
        c.move_to(-16, -10)
        c.line_to(0, 40)
        c.line_to(16, -10)
        K.fill_outline(c, (0.95, 0.75, 0.45), 2.5)
        for (y, col) in ((-18, K.PINK), (-36, K.MINT)):
            K.ellipse(c, 0, y, 18, 14)
            K.fill_outline(c, col, 2)
    elif n == 7:  # balloon
        c.set_line_width(2)
        K.rgba(c, (0.5, 0.5, 0.5))
        c.move_to(0, 50)
        c.curve_to(8, 20, -8, 0, 0, -20)
        c.stroke()
        K.ellipse(c, 0, -48, 26, 30)
        K.fill_outline(c, (0.95, 0.3, 0.4), 2.5)
        K.ellipse(c, -8, -58, 6, 9)
        K.rgba(c, K.WHITE, 0.6)
        c.fill()
    elif n == 8:  # hand mirror
        K.rounded_rect(c, -5, 0, 10, 50, 5)
        K.fill_outline(c, K.GOLD, 2)
        K.ellipse(c, 0, -26, 26, 30)
        K.fill_outline(c, K.GOLD, 3)
        K.ellipse(c, 0, -26, 20, 24)
        K.rgba(c, (0.8, 0.92, 1.0))
        c.fill()
    elif n == 9:  # fan
        for i in range(7):
            a = math.pi * (1.15 + i * 0.7 / 6)
            c.move_to(0, 20)
            c.line_to(60 * math.cos(a) + 0, 20 + 60 * math.sin(a))
            c.line_to(60 * math.cos(a + 0.1), 20 + 60 * math.sin(a + 0.1))
            c.close_path()
            K.rgba(c, K.LILAC if i % 2 else K.PINK)
            c.fill()
    else:  # lollipop
        K.rounded_rect(c, -3, -10, 6, 60, 3)
        K.rgba(c, K.WHITE)
        c.fill()
        c.set_line_width(7)
        for i, col in enumerate((K.HOT_PINK, K.WHITE, K.SKY)):
            K.rgba(c, col)
            c.arc(0, -34, 24 - i * 8, 0, 2 * math.pi)
            c.stroke()


def hand_use(n):
    s, c = lc(GRIP, 140, 180)
    c.save()
    c.translate(*GRIP)
    c.scale(1, -1)
    hand_object(c, n)
    c.restore()
    # Her fingers closed round the grip, over the handle, where her own hand is.
    fist(c, True)
    return s


def background():
    s = K.surface(768, 1024)
    c = K.ctx(s)
    K.vgrad(c, 0, 1024, (1.0, 0.88, 0.92), (0.96, 0.8, 0.95))
    c.paint()
    for x in range(0, 768, 80):
        c.rectangle(x, 0, 40, 880)
        K.rgba(c, K.WHITE, 0.2)
        c.fill()
    K.ellipse(c, 384, 300, 260, 320)
    K.rgba(c, K.WHITE, 0.35)
    c.fill()
    # The floor comes up behind her ankles, and her shadow lies under the soles of the
    # shoes on her feet (screen row 868 at most), so she stands instead of floating.
    c.rectangle(0, 840, 768, 184)
    K.vgrad(c, 840, 1024, (0.85, 0.6, 0.75), (0.7, 0.45, 0.62))
    c.fill()
    # A soft pool of light on the floor where she stands, and her shadow in it.
    for (rx, ry), col, a in (((190, 34), K.WHITE, 0.45), ((92, 14), (0.45, 0.2, 0.38), 0.45)):
        c.save()
        c.translate(386, 866)
        c.scale(rx, ry)
        g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
        g.add_color_stop_rgba(0, *col, a)
        g.add_color_stop_rgba(0.6, *col, a * 0.6)
        g.add_color_stop_rgba(1, *col, 0)
        c.set_source(g)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.fill()
        c.restore()
    return s


def panel():
    s = K.surface(154, 760)
    c = K.ctx(s)
    K.rounded_rect(c, 4, 4, 200, 752, 40)
    K.vgrad(c, 0, 760, (1.0, 0.95, 0.98), (0.98, 0.8, 0.9), 0.95, 0.95)
    c.fill_preserve()
    c.set_line_width(5)
    K.rgba(c, K.GOLD)
    c.stroke()
    return s


CAT_COL = [K.HOT_PINK, K.MINT, K.LILAC, K.SKY, K.PEACH]


def cat_button(k, on):
    s, c = T.canvas(120, 120)
    col = CAT_COL[k - 1] if on else K.mix(CAT_COL[k - 1], (0.85, 0.85, 0.85), 0.6)
    K.button_disc(c, 0, 0, 54 if on else 50, col, K.GOLD if on else (0.9, 0.85, 0.8))
    c.save()
    if k == 1:
        c.scale(0.1, -0.1)
        M.hair(c, 1, "back")
        G.skin(c)
        M.hair(c, 1, "front")
    elif k == 2:
        c.scale(2.0, -2.0)
        c.translate(0, 12)
        M.earring(c, 3, 9)
    elif k == 3:
        c.scale(0.17, -0.17)
        c.translate(-385, -520)
        dress_shape(c, 1, K.WHITE)
    elif k == 4:
        c.scale(0.8, -0.8)
        c.translate(-386, -124)
        shoe_pair(c, 2)
    else:
        c.scale(0.6, 0.6)
        hand_object(c, 1)
    c.restore()
    return s


# Thumbnail heights: each category's slots in the wardrobe's layout stand this
# far apart at the closest, less a small gap, and the lowest clears the down button.
THUMB_H = {"hair": 108, "earring": 116, "dress": 126, "shoe": 98, "hand": 104}
THUMB_W = 110


def _fit(c, draw, w, h):
    """Draws `draw(c)` scaled and centred to fill a w x h box round the origin, by its
    ink: whatever a thing's shape, it shows whole and as large as the box allows."""
    rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    rc = K.ctx(rec)
    draw(rc)
    x, y, iw, ih = rec.ink_extents()
    if iw <= 0 or ih <= 0:
        return
    k = min(w / iw, h / ih)
    c.save()
    c.scale(k, k)
    c.translate(-(x + iw / 2), -(y + ih / 2))
    c.set_source_surface(rec, 0, 0)
    c.paint()
    c.restore()


def thumb(kind, n):
    w, h = THUMB_W, THUMB_H[kind]
    s = K.surface(w, h)
    c = K.ctx(s)
    M.thumb_frame(c, w, h)
    c.translate(w / 2, h / 2)
    if kind == "hair":
        # Clipped to the frame, so long styles stay inside it.
        c.save()
        K.rounded_rect(c, -w / 2 + 5, -h / 2 + 5, w - 10, h - 10, 16)
        c.clip()
        c.translate(0, 6)
        c.scale(0.15, -0.15)
        M.hair(c, n, "back")
        G.skin(c)
        M.thumb_face(c)
        M.hair(c, n, "front")
        c.restore()
        return s

    def draw(dc):
        if kind == "earring":
            dc.scale(1, -1)
            M.earring(dc, n, 11)
        elif kind == "dress":
            dc.scale(1, -1)
            dress_shape(dc, n, DRESS[n - 1])
        elif kind == "shoe":
            # On her feet, so sandals and flats read as shoes, not as cups and straps.
            dc.scale(1, -1)
            for (x, y), side in zip(FEET, (-1, 1)):
                foot_path(dc, x, y, side)
                _skin_fill(dc, 3.0)
            shoe_pair(dc, n)
        else:
            hand_object(dc, n)
    _fit(c, draw, w - 24, h - 22)
    return s


def up_down(up):
    return T.page_arrow(100, 62, 36, -22, 18, up)


def blush_default():
    s, c = AM.fc((360, 417 + 70), 318, 140)
    M.cheeks(c, M.BLUSH[0], 0.7)
    return s


def pictures():
    P = {
        "dressup_IPadBg.png": (background, ()),
        "dressup_body.png": (body, ()),
        "dressup_EyePart1.png": (eye_part, (False,)),
        "dressup_EyePart2.png": (eye_part, (True,)),
        "dressup_EyeBall.png": (eyeball, (0,)),
        "Dressup_DefaultEyeBrow.png": (AM.soft_brow_pic, ()),
        "Dressup_Blush.png": (blush_default, ()),
        "Dressup_EyeShadow.png": (AM.shadow_pic, (1,)),
        "DressupDefaultLip.png": (AM.lips_pic, (0,)),
        "dressup_Hair.png": (hair, (0,)),
        "dressup_Dress.png": (dress, (0,)),
        "dressup_Penal.png": (panel, ()),
        "dressup_UpButton.png": (up_down, (True,)),
        "dressup_DownButton.png": (up_down, (False,)),
    }
    for k in range(1, 6):
        P[f"Dressup_BtnOff{k}.png"] = (cat_button, (k, False))
        P[f"Dressup_BtnOn{k}.png"] = (cat_button, (k, True))
    for n in range(1, 11):
        P[f"dressup_Lence{n}.png"] = (eyeball, (n,))
        P[f"Dressup_EyeLiner{n}.png"] = (liner, (n,))
        P[f"dressup_Crown{n}.png"] = (crown, (n,))
        P[f"dressup_Neckles{n}.png"] = (necklace, (n,))
        P[f"dressup_HairUse{n}.png"] = (hair, (n,))
        P[f"dressup_HairTh{n}.png"] = (thumb, ("hair", n))
        P[f"dressup_EaringUse{n}.png"] = (earrings, (n,))
        P[f"dressup_EaringTh{n}.png"] = (thumb, ("earring", n))
        P[f"dressup_DressUse{n}.png"] = (dress, (n,))
        P[f"dressup_DressTh{n}.png"] = (thumb, ("dress", n))
        P[f"dressupShoeUse{n}.png"] = (shoes, (n,))
        P[f"dressup_ShoeTh{n}.png"] = (thumb, ("shoe", n))
        P[f"dressup_HandObject_Use{n}.png"] = (hand_use, (n,))
        P[f"dressup_HandObject_Th{n}.png"] = (thumb, ("hand", n))
    for t in range(1, 7):
        for k in range(1, 4):
            P[f"EyeLashC{t}_{k}.png"] = (lashes, (t, k))
    return P


def previews():
    L = {"layer": (0.5, 0.5, 1.03, 0.85)}

    def ch(z, name, x, y, **o):
        return (z, name, x, y, dict(L, **o))

    def girl(dressed):
        items = [(-100, "dressup_IPadBg.png", 384, 512, {}),
                 ch(1, "dressup_EyePart1.png", 386, 855),
                 ch(4, "dressup_EyeBall.png" if not dressed else "dressup_Lence3.png", 358, 854),
                 ch(4, "dressup_EyeBall.png" if not dressed else "dressup_Lence3.png", 413, 854),
                 ch(5, "dressup_body.png", 372, 475),
                 ch(6, "Dressup_DefaultEyeBrow.png", 385, 872, scale=0.3),
                 ch(5, "DressupDefaultLip.png", 384, 812, scale=0.3),
                 ch(6, "EyeLashC1_1.png" if not dressed else "EyeLashC4_1.png", 385, 860)]
        if dressed:
            items += [ch(5, "Dressup_Blush.png", 382, 806, scale=0.3, anchor=(0.5, 0.0)),
                      ch(5, "Dressup_EyeShadow.png", 388, 864, scale=0.3),
                      ch(5, "Dressup_EyeLiner2.png", 384, 857),
                      ch(7, "dressup_HairUse5.png", 392, 809),
                      ch(7, "dressup_EaringUse3.png", 383, 809),
                      ch(6, "dressup_DressUse1.png", 383, 458),
                      ch(5, "dressupShoeUse2.png", 387, 126),
                      ch(7, "dressup_HandObject_Use2.png", 181, 510),
                      ch(8, "dressup_Crown1.png", 388, 930),
                      ch(6, "dressup_Neckles3.png", 390, 742)]
        else:
            items += [ch(7, "dressup_Hair.png", 392, 809), ch(6, "dressup_Dress.png", 383, 458)]
        items += [(2, "Dressup_BtnOn1.png", 83, 808, {}), (2, "Dressup_BtnOff2.png", 83, 650, {}),
                  (2, "Dressup_BtnOff3.png", 83, 500, {}), (2, "Dressup_BtnOff4.png", 83, 352, {}),
                  (2, "Dressup_BtnOff5.png", 83, 200, {}), (2, "dressup_Penal.png", 691, 512, {}),
                  (3, "dressup_UpButton.png", 708, 880, {"opacity": 150}),
                  (3, "dressup_DownButton.png", 708, 143, {}),
                  (3, "Setting_done-button.png", 720, 965, {})]
        for i, y in enumerate((642, 510, 364, 225, 96)):
            items.append((3, f"dressup_HairTh{i + 1}.png", 691 - 77 + 96, 512 - 380 + y, {}))
        return items

    return {"dressup": girl(False), "dressup_dressed": girl(True)}
