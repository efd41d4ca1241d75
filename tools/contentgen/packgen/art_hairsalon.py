"""The hair-salon room: the girl's face parts, hair strands, tools and panel.

The face parts are separate pictures that the room stacks at fixed points; each is
drawn in the girl's face space offset by its own centre, so eyes, brows and lips land
on the body picture's face exactly. The body has its eye openings cut out, because the
room puts the eye whites and eyeballs beneath it.
"""
import math

import cairo

from packgen import common as K
from packgen import girl as G
from packgen import locks
from packgen import things as T

# Face-part pictures: name -> (design centre, size).
PARTS = {
    "white": ((386, 543), (320, 120)),
    "ball": ((386, 542), (320, 120)),
    "body": ((395, 416), (580, 828)),
    "brow": ((385, 610), (300, 100)),
    "lips": ((389, 398), (150, 90)),
    "eyeL": ((292, 547), (140, 130)),
    "eyeR": ((482, 544), (140, 130)),
}


def _part(kind):
    centre, (w, h) = PARTS[kind]
    s = K.surface(w, h)
    c = K.ctx(s)
    px, py = G.to_pic(G.F, centre, w, h)
    G.place(c, px, py, 1.0)
    return s, c


def body():
    s, c = _part("body")
    G.neck_and_body(c, bottom=-700)
    G.ears(c)
    G.skin(c)
    G.cheeks(c)
    G.nose(c)
    G.punch_eyes(c)
    return s


# The scalp under the strands is a picture of its own, which the room tints with the
# strands' colour: drawn in the locks' tone, a shade deeper, it reads as the depth
# between locks of whatever colour they are (never a grey cap, never skin).
SCALP_CENTRE = (387, 700)
SCALP_SIZE = (384, 264)
CAP_MID = tuple(v * 0.56 for v in G.LOCK_TONE)
CAP_DEEP = tuple(v * 0.44 for v in G.LOCK_TONE)
CAP_SHINE = tuple(v * 0.74 for v in G.LOCK_TONE)


def scalp():
    w, h = SCALP_SIZE
    s = K.surface(w, h)
    c = K.ctx(s)
    px, py = G.to_pic(G.F, SCALP_CENTRE, w, h)
    G.place(c, px, py, 1.0)
    _hair_cap(c)
    return s


def _cap_path(c):
    """The crown: a little fuller than the skull on top, down to the hairline, where
    the first row of front strands is rooted."""
    c.new_sub_path()
    c.move_to(-181, 34)
    c.curve_to(-186, 150, -120, 276, 0, 276)
    c.curve_to(120, 276, 186, 150, 181, 34)
    # The hairline, right to left, dipping softly between the locks it meets.
    c.curve_to(172, 80, 150, 118, 118, 146)
    c.curve_to(96, 164, 70, 176, 40, 186)
    c.curve_to(24, 192, 10, 196, 0, 192)
    c.curve_to(-10, 196, -24, 192, -42, 188)
    c.curve_to(-72, 180, -100, 166, -122, 146)
    c.curve_to(-152, 118, -174, 82, -181, 34)
    c.close_path()


def _hair_cap(c):
    """Covers the crown with hair so no skin shows between the strands' roots, before
    or after any tool: shaded round like the strands, lock lines from the parting."""
    c.save()
    _cap_path(c)
    g = cairo.RadialGradient(0, 150, 20, 0, 150, 200)
    g.add_color_stop_rgb(0, *CAP_MID)
    g.add_color_stop_rgb(0.7, *CAP_MID)
    g.add_color_stop_rgb(1, *CAP_DEEP)
    c.set_source(g)
    c.fill_preserve()
    c.clip()
    # Deeper along the parting, where the hair grows out of the head.
    g = cairo.LinearGradient(0, 0, 10, 0)
    g.set_extend(cairo.EXTEND_PAD)
    g.add_color_stop_rgba(0, *CAP_DEEP, 0.7)
    g.add_color_stop_rgba(1, *CAP_DEEP, 0)
    c.set_source(g)
    c.rectangle(0, 180, 10, 100)
    c.fill()
    g = cairo.LinearGradient(0, 0, -10, 0)
    g.add_color_stop_rgba(0, *CAP_DEEP, 0.7)
    g.add_color_stop_rgba(1, *CAP_DEEP, 0)
    c.set_source(g)
    c.rectangle(-10, 180, 10, 100)
    c.fill()
    # Locks combed from the crown out to the hairline, fanning like the front strands
    # do: thin light and shadow lines, as on the strands.
    side_end = ((3, 270), (100, 276), (182, 165), (181, 40))
    front_end = ((3, 236), (8, 230), (16, 212), (22, 192))
    n = 11
    for side in (-1, 1):
        for k in range(n):
            a = (k + 0.5) / n
            p = [(side * (sx + (fx - sx) * a), sy + (fy - sy) * a)
                 for (sx, sy), (fx, fy) in zip(side_end, front_end)]
            c.move_to(*p[0])
            c.curve_to(*p[1], *p[2], *p[3])
            c.set_line_width(2.6 if k % 2 else 1.5)
            if k % 2:
                K.rgba(c, CAP_SHINE, 0.55)
            else:
                K.rgba(c, CAP_DEEP, 0.45)
            c.stroke()
    # The shine band across the crown.
    c.set_line_width(9)
    for side in (-1, 1):
        c.move_to(side * 18, 252)
        c.curve_to(side * 70, 250, side * 120, 222, side * 146, 178)
        K.rgba(c, CAP_SHINE, 0.35)
        c.stroke()
    c.restore()
    # A feathered hairline: the strands' root ends fade into it instead of a cut.
    c.save()
    _cap_path(c)
    c.set_line_width(3)
    K.rgba(c, CAP_MID, 0.5)
    c.stroke()
    c.restore()


def eye_whites():
    s, c = _part("white")
    for side in (-1, 1):
        # A little larger than the opening, so no skin edge shows between them.
        ex, ey = G.EYE_L if side < 0 else G.EYE_R
        K.ellipse(c, ex, ey, G.EYE_RX + 4, G.EYE_RY + 4)
        K.vgrad(c, 40, -40, (0.86, 0.88, 0.96), (1, 1, 1))
        c.fill()
    return s


def eyeballs():
    s, c = _part("ball")
    G.eyeballs(c)
    return s


def eye(side, frame):
    s, c = _part("eyeL" if side < 0 else "eyeR")
    if frame == 1:
        G.lid_open(c, side)
    elif frame == 2:
        G.lid_closed(c, side)
    elif frame == 3:
        G.lid_open(c, side, squint=0.55)
    else:
        G.lid_open(c, side, squint=0.8)
    return s


def eyebrows(mood):
    s, c = _part("brow")
    G.brows(c, mood)
    return s


def mouth(mood):
    s, c = _part("lips")
    G.lips(c, mood)
    return s


# Hair strands: a tall narrow texture, root at the bottom, in light tones so the
# room's tint gives the colour. The room anchors a strand at (0.5, 0.05) of its height,
# so that row is where the lock leaves the scalp; the little bit below it fades out
# under the neighbouring roots instead of ending in a cut.
# The lock runs straight up the middle of a picture twice its width: the room draws
# it in pieces that bend where it falls (gravity, the dryer's air), so the picture
# carries no bend of its own; the spare width keeps the strand's box as the room's
# rules know it (their hit rectangle is the middle 28 columns).
SW, SH = 56, 220
LOCK_W = 28
ROOT_Y = SH * 0.95
TIP_Y = 4.0
BASE_Y = SH - 1.0


def _lock_line(style, frame):
    """Centre line of a strand picture: (x, y, depth, t) from under the root to the tip."""
    pts = []
    n = 420
    for i in range(n):
        y = BASE_Y - i * (BASE_Y - TIP_Y) / (n - 1)
        t = (ROOT_Y - y) / (ROOT_Y - TIP_Y)
        tp = max(0.0, t)
        z = 0.0
        if style == 1:
            # Straight, with the slight sway hair has; the second frame (the dryer's
            # flutter) sways the other way, a little more towards the tip.
            x = SW / 2 + (-1.8 * math.sin(tp * 3.4) * tp if frame == 2 else 1.0 * math.sin(tp * 3.0))
        elif style == 2:
            # A ringlet: a corkscrew seen from the side, its back turns in shadow.
            amp = 7.2 * min(1.0, tp * 4) * (1 - 0.25 * tp)
            a = tp * 2 * math.pi * 5.5 + (0.8 if frame == 2 else 0)
            x = SW / 2 + amp * math.sin(a)
            z = math.cos(a) * min(1.0, tp * 4)
            # Seen a little from below, so each turn's front swings past its back.
            y += 7.0 * min(1.0, tp * 4) * (1 - 0.5 * tp) * math.cos(a)
        else:
            # Soft waves: the crests catch the light a little.
            amp = 5.0 * min(1.0, tp * 3)
            a = tp * 2 * math.pi * 2.2 + (0.9 if frame == 2 else 0)
            x = SW / 2 + amp * math.sin(a)
            z = 0.35 * math.cos(a) * min(1.0, tp * 3)
        pts.append((x, y, z, t))
    return pts


def _lock_width(style):
    """Half width along a strand: a little narrower where it leaves the scalp, full for
    most of its length, then rounding off to a soft point, as a clump of hair does (a
    needle taper reads as straw). Straight locks are nearly as wide as the picture, so
    neighbours overlap into one head of hair instead of standing apart."""
    full = {1: 13.0, 2: 6.2, 3: 7.6}[style]
    taper_to = {1: 0.5, 2: 0.5, 3: 0.4}[style]

    def hw(t):
        tp = min(1.0, max(0.0, t))
        swell = 0.9 + 0.1 * math.sin(min(1.0, tp / 0.15) * math.pi / 2)
        # Straight locks keep their width longer and round off late, so a blown or cut
        # lock ends in a soft rounded tip, not a needle.
        taper = locks._smooth(0.6 if style == 1 else 0.35, 1.0, tp) ** 1.1
        return full * swell * (1.0 - (1.0 - taper_to) * taper)
    return hw


@K.costly(3)
def strand(style, frame):
    s = K.surface(SW, SH)
    # Solid to just below the root row, gone by the bottom row.
    return locks.render(s, locks.Lock(_lock_line(style, frame), _lock_width(style)),
                        root_fade=(ROOT_Y - 2.5, SH), tip_fade=(0.8, 1.0), tone=G.LOCK_TONE)


def background():
    s = K.surface(768, 1024)
    c = K.ctx(s)
    K.vgrad(c, 0, 1024, (1.0, 0.86, 0.90), (1.0, 0.93, 0.86))
    c.paint()
    # Wallpaper stripes and a big round mirror behind the chair.
    for i in range(0, 768, 64):
        c.rectangle(i, 0, 32, 760)
        K.rgba(c, K.WHITE, 0.22)
        c.fill()
    K.ellipse(c, 390, 420, 330, 360)
    K.rgba(c, K.GOLD)
    c.fill()
    K.ellipse(c, 390, 420, 310, 340)
    K.vgrad(c, 80, 760, (0.86, 0.95, 1.0), (0.72, 0.86, 0.98))
    c.fill()
    c.set_line_width(18)
    K.rgba(c, K.WHITE, 0.35)
    c.move_to(180, 260)
    c.line_to(280, 160)
    c.move_to(210, 330)
    c.line_to(360, 180)
    c.stroke()
    # Floor and the chair back peeking out.
    c.rectangle(0, 760, 768, 264)
    K.vgrad(c, 760, 1024, (0.95, 0.72, 0.80), (0.86, 0.58, 0.70))
    c.fill()
    for i in range(0, 768, 96):
        for j in range(760, 1024, 48):
            if ((i // 96) + (j // 48)) % 2 == 0:
                c.rectangle(i, j, 96, 48)
    K.rgba(c, K.WHITE, 0.15)
    c.fill()
    # Shelves with bottles left and right.
    for x0 in (20, 640):
        K.rounded_rect(c, x0, 330, 108, 14, 6)
        K.rgba(c, (0.75, 0.5, 0.4))
        c.fill()
        for k, col in enumerate((K.MINT, K.LILAC, K.PEACH)):
            c.save()
            c.translate(x0 + 20 + k * 34, 300)
            c.scale(0.45, 0.45)
            T.bottle(c, col)
            c.restore()
    for k in range(14):
        x = 40 + k * 52
        c.save()
        c.translate(x, 40 + (k % 2) * 16)
        K.heart(c, 0, 0, 9)
        K.rgba(c, K.HOT_PINK, 0.25)
        c.fill()
        c.restore()
    return s


# The panel strip is shown centred at y 70: tall enough that its top (y 220) stands
# above every tool resting on it, so nothing sticks out over its edge.
PANEL_W, PANEL_H = 768, 300


def panel_strip():
    s = K.surface(PANEL_W, PANEL_H)
    c = K.ctx(s)
    K.rounded_rect(c, 4, 14, 760, PANEL_H - 10, 40)
    K.rgba(c, (0.6, 0.25, 0.4), 0.35)
    c.fill()
    K.rounded_rect(c, 4, 8, 760, PANEL_H - 4, 40)
    K.vgrad(c, 8, 230, (1.0, 0.80, 0.88), (0.95, 0.52, 0.68))
    c.fill_preserve()
    c.set_line_width(5)
    K.rgba(c, K.GOLD)
    c.stroke()
    K.rounded_rect(c, 24, 18, 720, 30, 15)
    K.rgba(c, K.WHITE, 0.3)
    c.fill()
    # Under the tools, a soft ribbon of hearts along the panel, so its lower half reads
    # as the panel's own decoration rather than an empty space.
    y = PANEL_H - 95
    K.rounded_rect(c, 40, y - 22, 688, 44, 22)
    K.rgba(c, K.WHITE, 0.18)
    c.fill()
    for i in range(12):
        x = 70 + i * 57
        K.heart(c, x, y + (4 if i % 2 else -4), 9)
        K.rgba(c, K.WHITE, 0.55)
        c.fill()
    return s


# Every tool and every bottle sits on its own tile, drawn inside its picture, so the
# tile stays with it when it is picked and lifts and wobbles with it (the room hides the
# picked item's backdrop); the backdrops are the tiles' shadows on the panel. The
# pictures keep their sizes (the hit boxes), so each tile stands where its picture
# allows: inside it, and, lifted by the room and turned 10 degrees either way, still
# under the panel's top edge.
TOOL_TILE = (1.0, 0.9, 0.95)
TILE_HALF = 40          # design units: every tool's tile is 80 square
TILE_TOOL = 70          # the longer side of every tool drawn on its tile
PANEL_EDGE = 212        # the panel's top edge (design height)
TURNED = 1.103          # a rounded tile turned 10 degrees stands this much taller (per half)
# Per icon: picture, home, picture size, anchor, lift when picked (design units), and
# the height of its tile's centre: the same on a page where the boxes allow (the first
# page's shampoo and towel pictures overlap in height by too little for one row).
PANEL_ICONS = {
    1: ("hairsalon_panel_shampoo.png", (133, 156), (110, 140), (0.5, 0.5), 28, 130),
    2: ("hairsalon_panel_towel.png", (400, 80), (130, 100), (0.5, 0.5), 20, 87),
    3: ("hairsalon_panel_shower.png", (683, 200), (180, 220), (0.7, 0.85), 35, 108),
    4: ("hairsalon_panel_hairgrow.png", (130, 170), (110, 150), (0.5, 0.5), 30, 137),
    5: ("hairsalon_panel_comb.png", (370, 115), (130, 100), (0.5, 0.5), 35, 122),
    6: ("hairsalon_panelHairDryer.png", (600, 100), (140, 130), (0.5, 0.5), 35, 122),
    7: ("hairsalon_panel_scissor.png", (170, 120), (130, 150), (0.5, 0.5), 35, 120),
    8: ("hairsalon_panel_rimmer.png", (390, 130), (90, 150), (0.5, 0.5), 30, 120),
    9: ("hairsalon_panel_hairtatner.png", (175, 100), (150, 110), (0.5, 0.5), 35, 112),
    10: ("hairsalon_panel_haircurler.png", (417, 135), (100, 150), (0.5, 0.5), 30, 118),
    11: ("hairsalon_panelhairollcurler.png", (627, 135), (140, 120), (0.5, 0.5), 35, 118),
    12: ("hairsalon_panel_lezar.png", (600, 120), (130, 130), (0.5, 0.5), 35, 120),
}


def _tile_place(k):
    """Where icon k's tile is inside its picture (pixels from the top left, y down),
    checked against the picture and the panel's edge."""
    name, (hx, hy), (w, h), (ax, ay), lift, ty = PANEL_ICONS[k]
    left, top = hx - ax * w, hy + (1 - ay) * h
    t = TILE_HALF
    if not (top - h + 2 + t <= ty <= top - 2 - t) or ty + lift + TURNED * t > PANEL_EDGE + 1:
        raise ValueError(f"{name}: a tile at height {ty} does not fit its picture and the panel")
    mid_x = left + w / 2
    return mid_x - left, top - ty


def _tile(c, cx, cy, t):
    K.rounded_rect(c, cx - t, cy - t, 2 * t, 2 * t, t * 0.35)
    K.rgba(c, K.darker(TOOL_TILE, 0.85))
    c.fill()
    K.rounded_rect(c, cx - t + 2, cy - t + 1, 2 * t - 4, 2 * t - 5, t * 0.32)
    K.vgrad(c, cy - t, cy + t, K.WHITE, TOOL_TILE)
    c.fill()
    K.rounded_rect(c, cx - t + 9, cy - t + 6, 2 * t - 18, t * 0.45, t * 0.2)
    K.rgba(c, K.WHITE, 0.5)
    c.fill()


def on_tile(k, draw):
    """Icon k: its tile, and the tool drawn by `draw` at the one size every tool has,
    centred on it; the picture keeps its size."""
    name, _home, (w, h), _a, _lift, _ty = PANEL_ICONS[k]
    px, py = _tile_place(k)
    out = K.surface(w, h)
    c = K.ctx(out)
    _tile(c, px, py, TILE_HALF)
    src = draw()
    box = T.drawn_box(src)
    x0, x1, y0, y1 = box
    f = TILE_TOOL / max(x1 - x0, y1 - y0)
    tool = T.redrawn(src, box, f, src.get_width() / 2, src.get_height() / 2)
    c.set_source_surface(tool, px - src.get_width() / 2, py - src.get_height() / 2)
    c.paint()
    return out


def backdrop(k):
    """The shadow a tile casts on the panel, under where the tile rests: the room puts
    backdrop k behind the middle of icon k's picture (13: every bottle, at scale 0.7)."""
    s, c = T.canvas(140, 140)
    if k == 13:
        dx, dy, t, scale = 0.0, (BOTTLE_Y - BOTTLE_TILE_Y) / 0.7, BOTTLE_TILE * 0.75 / 0.7, 0.7
    else:
        name, _home, (w, h), _a, _lift, _ty = PANEL_ICONS[k]
        px, py = _tile_place(k)
        dx, dy, t, scale = px - w / 2, py - h / 2, TILE_HALF, 1.0
    for grow, a in ((5, 0.10), (3, 0.14), (1, 0.2)):
        g = grow / scale
        K.rounded_rect(c, dx - t - g, dy - t - g + 5 / scale, 2 * (t + g), 2 * (t + g), (t + g) * 0.38)
        K.rgba(c, (0.6, 0.2, 0.35), a)
        c.fill()
    return s


def _icon(w, h, fn, scale=1.0, rot=0.0, dx=0, dy=0, *args):
    s, c = T.canvas(w, h)
    c.translate(dx, dy)
    c.rotate(rot)
    c.scale(scale, scale)
    fn(c, *args)
    return s


def shampoo_icon():
    return _icon(110, 140, T.bottle, 1.35, 0, 0, 4, K.PINK, K.WHITE, K.LILAC, 50, 82, True)


def towel_icon():
    return _icon(130, 100, T.towel, 1.15, 0, 0, 0, K.SKY)


# The moving shower: the room puts its anchor (0.7, 0.85) at the finger + (110, 1), the
# water emitter at the finger + (44, 105) and wets the hair around the finger +
# (-120, 11). So the picture is drawn round those three points: the grip under the
# finger, the spray plate just behind the emitter, aimed at the wetted hair, and a
# short hose swinging down from the grip (the head sits 104 units above the anchor,
# and the anchor is 85 % of the way up).
MSW, MSH = 200, 1024
_MS_ANCHOR = (MSW * 0.7, MSH * 0.15)           # cairo pixels, y down
_MS_GRIP = (_MS_ANCHOR[0] - 110, _MS_ANCHOR[1] + 1)
_MS_NOZZLE = (_MS_ANCHOR[0] - 66, _MS_ANCHOR[1] - 104)
_MS_WET = (_MS_ANCHOR[0] - 230, _MS_ANCHOR[1] - 10)
HOSE_END = 230                                  # how far below the grip the hose fades out


def _metal_tube(c, width, rim, x0, x1):
    """Strokes the current path as a metal tube with a dark rim; keeps the path."""
    c.set_line_width(rim)
    K.rgba(c, T.STEEL_DK)
    c.stroke_preserve()
    c.set_line_width(width)
    T.metal(c, x0, 0, x1, 0)
    c.stroke_preserve()


def moving_shower():
    s = K.surface(MSW, MSH)
    c = K.ctx(s)
    gx, gy = _MS_GRIP
    nx, ny = _MS_NOZZLE
    dx, dy = _MS_WET[0] - nx, _MS_WET[1] - ny
    d = math.hypot(dx, dy)
    ux, uy = dx / d, dy / d  # the spray's way, in picture pixels
    # The hose: a short ribbed tube from the grip's end that swings down and fades
    # out, so it never runs on across the tool panel (or the strip under a squeezed
    # room) wherever the shower is held.
    c.push_group()
    c.move_to(gx - 6, gy + 34)
    c.curve_to(gx - 34, gy + 120, gx + 30, gy + 180, gx + 6, HOSE_END + gy)
    _metal_tube(c, 11, 15, gx - 20, gx + 20)
    c.set_dash([2.5, 4.0])
    c.set_line_width(11)
    K.rgba(c, T.STEEL_DK, 0.55)
    c.stroke()
    c.set_dash([])
    c.pop_group_to_source()
    fade = cairo.LinearGradient(0, gy + HOSE_END * 0.55, 0, gy + HOSE_END)
    fade.add_color_stop_rgba(0, 0, 0, 0, 1)
    fade.add_color_stop_rgba(1, 0, 0, 0, 0)
    c.mask(fade)
    # The head: a cone whose wide end is the spray plate, facing the wet hair.
    pc = (nx - ux * 11, ny - uy * 11)         # plate centre, just behind the emitter
    back = (pc[0] - ux * 30, pc[1] - uy * 30)
    px, py = -uy, ux                           # across the plate
    # The handle, from the grip up into the back of the head.
    c.move_to(gx - 4, gy + 36)
    c.curve_to(gx, gy - 10, back[0] - 18, back[1] + 40, back[0], back[1])
    _metal_tube(c, 15, 20, gx - 10, gx + 20)
    c.new_path()
    c.move_to(back[0] + px * 12, back[1] + py * 12)
    c.line_to(pc[0] + px * 27, pc[1] + py * 27)
    c.line_to(pc[0] - px * 27, pc[1] - py * 27)
    c.line_to(back[0] - px * 12, back[1] - py * 12)
    c.close_path()
    T.metal(c, back[0] - 20, back[1] - 20, back[0] + 20, back[1] + 20)
    c.fill_preserve()
    c.set_line_width(2.5)
    K.rgba(c, T.STEEL_DK)
    c.stroke()
    # The plate seen edge-on, with its holes along it.
    c.save()
    c.translate(*pc)
    c.rotate(math.atan2(py, px))
    K.ellipse(c, 0, 0, 28, 7)
    K.rgba(c, K.SKY)
    c.fill_preserve()
    c.set_line_width(2.5)
    K.rgba(c, T.STEEL_DK)
    c.stroke()
    for i in range(-3, 4):
        K.ellipse(c, i * 7, 0, 1.6, 1.6)
        K.rgba(c, (0.2, 0.4, 0.7))
        c.fill()
    c.restore()
    return s


def shower_icon():
    # The panel shows it anchored at (0.7, 0.85): the head sits exactly there and the
    # handle runs down to the left, so the picture hangs from the point the panel places.
    w, h = 180, 220
    s = K.surface(w, h)
    c = K.ctx(s)
    c.translate(w * 0.7, h * 0.15)
    c.scale(-1.0, 1.0)
    c.translate(22, 22)
    T.shower_head(c)
    return s


def oil_icon():
    s, c = T.canvas(110, 150)
    c.translate(0, 10)
    T.bottle(c, (0.98, 0.75, 0.25), K.CREAM, K.HOT_PINK, 50, 84)
    c.set_line_width(3)
    K.rgba(c, K.darker(K.HOT_PINK, 0.6))
    K.rounded_rect(c, -6, -74, 12, 30, 5)
    K.fill_outline(c, K.HOT_PINK, 2.5)
    c.save()
    c.translate(26, -50)
    T.drop(c, (1.0, 0.78, 0.2), 8)
    c.restore()
    return s


def comb_icon():
    return _icon(130, 100, T.comb, 1.25, -0.35, 0, 0, K.LILAC)


def dryer_icon():
    return _icon(140, 130, T.dryer, 1.25, 0, 6, -4, K.MINT)


def scissors_icon():
    return _icon(130, 150, T.scissors, 1.1, 0.3, 0, -4, K.HOT_PINK)


def trimmer_icon():
    s, c = T.canvas(90, 150)
    c.rotate(0.25)
    K.rounded_rect(c, -22, -50, 44, 110, 20)
    K.fill_outline(c, (0.45, 0.45, 0.6), 3)
    K.rounded_rect(c, -26, -66, 52, 22, 5)
    T.metal(c, -26, 0, 26, 0)
    c.fill()
    c.set_line_width(2)
    K.rgba(c, T.STEEL_DK)
    for i in range(-5, 6):
        c.move_to(i * 4.5, -66)
        c.line_to(i * 4.5, -58)
    c.stroke()
    K.rounded_rect(c, -8, -20, 16, 30, 8)
    K.rgba(c, K.HOT_PINK)
    c.fill()
    K.gloss(c, -16, -44, 10, 60, 0.3)
    return s


def straightener_icon():
    s, c = T.canvas(150, 110)
    c.rotate(-0.3)
    for sgn in (-1, 1):
        c.save()
        c.rotate(sgn * 0.08)
        K.rounded_rect(c, -62, sgn * 9 - 7, 124, 14, 7)
        K.fill_outline(c, K.LILAC if sgn < 0 else K.darker(K.LILAC, 0.85), 2.5)
        K.rounded_rect(c, -62, sgn * 9 - 5, 50, 10, 4)
        T.metal(c, -62, 0, -12, 0)
        c.fill()
        c.restore()
    K.ellipse(c, 58, 0, 9, 9)
    K.rgba(c, K.GOLD)
    c.fill()
    return s


def curler_icon():
    s, c = T.canvas(100, 150)
    c.rotate(0.35)
    K.rounded_rect(c, -12, -64, 24, 80, 12)
    T.metal(c, -12, 0, 12, 0)
    c.fill()
    K.rounded_rect(c, -16, 12, 32, 56, 12)
    K.fill_outline(c, K.HOT_PINK, 3)
    K.rounded_rect(c, -22, -30, 8, 44, 4)
    K.fill_outline(c, K.PINK, 2)
    c.set_line_width(3)
    K.rgba(c, K.OUTLINE, 0.4)
    for i in range(5):
        c.move_to(-12, -56 + i * 14)
        c.line_to(12, -50 + i * 14)
    c.stroke()
    return s


def rollers_icon():
    s, c = T.canvas(140, 120)
    for k, (x, y, col) in enumerate(((-30, 14, K.PINK), (18, 20, K.LILAC), (-4, -18, K.MINT))):
        c.save()
        c.translate(x, y)
        c.rotate(0.4 * (k - 1))
        K.rounded_rect(c, -30, -15, 60, 30, 14)
        K.fill_outline(c, col, 2.5)
        c.set_line_width(2)
        K.rgba(c, K.darker(col, 0.7))
        for i in range(-2, 3):
            c.move_to(i * 10, -15)
            c.line_to(i * 10, 15)
        c.stroke()
        K.ellipse(c, -30, 0, 6, 15)
        K.rgba(c, K.darker(col, 0.8))
        c.fill()
        c.restore()
    return s


def laser_icon():
    s, c = T.canvas(130, 130)
    c.rotate(-0.6)
    K.rounded_rect(c, -16, -20, 32, 80, 14)
    K.fill_outline(c, (0.35, 0.35, 0.5), 3)
    K.rounded_rect(c, -20, -44, 40, 30, 10)
    T.metal(c, -20, 0, 20, 0)
    c.fill()
    K.ellipse(c, 0, -44, 10, 5)
    K.rgba(c, (1.0, 0.2, 0.3))
    c.fill()
    g = cairo.LinearGradient(0, -44, 0, -64)
    g.add_color_stop_rgba(0, 1, 0.2, 0.3, 0.9)
    g.add_color_stop_rgba(1, 1, 0.2, 0.3, 0)
    c.set_source(g)
    c.rectangle(-3, -64, 6, 20)
    c.fill()
    K.ellipse(c, 0, 10, 6, 6)
    K.rgba(c, (0.4, 1.0, 0.6))
    c.fill()
    return s


# The bottles (shown at 0.75, their home at height 120) stand on a smaller tile of the
# same kind, clear of the page arrows beside the outer ones. The room tints the bottle
# picture, so the tile is drawn in the untinted cap picture, which the room draws over
# the bottle with the same place, scale, lift and wobble: the tile has a hole the
# bottle's shape, and its rim hides the seam.
BOTTLE_Y, BOTTLE_TILE_Y = 120, 110
BOTTLE_TILE = 45        # pixels: half the tile in the bottle's picture
BOTTLE_FIT = 0.55       # the bottle and its cap, drawn smaller to stand on the tile


def _bottle_body(c):
    K.rounded_rect(c, -30, -26, 60, 92, 18)


def colour_bottle(cap_only):
    """The spray bottle (white, tinted by the room) or its cap and tile, same canvas."""
    s, c = T.canvas(100, 150)
    ty = (BOTTLE_Y - BOTTLE_TILE_Y) / 0.75
    if cap_only:
        c.push_group()
        _tile(c, 0, ty, BOTTLE_TILE)
        c.save()
        c.translate(0, ty)
        c.scale(BOTTLE_FIT, BOTTLE_FIT)
        _bottle_body(c)
        c.restore()
        c.set_operator(cairo.OPERATOR_CLEAR)
        c.fill()
        c.set_operator(cairo.OPERATOR_OVER)
        c.pop_group_to_source()
        c.paint()
    c.translate(0, ty)
    c.scale(BOTTLE_FIT, BOTTLE_FIT)
    if not cap_only:
        _bottle_body(c)
        g = cairo.LinearGradient(-30, 0, 30, 0)
        g.add_color_stop_rgb(0, 0.85, 0.85, 0.85)
        g.add_color_stop_rgb(0.4, 1, 1, 1)
        g.add_color_stop_rgb(1, 0.7, 0.7, 0.7)
        c.set_source(g)
        c.fill()
        K.rounded_rect(c, -20, 4, 40, 34, 8)
        K.rgba(c, (0.6, 0.6, 0.6), 0.5)
        c.fill()
        K.gloss(c, -24, -16, 10, 60, 0.5)
    else:
        _bottle_body(c)
        c.set_line_width(5)
        K.rgba(c, (0.4, 0.4, 0.47))
        c.stroke()
        K.rounded_rect(c, -18, -44, 36, 20, 5)
        K.fill_outline(c, (0.95, 0.95, 0.98), 2.5, (0.4, 0.4, 0.5))
        K.rounded_rect(c, -12, -66, 30, 24, 6)
        K.fill_outline(c, (0.35, 0.35, 0.45), 2.5, (0.2, 0.2, 0.3))
        K.rounded_rect(c, -26, -62, 16, 8, 3)
        K.fill_outline(c, (0.35, 0.35, 0.45), 2, (0.2, 0.2, 0.3))
        K.rounded_rect(c, 10, -48, 22, 10, 4)
        K.fill_outline(c, (0.35, 0.35, 0.45), 2, (0.2, 0.2, 0.3))
    return s


def arrow(right):
    s, c = T.canvas(70, 100)
    if not right:
        c.scale(-1, 1)
    c.move_to(-22, -38)
    c.line_to(26, 0)
    c.line_to(-22, 38)
    c.curve_to(-30, 30, -30, -30, -22, -38)
    c.close_path()
    K.vgrad(c, -38, 38, K.lighter(K.HOT_PINK, 0.3), K.HOT_PINK)
    c.fill_preserve()
    c.set_line_width(4)
    K.rgba(c, K.WHITE)
    c.stroke()
    return s


def shampoo_hand():
    s, c = T.canvas(150, 150)
    c.translate(0, 10)
    T.hand(c)
    c.translate(0, -40)
    T.foam(c, 40, K.rng("shampoo hand"))
    return s


def moving_towel():
    return _icon(160, 130, T.towel, 1.4, 0.15, 0, 0, K.SKY, False)


def shampoo_bubble():
    s, c = T.canvas(44, 44)
    T.bubble(c, 19)
    return s


def spray_water():
    s, c = T.canvas(22, 32)
    c.translate(0, 3)
    T.drop(c, (0.45, 0.75, 1.0), 8)
    return s


def hint_hand():
    s, c = T.canvas(110, 140)
    c.translate(0, 8)
    T.hand(c, point=True)
    return s


def black_dot():
    # Never seen (drawn behind the background); its size is the tools' reach.
    s, c = T.canvas(30, 30)
    c.arc(0, 0, 14, 0, 2 * math.pi)
    K.rgba(c, (0, 0, 0))
    c.fill()
    return s


def hair_particle():
    return K.soft_dot(32, 32, (1, 1, 1), 1.0, 0.35)


ICON_OF = {v[0]: k for k, v in PANEL_ICONS.items()}


def pictures():
    P = {
        "Hairsalon_bg.png": (background, ()),
        "Hairsalon_Panel.png": (panel_strip, ()),
        "Hairsalon_Body.png": (body, ()),
        "Hairsalon_Scalp.png": (scalp, ()),
        "HairalonEyeBrowEyeWhitePart.png": (eye_whites, ()),
        "Hairsalon_EyeBall.png": (eyeballs, ()),
        "hairsalon_panel_shampoo.png": (on_tile, (ICON_OF["hairsalon_panel_shampoo.png"], shampoo_icon)),
        "hairsalon_panel_towel.png": (on_tile, (ICON_OF["hairsalon_panel_towel.png"], towel_icon)),
        "hairsalon_panel_shower.png": (on_tile, (3, shower_icon)),
        "hairsalon_moving_shower.png": (moving_shower, ()),
        "hairsalon_panel_hairgrow.png": (on_tile, (ICON_OF["hairsalon_panel_hairgrow.png"], oil_icon)),
        "hairsalon_panel_comb.png": (on_tile, (ICON_OF["hairsalon_panel_comb.png"], comb_icon)),
        "hairsalon_panelHairDryer.png": (on_tile, (ICON_OF["hairsalon_panelHairDryer.png"], dryer_icon)),
        "hairsalon_panel_scissor.png": (on_tile, (ICON_OF["hairsalon_panel_scissor.png"], scissors_icon)),
        "hairsalon_panel_rimmer.png": (on_tile, (ICON_OF["hairsalon_panel_rimmer.png"], trimmer_icon)),
        "hairsalon_panel_hairtatner.png": (on_tile, (ICON_OF["hairsalon_panel_hairtatner.png"], straightener_icon)),
        "hairsalon_panel_haircurler.png": (on_tile, (ICON_OF["hairsalon_panel_haircurler.png"], curler_icon)),
        "hairsalon_panelhairollcurler.png": (on_tile, (ICON_OF["hairsalon_panelhairollcurler.png"], rollers_icon)),
        "hairsalon_panel_lezar.png": (on_tile, (ICON_OF["hairsalon_panel_lezar.png"], laser_icon)),
        "hairsalon_colourbottle.png": (colour_bottle, (False,)),
        "hairsalon_colourbottlecap.png": (colour_bottle, (True,)),
        "hairsalon_Right_Arrow.png": (arrow, (True,)),
        "hairsalon_Left_Arrow.png": (arrow, (False,)),
        "ShampooHand.png": (shampoo_hand, ()),
        "hairsalon_moving_towel.png": (moving_towel, ()),
        "ShampooBubble.png": (shampoo_bubble, ()),
        "sprywater.png": (spray_water, ()),
        "HairSalonHand.png": (hint_hand, ()),
        "Black_Dot.png": (black_dot, ()),
        "HairParticleImage.png": (hair_particle, ()),
    }
    for k in range(1, 14):
        P[f"Hairsalon_Toll{k}.png"] = (backdrop, (k,))
    for side, tag in ((-1, "L"), (1, "R")):
        for f in range(1, 5):
            P[f"hairsalon_eyeani_{tag}{f}.png"] = (eye, (side, f))
    for mood in ("angry", "blow1", "blow2", "happy", "normal", "sad"):
        P[f"Hairalon_EyeBrow_{mood}.png"] = (eyebrows, (mood,))
    for mood, name in (("normal", "Normal"), ("angry", "angry"), ("blow", "blow1"),
                       ("happy", "happy"), ("sad", "sad")):
        P[f"Hairsalon_Lips_{name}.png"] = (mouth, (mood,))
    for style, stem in ((1, "Straight_Hair"), (2, "Curl_Hair"), (3, "Soft_Curl_Hair")):
        for f in (1, 2):
            P[f"{stem}_{f}.png"] = (strand, (style, f))
    return P


def _room_tables():
    """The room's own root and default-shape rows, read from its source for the preview
    (review only: when the file is not there the preview falls back to a sketch)."""
    import os
    import re
    path = os.path.join(os.path.dirname(__file__), "..", "..", "..", "game", "rooms", "hairsalon",
                        "HairTables.cpp")
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return None
    row = re.compile(r"\{\{\s*([-\d.]+)f,\s*([-\d.]+)f\},\s*([-\d.]+)f,\s*([-\d.]+)f,\s*(\d)\}")
    parts = re.split(r"kBack", text, maxsplit=1)
    if len(parts) != 2:
        return None
    front = [tuple(float(v) for v in m.groups()) for m in row.finditer(parts[0])]
    back = [tuple(float(v) for v in m.groups()) for m in row.finditer(parts[1])]
    return (front, back) if len(front) == 162 and len(back) == 66 else None


STYLE_TEX = {1: "Straight_Hair_1.png", 2: "Curl_Hair_1.png", 3: "Soft_Curl_Hair_1.png"}


def _lock_turns(x, rot):
    """How the room bends a resting lock rooted at x pointing rot degrees: the turn of
    each of its seven steps (its droop towards hanging and its curl to one side)."""
    r = math.radians(rot)
    side = (1 if math.sin(r) > 0 else -1) if abs(math.sin(r)) > 0.2 else (-1 if x < 387 else 1)
    turns, turn = [], 0.0
    for k, wgt in enumerate((0.0, 0.6, 0.8, 1.0, 1.1, 1.2, 1.3)):
        if k:
            down = (180 - (rot + turn) + 180) % 360 - 180
            if abs(down) > 160:
                pull = side
            elif abs(down) > 90:
                pull = 1 if down > 0 else -1
            else:
                pull = down * abs(down) / 8100
            turn += wgt * (side * 1.5 + 9.0 * pull)
        turns.append(turn)
    return turns


# Hair roots for the preview: the front strands along the hairline and crown, the
# back strands around the head outline, shaped like the room's default hair.
def _preview_hair():
    tables = _room_tables()
    if tables:
        items = []
        front, back = tables
        for x, y, rot, ln, st in back:
            items.append((0, STYLE_TEX[int(st)], x, y,
                          {"anchor": (0.5, 0.04), "rot": rot, "sy": ln, "tint": (236, 188, 147),
                           "bend": _lock_turns(x, rot)}))
        for i, (x, y, rot, ln, st) in enumerate(front):
            # Z as the blow from (283, 1003) leaves it: nearer strands on top.
            z = 1800 - math.hypot(x - 283, y - 1003)
            items.append((z, STYLE_TEX[int(st)], x, y,
                          {"anchor": (0.5, 0.05), "rot": rot, "sy": ln, "tint": (236, 188, 147),
                           "bend": _lock_turns(x, rot)}))
        return items
    items = []
    front = []
    for i in range(162):
        t = i / 161.0
        a = math.pi * (0.08 + 0.84 * t)
        x = 386 - 170 * math.cos(a)
        y = 600 + 210 * math.sin(a)
        rot = -134.45 if x < 386 else 134.0
        front.append((x, y, rot, 0.65 + 0.4 * ((i * 37) % 11) / 10))
    back = []
    for i in range(66):
        a = 2 * math.pi * i / 66 + math.pi
        x = 386 + 152 * math.cos(a)
        y = 580 + 200 * math.sin(a)
        rot = -150 if x < 386 else 150
        back.append((x, y, rot, 1.0))
    for x, y, rot, ln in back:
        items.append((0, "Straight_Hair_1.png", x, y,
                      {"anchor": (0.5, 0.04), "rot": rot, "sy": ln, "tint": (236, 188, 147)}))
    for x, y, rot, ln in front:
        items.append((1400, "Straight_Hair_1.png", x, y,
                      {"anchor": (0.5, 0.05), "rot": rot, "sy": ln, "tint": (236, 188, 147)}))
    return items


def previews():
    layer = {"layer": (0.5, 1.0, 1.0, 0.85)}
    room = [
        (-10, "Hairsalon_bg.png", 384, 512, {}),
        (3, "HairalonEyeBrowEyeWhitePart.png", 386, 543, {}),
        (4, "Hairsalon_EyeBall.png", 386, 542, {}),
        (5, "Hairsalon_Body.png", 395, 416, {}),
        (5, "Hairsalon_Scalp.png", 387, 700, {"tint": (236, 188, 147)}),
        (5, "Hairalon_EyeBrow_normal.png", 385, 610, {}),
        (5, "Hairsalon_Lips_Normal.png", 389, 398, {}),
        (6, "hairsalon_eyeani_L1.png", 292, 547, {}),
        (6, "hairsalon_eyeani_R1.png", 482, 544, {}),
        (6009, "Hairsalon_Panel.png", 384, 70, {}),
        (6010, "hairsalon_panel_shampoo.png", 133, 156, {}),
        (6010, "hairsalon_panel_towel.png", 400, 80, {}),
        (6010, "hairsalon_panel_shower.png", 683, 200, {"anchor": (0.7, 0.85)}),
        (6009, "Hairsalon_Toll2.png", 400, 80, {}),
        (6009, "Hairsalon_Toll3.png", 683, 200, {}),
        (6012, "hairsalon_Right_Arrow.png", 736, 100, {}),
        (6011, "HairSalonHand.png", 380, 387, {"scale": 0.7, "rot": 20}),
    ] + _preview_hair()
    room = [(z, n, x, y, dict(o, **layer)) for z, n, x, y, o in room]
    page5 = [(-10, "Hairsalon_bg.png", 384, 512, {}), (6009, "Hairsalon_Panel.png", 384, 70, {})]
    cols = [(26, 159, 202), (6, 68, 185), (65, 0, 112), (76, 231, 41), (255, 240, 205), (255, 0, 0)]
    for j, col in enumerate(cols):
        x = 93 + 115 * j
        page5 += [(6009, "Hairsalon_Toll13.png", x, 120, {"scale": 0.7}),
                  (6010, "hairsalon_colourbottle.png", x, 120, {"scale": 0.75, "tint": col}),
                  (6010, "hairsalon_colourbottlecap.png", x, 120, {"scale": 0.75})]
    faces = [(-10, "Hairsalon_bg.png", 384, 512, {}),
             (3, "HairalonEyeBrowEyeWhitePart.png", 386, 543, {}),
             (4, "Hairsalon_EyeBall.png", 386, 542, {}),
             (5, "Hairsalon_Body.png", 395, 416, {}),
             (5, "Hairalon_EyeBrow_blow1.png", 385, 610, {}),
             (5, "Hairsalon_Lips_blow1.png", 389, 398, {}),
             (6, "hairsalon_eyeani_L3.png", 292, 547, {}),
             (6, "hairsalon_eyeani_R3.png", 482, 544, {})]
    return {"hairsalon": room, "hairsalon_colours": page5, "hairsalon_blowing": faces}
