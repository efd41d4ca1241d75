#include "engine/draw/DamageRegion.h"

#include <limits>

namespace engine {
namespace {

// Joining two rectangles is worth it while the union adds at most this many pixels that
// neither holds: a narrow gap costs less to draw than a second pass over the scene.
constexpr int64_t kJoinSlack = 32 * 32;
// Past this share of the frame the whole frame is drawn.
constexpr double kWholeShare = 0.6;

int64_t waste(const PixelRect& a, const PixelRect& b) { return a.unite(b).area() - a.area() - b.area(); }

}  // namespace

DamageRegion::DamageRegion(int width, int height) : frame_{0, 0, width, height} {}

void DamageRegion::clear() { rects_.clear(); }

void DamageRegion::addAll() {
    rects_.clear();
    if (!frame_.empty()) rects_.push_back(frame_);
}

int64_t DamageRegion::area() const {
    int64_t n = 0;
    for (const PixelRect& r : rects_) n += r.area();
    return n;
}

void DamageRegion::add(const PixelRect& r) {
    const PixelRect c = r.intersect(frame_);
    if (c.empty() || isWhole()) return;
    absorb(c);
    while (rects_.size() > kMaxRects) {
        // Join the cheapest pair; the union may now overlap others, so absorb it again.
        size_t bi = 0, bj = 1;
        int64_t best = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j)
                if (const int64_t w = waste(rects_[i], rects_[j]); w < best) best = w, bi = i, bj = j;
        const PixelRect u = rects_[bi].unite(rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bi));
        absorb(u);
    }
    if (double(area()) > kWholeShare * double(frame_.area())) addAll();
}

void DamageRegion::absorb(PixelRect r) {
    for (size_t i = 0; i < rects_.size();) {
        const PixelRect& e = rects_[i];
        if (e.overlaps(r) || waste(e, r) <= kJoinSlack) {
            r = r.unite(e);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the larger rectangle may now reach ones already passed
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
}

}  // namespace engine
