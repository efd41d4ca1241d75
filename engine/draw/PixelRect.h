// PixelRect: a rectangle of whole pixels of an image: columns [x0, x1) of rows [y0, y1),
// rows counted down from the top (the order Image keeps them in). A plain value type;
// empty when x1 <= x0 or y1 <= y0. Beside it, cutting a hole out of a set of pieces.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr int width() const { return x1 - x0; }
    constexpr int height() const { return y1 - y0; }
    // The number of pixels (0 when empty).
    constexpr int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    // The pixels both hold (empty when they do not meet).
    constexpr PixelRect intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    constexpr PixelRect unite(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    // True when the two share at least one pixel.
    constexpr bool overlaps(const PixelRect& o) const { return !intersect(o).empty(); }
    // True when every pixel of `o` is inside this one (an empty `o` always is).
    constexpr bool contains(const PixelRect& o) const {
        return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
};

// Replaces every piece that meets `hole` by the parts of it outside the hole: the rows
// above and below it across the piece, and the columns beside it on the hole's rows (up
// to four). `scratch` is working room the caller keeps, so cutting allocates rarely.
inline void cutOut(std::vector<PixelRect>& pieces, const PixelRect& hole, std::vector<PixelRect>& scratch) {
    scratch.clear();
    for (const PixelRect& p : pieces) {
        const PixelRect h = p.intersect(hole);
        if (h.empty()) {
            scratch.push_back(p);
            continue;
        }
        if (p.y0 < h.y0) scratch.push_back({p.x0, p.y0, p.x1, h.y0});
        if (h.y1 < p.y1) scratch.push_back({p.x0, h.y1, p.x1, p.y1});
        if (p.x0 < h.x0) scratch.push_back({p.x0, h.y0, h.x0, h.y1});
        if (h.x1 < p.x1) scratch.push_back({h.x1, h.y0, p.x1, h.y1});
    }
    pieces.swap(scratch);
}

}  // namespace engine
