#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/draw/SpanKernels.h"
#include "hosts/desktop/FrameScaler.h"

using desktop::FrameScaler;

namespace {

// Random opaque pixels, or (checker) black and white ones in turn, whose mixes round apart
// for the smallest weight change.
engine::Image frameOf(int w, int h, uint32_t seed, bool checker) {
    engine::Image im(w, h);
    uint32_t s = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            const uint8_t k = (x + y) % 2 ? 255 : 0;
            im.setPixel(x, y, checker ? engine::Color4B{k, k, uint8_t(255 - k), 255}
                                      : engine::Color4B{uint8_t(s >> 24), uint8_t(s >> 16), uint8_t(s >> 8), 255});
        }
    return im;
}

// The whole window after scaling `area` of `frame` over a window filled with a sentinel.
std::vector<uint32_t> scaled(const engine::Image& frame, int windowW, int windowH, const engine::PixelRect& area,
                             const FrameScaler::Layout& layout, bool vectors) {
    FrameScaler s;
    s.resize(frame.width(), frame.height(), windowW, windowH);
    s.setVectorPaths(vectors);
    std::vector<uint32_t> window(size_t(windowW) * size_t(windowH), 0xdeadbeefu);
    s.scale(frame, area, reinterpret_cast<uint8_t*>(window.data()), windowW * 4, layout);
    return window;
}

constexpr FrameScaler::Layout kRgba{0, 8, 16, 24, true}, kArgb{16, 8, 0, 24, true}, kBgrx{8, 16, 24, 0, false};

}  // namespace

// Shrinking, stretching and odd sizes, over the whole window or a part starting at an odd
// column, in every channel order: the vector loops (with and without AVX2 where the CPU has
// it) write exactly the plain loop's window, and nothing outside the area.
TEST(FrameScaler, VectorLoopsMatchThePlainLoop) {
    struct Case {
        int frameW, frameH, windowW, windowH;
        engine::PixelRect area;
        FrameScaler::Layout layout;
        bool checker = false;
    };
    const Case cases[] = {
        {768, 1024, 600, 800, {0, 0, 600, 800}, kArgb},      // a dryer drag's shrink
        {768, 1024, 431, 575, {37, 101, 300, 402}, kRgba},   // a part of the window
        {96, 128, 203, 271, {0, 0, 203, 271}, kBgrx},        // stretched
        {2, 3, 29, 7, {0, 0, 29, 7}, kArgb, true},           // the narrowest frame the vector loops take
        {5, 4, 41, 13, {0, 0, 41, 13}, kRgba, true},         // stretched far: many columns on the last pixel
        {1, 4, 17, 9, {0, 0, 17, 9}, kRgba},                 // one column: the plain loop alone
        {61, 47, 61, 47, {3, 5, 58, 40}, kBgrx},             // one to one
    };
    struct Restore {
        ~Restore() { engine::allowAvx2(true); }
    } restore;
    for (const Case& c : cases) {
        const engine::Image frame = frameOf(c.frameW, c.frameH, uint32_t(c.windowW * 31 + c.frameH), c.checker);
        const std::vector<uint32_t> plain = scaled(frame, c.windowW, c.windowH, c.area, c.layout, false);
        for (bool avx2 : {true, false}) {
            engine::allowAvx2(avx2);
            EXPECT_EQ(scaled(frame, c.windowW, c.windowH, c.area, c.layout, true), plain)
                << c.frameW << "x" << c.frameH << " over " << c.windowW << "x" << c.windowH << (avx2 ? "" : " without AVX2");
        }
    }
}

// A frame of one colour shows that colour in every window pixel, in the window's channel
// order with alpha opaque (or clear where the window has none), whichever loop runs.
TEST(FrameScaler, OneColourStaysThatColourInTheWindowsOrder) {
    engine::Image frame(50, 40);
    frame.fill({200, 120, 30, 255});
    for (bool vectors : {true, false}) {
        EXPECT_EQ(scaled(frame, 33, 27, {0, 0, 33, 27}, kArgb, vectors), std::vector<uint32_t>(33 * 27, 0xffc8781eu));
        EXPECT_EQ(scaled(frame, 33, 27, {0, 0, 33, 27}, kBgrx, vectors), std::vector<uint32_t>(33 * 27, 0x1e78c800u));
    }
}
