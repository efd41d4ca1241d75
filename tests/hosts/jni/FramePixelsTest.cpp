#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/jni/FramePixels.h"

namespace {

TEST(FramePixels, PremultipliedRgbaBecomesStraightArgbInRowOrder) {
    struct Case { engine::Color4B premultiplied; uint32_t argb; };
    const Case cases[] = {
        {{255, 0, 0, 255}, 0xFFFF0000u},   // opaque colours pass through
        {{12, 200, 34, 255}, 0xFF0CC822u},
        {{0, 0, 0, 0}, 0x00000000u},       // fully transparent
        {{64, 32, 0, 128}, 0x80804000u},   // half see-through: divided back out
        {{1, 1, 1, 2}, 0x02808080u},
        {{200, 0, 0, 100}, 0x64FF0000u},   // a channel above its alpha stays in range
    };
    const int n = static_cast<int>(std::size(cases));
    engine::Image image(n, 2);
    for (int x = 0; x < n; ++x) image.setPixel(x, 0, cases[x].premultiplied);
    image.setPixel(0, 1, {0, 0, 255, 255});  // the second row follows the first
    std::vector<uint32_t> argb(static_cast<size_t>(n) * 2, 0xDEADBEEFu);
    jnihost::copyAsArgb(image, argb.data());
    for (int x = 0; x < n; ++x) EXPECT_EQ(argb[static_cast<size_t>(x)], cases[x].argb) << "case " << x;
    EXPECT_EQ(argb[static_cast<size_t>(n)], 0xFF0000FFu);
    EXPECT_EQ(argb[static_cast<size_t>(n) + 1], 0x00000000u);
}

TEST(FramePixels, AnOpaqueFrameOnlySwapsRedAndBlue) {
    // No see-through pixel at all: the conversion takes its single pass.
    engine::Image image(3, 1);
    image.setPixel(0, 0, {255, 0, 0, 255});
    image.setPixel(1, 0, {1, 2, 3, 255});
    image.setPixel(2, 0, {250, 128, 7, 255});
    uint32_t argb[3] = {};
    jnihost::copyAsArgb(image, argb);
    EXPECT_EQ(argb[0], 0xFFFF0000u);
    EXPECT_EQ(argb[1], 0xFF010203u);
    EXPECT_EQ(argb[2], 0xFFFA8007u);
}

}  // namespace
