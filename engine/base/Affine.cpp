/*
 * Inverts 2D affine transforms and finds the upright box around a transformed rectangle.
 */
#include "engine/base/Affine.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine Affine::inverted() const {
    const float det = determinant();
    // Written as a negated test so that a NaN determinant also lands here.
    if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) {
        // Nothing maps back onto a collapsed node: send every point out of reach.
        return {0, 0, 0, 0, 1e9f, 1e9f};
    }
    const float inv = 1.0f / det;
    // Scale 2 with tx 10 has determinant 4 and gives scale 0.5 with tx -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// All four corners are needed, since rotation or a negative scale can make any of them the
// extreme.
Rect Affine::applyRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
