#include "engine/draw/SampleHull.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {
namespace {

struct Point {
    double x, y;
};

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull (monotone chain), collinear points dropped; the points are sorted in place.
std::vector<Point> hullOf(std::vector<Point>& pts) {
    std::sort(pts.begin(), pts.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Point> h(2 * pts.size());
    size_t k = 0;
    for (const Point& p : pts) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p) <= 0) --k;
        h[k++] = p;
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k - 1);
    return h;
}

uint32_t pixelAt(const uint8_t* row, int x) {
    uint32_t v;
    std::memcpy(&v, row + x * 4, 4);
    return v;
}

}  // namespace

SampleHull SampleHull::of(const uint8_t* pixels, int width, int height, int stride) {
    SampleHull hull;
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxTexels) return hull;
    // A sample at (u, v) reads texels whose centres lie less than one texel away on both axes,
    // so the hull of each row's outermost non-clear texels, grown by a texel, holds every
    // sample that is not clear.
    std::vector<Point> pts;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + ptrdiff_t(y) * stride;
        int l = 0, r = width - 1;
        while (l < width && pixelAt(row, l) == 0) ++l;
        if (l == width) continue;
        while (pixelAt(row, r) == 0) --r;
        for (double v : {y - 0.5, y + 1.5}) {
            pts.push_back({l - 0.5, v});
            pts.push_back({r + 1.5, v});
        }
    }
    if (pts.empty()) {
        hull.clear = true;
        return hull;
    }
    const std::vector<Point> h = hullOf(pts);
    if (h.size() < 3) return hull;  // cannot happen for grown texels; no bound is always safe
    Point c{0, 0};
    for (const Point& p : h) c = {c.x + p.x / double(h.size()), c.y + p.y / double(h.size())};

    // Every hull edge is a supporting line, so any subset still holds the hull. Keep the
    // longest edge facing each of kMaxEdges directions.
    double best[kMaxEdges] = {};
    Edge chosen[kMaxEdges];
    for (size_t i = 0; i < h.size(); ++i) {
        const Point a = h[i], b = h[(i + 1) % h.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (!(len > 0)) continue;
        Edge e{(b.y - a.y) / len, (a.x - b.x) / len, 0};
        e.h = e.nx * a.x + e.ny * a.y;
        if (e.nx * c.x + e.ny * c.y > e.h) e = {-e.nx, -e.ny, -e.h};
        const double turn = (std::atan2(e.ny, e.nx) + M_PI) / (2 * M_PI);
        const int bucket = std::clamp(int(turn * kMaxEdges), 0, kMaxEdges - 1);
        if (len > best[bucket]) {
            best[bucket] = len;
            chosen[bucket] = e;
        }
    }
    for (int b = 0; b < kMaxEdges; ++b)
        if (best[b] > 0) hull.edges[hull.count++] = chosen[b];
    return hull;
}

}  // namespace engine
