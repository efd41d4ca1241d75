#include "engine/base/Rect.h"

#include <algorithm>

namespace engine {

// An empty rectangle still counts: its origin stretches the result.
Rect Rect::unionWith(const Rect& r) const {
    const float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    const float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::intersectionWith(const Rect& r) const {
    const float x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
    const float x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
    // Touching edges land here too: x spans 0..2 and 2..5 give x0 = x1 = 2, hence zero size.
    if (!(x1 > x0 && y1 > y0)) return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
