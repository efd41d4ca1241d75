"""Soft hair locks, shaded pixel by pixel, for the hair-salon room's strand pictures.

A lock is a tube along a centre line that may wind round in depth (a ringlet). Every
pixel looks at the passes of the tube that cover it, nearest first, and shades each
from where it lies across the lock (lighter middle, darker sides, a few fine shine
lines) and along it (deeper at the root, a shine band, a tip that thins and fades).
Cairo cannot blur or shade along a winding ribbon, so the pixels are worked out here;
the pictures are small, and the sums are plain floats, so the bytes repeat.

The pictures are in the locks' own warm tone (the room tints them) with premultiplied alpha.
"""
import math


def _smooth(e0, e1, x):
    """0 at e0, 1 at e1, eased between (either order)."""
    if e0 == e1:
        return 1.0 if x >= e1 else 0.0
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


class Lock:
    """The centre line of one lock, root first, and its width and depth along it.

    `points` are (x, y, z, t): picture pixels, depth -1 (behind) .. 1 (in front), and
    t = 0 at the root point, 1 at the tip (negative on the bit that runs under the
    scalp). `half_width(t)` gives the lock's half width in pixels.
    """

    def __init__(self, points, half_width):
        self.points = points
        self.half_width = half_width
        # Segment index by picture row, so a pixel only looks at segments near it.
        self.rows = {}
        reach = max(half_width(p[3]) for p in points) + 2
        for i in range(len(points) - 1):
            y0, y1 = points[i][1], points[i + 1][1]
            for row in range(int(min(y0, y1) - reach), int(max(y0, y1) + reach) + 1):
                self.rows.setdefault(row, []).append(i)

    def passes(self, px, py):
        """The passes of the lock over pixel centre (px, py): one (d, u, t, z, hw)
        each, d the distance to the centre line, u the signed place across (-1 .. 1)
        and hw the half width there."""
        pts = self.points
        hits = []
        for i in self.rows.get(int(py), ()):
            ax, ay, az, at = pts[i]
            bx, by, bz, bt = pts[i + 1]
            dx, dy = bx - ax, by - ay
            ln2 = dx * dx + dy * dy or 1e-9
            k = min(1.0, max(0.0, ((px - ax) * dx + (py - ay) * dy) / ln2))
            cx, cy = ax + dx * k, ay + dy * k
            d = math.hypot(px - cx, py - cy)
            t = at + (bt - at) * k
            hw = self.half_width(t)
            if d > hw + 1.0:
                continue
            z = az + (bz - az) * k
            side = 1.0 if (dx * (py - ay) - dy * (px - ax)) >= 0 else -1.0
            hits.append((i, d, side * d / hw if hw > 0 else 0.0, t, z, hw))
        # Each pass of the tube over the pixel is a dip of the distance along the
        # segments (a ringlet's front and back turns are separate dips).
        runs = []
        for n, (i, d, u, t, z, hw) in enumerate(hits):
            prev = hits[n - 1] if n > 0 and hits[n - 1][0] == i - 1 else None
            nxt = hits[n + 1] if n + 1 < len(hits) and hits[n + 1][0] == i + 1 else None
            if (prev is None or d < prev[1]) and (nxt is None or d <= nxt[1]):
                runs.append((d, u, t, z, hw))
        return runs


def shade(u, t, z, lines):
    """Light level of a lock at place u across, t along, depth z."""
    a = abs(u)
    # Round like a clump of hair: lit in the middle (a little from the left), falling
    # into shade at the sides, so neighbouring locks part instead of merging flat.
    level = 0.90 - 0.40 * a ** 1.8 - 0.05 * u
    # Deeper near the scalp, so the roots read as growing out of the head.
    level *= 0.74 + 0.26 * _smooth(-0.04, 0.22, t)
    # Turns going behind fall into shadow.
    level *= 0.70 + 0.30 * (z + 1) / 2
    # One broad, soft gloss band a third of the way down, brightest at the middle.
    shine = math.exp(-((t - 0.32) / 0.12) ** 2)
    level += (1.0 - level) * 0.42 * shine * max(0.0, 1.0 - abs(u + 0.15) * 1.3)
    for centre, width, strength, wave in lines:
        # A few broad grooves and gleams that wander a little along the lock: the
        # clumps inside it, not single hairs.
        c = centre + 0.05 * math.sin(t * wave + centre * 9)
        g = math.exp(-((u - c) / width) ** 2)
        if strength > 0:
            level += (1.0 - level) * g * strength * (0.4 + 0.6 * shine)
        else:
            level *= 1.0 + g * strength
    # Still a touch lighter towards the front of a turn.
    return max(0.0, min(1.0, level + 0.04 * max(0.0, z)))


# Grooves and gleams across a lock: (place across, width in u, strength, waviness);
# positive strengths lighten, negative ones darken (the parting between two clumps).
LINES = ((-0.30, 0.16, 0.35, 6.0), (0.30, 0.15, 0.22, 7.0), (0.02, 0.09, -0.20, 8.0))


def wisps(u, t, start=0.55):
    """How much of the lock is left at place u across, t along: towards the tip it
    narrows into a rounded point with a slight notch, soft instead of cut square or
    frayed, so a shortened lock still ends like a lock."""
    parted = _smooth(start, 1.0, t)
    if parted <= 0:
        return 1.0
    notch = math.exp(-(u / 0.25) ** 2)
    return 1.0 - 0.35 * parted * notch * _smooth(0.75, 1.0, t)


def render(surface, lock, root_fade, tip_fade=(0.6, 1.0), lines=LINES, tone=(1.0, 1.0, 1.0)):
    """Fills an ARGB32 surface with the lock, front passes over the ones behind.

    The lock fades out between the picture rows root_fade = (solid, gone) at its root
    end, and between t = tip_fade at its tip, where it narrows to a soft point. `tone`
    colours the light levels (red, green, blue at full light)."""
    w, h = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    surface.flush()
    data = surface.get_data()
    for py in range(h):
        yc = py + 0.5
        root = 1.0 - _smooth(root_fade[0], root_fade[1], yc)
        if root <= 0:
            continue
        for px in range(w):
            runs = lock.passes(px + 0.5, yc)
            if not runs:
                continue
            runs.sort(key=lambda r: -r[3])
            grey, alpha = 0.0, 0.0
            for d, u, t, z, hw in runs:
                # A soft edge about a pixel and a half wide.
                cover = 1.0 - _smooth(hw - 1.1, hw + 0.6, d)
                cover *= (1.0 - _smooth(tip_fade[0], tip_fade[1], t) ** 1.6) * wisps(u, t)
                if cover <= 0:
                    continue
                left = 1.0 - alpha
                grey += shade(max(-1.0, min(1.0, u)), t, z, lines) * cover * left
                alpha += cover * left
                if alpha > 0.995:
                    break
            alpha *= root
            grey *= root
            if alpha <= 0:
                continue
            a8 = int(round(alpha * 255))
            o = py * stride + px * 4
            # Cairo's ARGB32 in memory: blue, green, red, alpha.
            for k, f in ((0, tone[2]), (1, tone[1]), (2, tone[0])):
                data[o + k] = min(a8, int(round(grey * f * 255)))
            data[o + 3] = a8
    surface.mark_dirty()
    return surface
