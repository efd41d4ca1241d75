/*
 * Collects the frame rectangles drawn again between two reads by the host. Both changed calls go
 * through add(), so no empty rectangle waits and the list never stays above kMaxRects.
 */
#include "hosts/jni/FrameHandOff.h"

namespace jnihost {

void FrameHandOff::changedWhole(int width, int height) {
    frame_ = {0, 0, width, height};
    pending_.clear();
    add(frame_);
}

void FrameHandOff::changed(const std::vector<engine::PixelRect>& rects) {
    for (const engine::PixelRect& r : rects) add(r.intersect(frame_));
}

void FrameHandOff::add(const engine::PixelRect& rect) {
    if (rect.empty()) return;
    pending_.push_back(rect);
    if (pending_.size() > kMaxRects) uniteAll();
}

void FrameHandOff::uniteAll() {
    engine::PixelRect all;
    for (const engine::PixelRect& r : pending_) all = all.unite(r);
    pending_.assign(1, all);
}

size_t FrameHandOff::take(int32_t* rects, size_t capacity) {
    if (pending_.empty() || capacity < 4) return 0;
    // A rectangle takes 4 ints: three waiting need 12, so room for 8 gets their single union,
    // which may cover unchanged pixels too.
    if (pending_.size() * 4 > capacity) uniteAll();
    size_t i = 0;
    for (const engine::PixelRect& r : pending_) {
        rects[i++] = r.x0;
        rects[i++] = r.y0;
        rects[i++] = r.width();
        rects[i++] = r.height();
    }
    const size_t count = pending_.size();
    pending_.clear();
    return count;
}

}  // namespace jnihost
