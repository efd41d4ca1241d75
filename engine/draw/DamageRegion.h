// DamageRegion: the parts of a frame that have to be drawn again, kept as a few rectangles
// that share no pixels. A new rectangle joins one it overlaps or nearly touches when the
// join adds few pixels that neither holds; otherwise it is cut into the bands left outside
// the rectangles already kept, so two pictures that only touch at a corner cost no more than
// their own pixels. Past kMaxRects the two rectangles that waste least when joined are
// joined; once the rectangles hold most of the frame the region becomes the whole frame (one
// pass is then cheaper than several).
// A plain value that owns its rectangles; everything is clipped to the frame it was made for.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/draw/PixelRect.h"

namespace engine {

class DamageRegion {
public:
    static constexpr size_t kMaxRects = 12;

    // An empty region of a frame of width x height pixels.
    DamageRegion(int width, int height);

    // Adds a rectangle (clipped to the frame).
    void add(const PixelRect& r);
    // Adds the whole frame.
    void addAll();
    // Forgets every rectangle.
    void clear();

    bool isEmpty() const { return rects_.empty(); }
    // True when the region is the whole frame.
    bool isWhole() const { return rects_.size() == 1 && rects_[0] == frame_; }
    // The rectangles, pairwise without shared pixels.
    const std::vector<PixelRect>& rects() const { return rects_; }
    // The number of pixels the region holds.
    int64_t area() const;
    // The frame the region lives in.
    const PixelRect& frame() const { return frame_; }

private:
    // Joins `r` with every rectangle it is cheap to join with, then keeps what of it lies
    // outside the others.
    void absorb(PixelRect r);
    // Replaces `r` and every rectangle it overlaps by the box around them all.
    void absorbWhole(PixelRect r);

    PixelRect frame_;
    std::vector<PixelRect> rects_;
    std::vector<PixelRect> pieces_, trimmed_, scratch_;  // kept between adds to spare the allocations
};

}  // namespace engine
