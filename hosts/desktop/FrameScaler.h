// FrameScaler: stretches the game's frame over a window of another size (exact fit, both
// axes on their own), bilinearly, one window rectangle at a time, into 32-bit pixels of
// any channel order, so a window shows a new frame by redoing only the pixels that changed.
// Vector loops (SSE2, or AVX2 where the draw code picks it; NEON on 64-bit ARM) give exactly
// the plain loop's pixels.
// Lifetime: a plain value; the taps are worked out for one pair of sizes (resize() again
// when the window changes). It points at no pixels between calls.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/draw/PixelRect.h"

namespace desktop {

class FrameScaler {
public:
    // Where each channel goes in a 32-bit window pixel (bit shifts); alpha is set opaque.
    struct Layout {
        int red = 0, green = 8, blue = 16, alpha = 24;
        bool hasAlpha = true;
    };

    // Works out the taps for frames of frameW x frameH shown over windowW x windowH pixels.
    void resize(int frameW, int frameH, int windowW, int windowH);
    int windowWidth() const { return int(cols_.size()); }
    int windowHeight() const { return int(rows_.size()); }
    // The window pixels whose colour depends on any of the frame pixels in `changed`.
    engine::PixelRect windowArea(const engine::PixelRect& changed) const;
    // Redraws the window pixels of `area` from `frame` (of the size given to resize) into
    // `pixels` (the whole window, `pitch` bytes a row).
    void scale(const engine::Image& frame, const engine::PixelRect& area, uint8_t* pixels, int pitch,
               const Layout& layout) const;
    // Turns the vector loops off (the plain loop is the reference tests hold them against).
    void setVectorPaths(bool on) { vectors_ = on; }

private:
    // One window column (or row): the two frame pixels it mixes and the weight of the second.
    struct Tap {
        int i0 = 0, i1 = 0;
        uint32_t w = 0;  // 0..256
    };
    static std::vector<Tap> taps(int from, int to);
    // Redraws window columns [x0, x1) of one row in vector steps; returns the first column
    // left for the plain loop.
    int scaleRowVector(const uint8_t* top, const uint8_t* bottom, uint32_t wy, uint32_t* out, int x0, int x1,
                       const Layout& layout) const;

    int frameW_ = 0, frameH_ = 0;
    std::vector<Tap> cols_, rows_;
    // Per window column for the vector loops: the byte offset of a pair of neighbouring frame
    // pixels that gives its tap, and the weight towards the second, four times (one a channel).
    std::vector<int32_t> pairs_;
    std::vector<uint16_t> weights_;
    bool vectors_ = true;
};

}  // namespace desktop
