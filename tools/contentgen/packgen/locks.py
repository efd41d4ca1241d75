"""Soft hair locks, shaded pixel by pixel, for the hair-salon room's strand pictures.

A lock is a tube along a centre line that may wind round in depth (a ringlet). Every
pixel looks at the passes of the tube that cover it, nearest first, and shades each
from where it lies across the lock (lighter middle, darker sides, a few fine shine
lines) and along it (deeper at the root, a shine band, a tip that thins and fades).
Cairo cannot blur or shade along a winding ribbon, so the pixels are worked out here;
the pictures are small, and the sums are plain floats, so the bytes repeat.

The pictures are light greys (the room tints them) with premultiplied alpha.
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
    """Grey level of a lock at place u across, t along, depth z."""
    a = abs(u)
    # Round in the middle, darker to the sides, lit a little from the left.
    level = 0.96 - 0.25 * a ** 2.2 - 0.04 * u
    # Deeper near the scalp, so the roots read as growing out of the head.
    level *= 0.82 + 0.18 * _smooth(-0.04, 0.16, t)
    # Turns going behind fall into shadow.
    level *= 0.72 + 0.28 * (z + 1) / 2
    # The shine band a third of the way down makes its fine lines brighter.
    shine = math.exp(-((t - 0.30) / 0.10) ** 2)
    band = 0.5 + 0.5 * shine
    # A soft sheen over the middle of the band, the gloss of brushed hair.
    level += (1.0 - level) * 0.5 * shine * max(0.0, 1.0 - abs(u + 0.15) * 1.6)
    for centre, width, strength, wave in lines:
        # Each fine line wanders a little and comes and goes along the lock.
        c = centre + 0.06 * math.sin(t * wave + centre * 9)
        comes = 0.5 + 0.5 * math.sin(t * wave * 1.7 + centre * 23)
        g = math.exp(-((u - c) / width) ** 2)
        if strength > 0:
            level += (1.0 - level) * g * strength * band * comes
        else:
            level *= 1.0 + g * strength * comes
    # Still a touch lighter towards the front of a turn.
    return max(0.0, min(1.0, level + 0.04 * max(0.0, z)))


# Fine lines across a lock: (place across, width in u, strength, waviness); positive
# strengths lighten (shine), negative ones darken (the gaps between hairs).
LINES = ((-0.42, 0.10, 0.85, 9.0), (-0.12, 0.08, 0.70, 13.0), (0.22, 0.09, 0.55, 11.0),
         (0.58, 0.10, -0.30, 7.0), (-0.72, 0.09, -0.28, 8.0), (0.05, 0.07, -0.16, 15.0),
         (0.36, 0.06, -0.22, 10.0), (-0.30, 0.06, -0.20, 12.0))


def wisps(u, t, start=0.45):
    """How much of the lock is left at place u across, t along: towards the tip it
    parts into three thinning wisps, so the end is soft instead of cut square."""
    parted = _smooth(start, 1.0, t)
    if parted <= 0:
        return 1.0
    gap = 0.5 + 0.5 * math.cos(u * math.pi * 3.0)
    return 1.0 - 0.8 * parted * (1.0 - gap) ** 1.5


def render(surface, lock, root_fade, tip_fade=(0.6, 1.0), lines=LINES):
    """Fills an ARGB32 surface with the lock, front passes over the ones behind.

    The lock fades out between the picture rows root_fade = (solid, gone) at its root
    end, and between t = tip_fade at its tip, where it also parts into wisps."""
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
            g8 = min(a8, int(round(grey * 255)))
            o = py * stride + px * 4
            data[o] = data[o + 1] = data[o + 2] = g8
            data[o + 3] = a8
    surface.mark_dirty()
    return surface
