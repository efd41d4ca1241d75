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

DRESS = [K.HOT_PINK, K.LILAC, K.SKY, K.MINT, K.GOLD, (0.95, 0.35, 0.4), K.PEACH,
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


def _limb(c, pts, width, col=G.SKIN):
    c.set_line_width(width + 4)
    K.rgba(c, SKIN_OUT)
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.stroke()
    c.set_line_width(width)
    K.rgba(c, col)
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.stroke()


def body():
    s, c = lc((372, 475), 440, 940)
    # Legs, arms, then torso and head.
    for x in (360, 410):
        _limb(c, [(x, 560), (x - 2, 330), (x, 150)], 30)
    _limb(c, [(330, 750), (262, 640), (196, 528)], 24)
    _limb(c, [(440, 750), (480, 640), (500, 520)], 24)
    for (x, y) in ((190, 520), (502, 510)):
        K.ellipse(c, x, y, 17, 19)
        K.fill_outline(c, G.SKIN, 3, SKIN_OUT)
    c.move_to(328, 770)
    c.curve_to(320, 680, 330, 620, 340, 560)
    c.line_to(430, 560)
    c.curve_to(440, 620, 450, 680, 442, 770)
    c.close_path()
    K.fill_outline(c, (1.0, 0.95, 0.97), 3, (0.8, 0.7, 0.75))
    c.save()
    c.translate(*DF)
    c.scale(KD, KD)
    c.rectangle(-46, -120, 92, -170)
    K.rgba(c, G.SKIN_DEEP)
    c.fill()
    G.ears(c)
    G.skin(c)
    G.cheeks(c)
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
        M.eye_outline(c)
    return s


def eyeball(n=0):
    s, c = M.thumb_canvas(26, 26, KD)
    M.iris(c, n)
    return s


def liner(n):
    s, c = fc((384, 857), 130, 44)
    M.liner(c, n)
    return s


def lashes(t, k):
    s, c = fc((385, 860), 130, 50)
    M.lashes(c, t, M.LASH_COL[k - 1])
    return s


def crown(n):
    s, c = T.canvas(80, 56)
    c.translate(0, 16)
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
    c.restore()
    M.hair(c, style, "front")
    return s


def earrings(n):
    s, c = fc((383, 809), 150, 110)
    for sgn in (-1, 1):
        c.save()
        c.translate(sgn * 172, -34)
        M.earring(c, n, 16)
        c.restore()
    return s


def dress_shape(c, n, col):
    """Dress n in layer coordinates: bodice at the chest, skirt to the knees."""
    kind = (n - 1) % 5 if n else -1
    hem = {0: 330, 1: 360, 2: 300, 3: 380, 4: 340}.get(kind, 380)
    flare = {0: 120, 1: 90, 2: 150, 3: 70, 4: 110}.get(kind, 80)
    # Bodice.
    c.move_to(334, 770)
    c.curve_to(330, 700, 336, 640, 346, 600)
    c.line_to(424, 600)
    c.curve_to(434, 640, 440, 700, 436, 770)
    c.curve_to(410, 756, 360, 756, 334, 770)
    c.close_path()
    K.vgrad(c, -770, -600, K.lighter(col, 0.25), col)
    c.set_source_rgb(*K.lighter(col, 0.15))
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(col, 0.6))
    c.stroke()
    # Skirt.
    c.move_to(346, 602)
    c.curve_to(330, 520, 300, 450, 385 - flare, hem)
    for i in range(6):
        x0 = 385 - flare + i * 2 * flare / 6
        c.curve_to(x0 + flare / 12, hem - 16, x0 + flare / 4, hem - 16, x0 + 2 * flare / 6, hem)
    c.curve_to(470, 450, 440, 520, 424, 602)
    c.close_path()
    g = cairo.LinearGradient(0, -602, 0, -hem)
    c.set_source_rgb(*col)
    c.fill_preserve()
    c.set_line_width(3)
    K.rgba(c, K.darker(col, 0.6))
    c.stroke()
    K.rounded_rect(c, 344, 596, 82, 14, 5)
    K.rgba(c, K.WHITE if n else K.darker(col, 0.8), 0.9)
    c.fill()
    if n:
        r = K.rng(f"dress {n}")
        deco = (n - 1) // 2
        for _ in range(14):
            x, y = r.uniform(320, 450), r.uniform(hem + 20, 580)
            if abs(x - 385) > (600 - y) * flare / (600 - hem) + 30:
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
        c.translate(385, 603)
        K.heart(c, 0, 0, 8)
        K.rgba(c, K.GOLD)
        c.fill()
        c.restore()


def dress(n):
    s, c = lc((383, 458), 340, 660)
    dress_shape(c, n, DRESS[n - 1] if n else (0.92, 0.92, 0.96))
    return s


def shoe(c, n, x, mirror):
    col = DRESS[(n + 3) % 10]
    kind = (n - 1) % 5
    c.save()
    c.translate(x, 0)
    if mirror:
        c.scale(-1, 1)
    if kind == 2:  # boots
        K.rounded_rect(c, -14, -54, 28, 50, 8)
        K.fill_outline(c, col, 2.5)
    c.move_to(-16, -8)
    c.curve_to(-16, 10, 30, 14, 40, 4)
    c.curve_to(42, -4, 30, -10, 18, -10)
    c.curve_to(6, -16, -6, -18, -16, -8)
    c.close_path()
    K.fill_outline(c, col, 2.5)
    if kind == 1:  # heel
        c.rectangle(-16, 0, 6, 16)
        K.rgba(c, K.darker(col, 0.7))
        c.fill()
    if kind == 3:  # sneaker sole
        c.rectangle(-16, 6, 56, 6)
        K.rgba(c, K.WHITE)
        c.fill()
    if kind in (0, 4):
        c.save()
        c.translate(14, -8)
        K.heart(c, 0, 0, 5) if kind == 0 else T.sparkle(c, 6, K.WHITE)
        K.rgba(c, K.WHITE)
        c.fill()
        c.restore()
    c.restore()


def shoes(n):
    s, c = T.canvas(200, 80)
    c.translate(0, 10)
    shoe(c, n, -44, True)
    shoe(c, n, 30, False)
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
    s, c = T.canvas(120, 150)
    hand_object(c, n)
    # Her fingers around the grip.
    K.ellipse(c, 0, 6, 12, 9)
    K.fill_outline(c, G.SKIN, 2, SKIN_OUT)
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
    c.rectangle(0, 880, 768, 144)
    K.vgrad(c, 880, 1024, (0.85, 0.6, 0.75), (0.7, 0.45, 0.62))
    c.fill()
    K.ellipse(c, 384, 920, 200, 30)
    K.rgba(c, K.GOLD, 0.6)
    c.fill()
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
        c.translate(-6, 6)
        c.scale(0.9, 0.9)
        shoe(c, 2, 0, False)
    else:
        c.scale(0.6, 0.6)
        hand_object(c, 1)
    c.restore()
    return s


def thumb(kind, n):
    s = K.surface(110, 120)
    c = K.ctx(s)
    M.thumb_frame(c, 110, 120)
    c.translate(55, 60)
    if kind == "hair":
        c.translate(0, 6)
        c.scale(0.16, -0.16)
        M.hair(c, n, "back")
        G.skin(c)
        M.hair(c, n, "front")
    elif kind == "earring":
        c.translate(0, -28)
        c.scale(2.4, -2.4)
        M.earring(c, n, 11)
    elif kind == "dress":
        c.scale(0.22, -0.22)
        c.translate(-385, -560)
        dress_shape(c, n, DRESS[n - 1])
    elif kind == "shoe":
        c.scale(0.55, 0.55)
        c.translate(0, 10)
        shoe(c, n, -44, True)
        shoe(c, n, 30, False)
    else:
        c.scale(0.8, 0.8)
        hand_object(c, n)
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
        "Dressup_DefaultEyeBrow.png": (AM.brow_pic, (3, 0, False)),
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
