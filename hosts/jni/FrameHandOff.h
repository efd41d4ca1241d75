// FrameHandOff: what a Java host needs to show the frame without copying it whole — the
// frame rectangles drawn again since the host last asked, so it uploads only those out of
// the frame itself (which it reads in place through a direct buffer: premultiplied R, G,
// B, A bytes, top row first, the byte order an Android bitmap and a GL RGBA texture take).
// Lifetime: a plain value owned by the RenderBridge; it points at no pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/draw/PixelRect.h"

namespace jnihost {

class FrameHandOff {
public:
    // More changed rectangles than this waiting for the host become their union.
    static constexpr size_t kMaxRects = 32;

    // Marks all of a frame of width x height changed (the first frame, a new context).
    void changedWhole(int width, int height);
    // Adds the rectangles a step drew again (cut to the frame) to those waiting.
    void changed(const std::vector<engine::PixelRect>& rects);
    // Writes the waiting changes as x, y, width, height (pixels, top left origin) into
    // `rects` (room for `capacity` ints) and forgets them; answers how many rectangles it
    // wrote: 0 when nothing changed. When not all fit, their union; with no room for one
    // (capacity < 4), 0, and the changes keep waiting.
    size_t take(int32_t* rects, size_t capacity);
    // True when changes wait for the host.
    bool hasChanges() const { return !pending_.empty(); }

private:
    void add(const engine::PixelRect& rect);
    void uniteAll();

    engine::PixelRect frame_;
    std::vector<engine::PixelRect> pending_;
};

}  // namespace jnihost
