#include "engine/draw/DamageRegion.h"

#include <limits>

namespace engine {
namespace {

// Joining two rectangles is worth it while the union adds at most this many pixels that
// neither holds: a narrow gap costs less to draw than a second pass over the scene.
constexpr int64_t kJoinSlack = 32 * 32;
// Past this share of the frame the whole frame is drawn.
constexpr double kWholeShare = 0.6;

// The pixels the box around a and b holds that neither of them does.
int64_t waste(const PixelRect& a, const PixelRect& b) {
    return a.unite(b).area() - a.area() - b.area() + a.intersect(b).area();
}

// How many rectangles cutting `hole` out of `r` leaves.
int piecesOutside(const PixelRect& r, const PixelRect& hole) {
    const PixelRect h = r.intersect(hole);
    if (h.empty()) return 1;
    return (r.y0 < h.y0) + (h.y1 < r.y1) + (r.x0 < h.x0) + (h.x1 < r.x1);
}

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
    // Most damage lands where some already is (a shower's sparkles, a picture's old place):
    // that costs one look at each rectangle.
    for (const PixelRect& e : rects_)
        if (e.contains(c)) return;
    absorb(c);
    while (rects_.size() > kMaxRects) {
        // Join the cheapest pair; the box may now overlap others, and those join it too, so
        // the count goes down every time.
        size_t bi = 0, bj = 1;
        int64_t best = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j)
                if (const int64_t w = waste(rects_[i], rects_[j]); w < best) best = w, bi = i, bj = j;
        const PixelRect u = rects_[bi].unite(rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bi));
        absorbWhole(u);
    }
    if (double(area()) > kWholeShare * double(frame_.area())) addAll();
}

void DamageRegion::absorb(PixelRect r) {
    for (size_t i = 0; i < rects_.size();) {
        const PixelRect& e = rects_[i];
        if (e.contains(r)) return;
        if (waste(e, r) <= kJoinSlack) {
            r = r.unite(e);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the larger rectangle may now reach ones already passed
        } else {
            ++i;
        }
    }
    // What is left overlaps only rectangles a join would waste too much on. Each overlap is
    // cut out of whichever of the two leaves fewer pieces: a bar across a column of squares
    // trims the squares rather than falling into bands between them.
    pieces_.assign(1, r);
    const size_t kept = rects_.size();
    for (size_t i = 0; i < kept; ++i) {
        const PixelRect e = rects_[i];
        if (!e.overlaps(r)) continue;
        if (piecesOutside(e, r) < piecesOutside(r, e)) {
            trimmed_.assign(1, e);
            cutOut(trimmed_, r, scratch_);
            rects_[i] = PixelRect{};  // an empty placeholder, swept below
            rects_.insert(rects_.end(), trimmed_.begin(), trimmed_.end());
        } else {
            cutOut(pieces_, e, scratch_);
        }
    }
    std::erase_if(rects_, [](const PixelRect& k) { return k.empty(); });
    rects_.insert(rects_.end(), pieces_.begin(), pieces_.end());
}

void DamageRegion::absorbWhole(PixelRect r) {
    for (size_t i = 0; i < rects_.size();) {
        if (rects_[i].overlaps(r)) {
            r = r.unite(rects_[i]);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
}

}  // namespace engine
