#include "hosts/jni/FramePixels.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace jnihost {

// Pixels are read as one 32-bit word: R | G << 8 | B << 16 | A << 24.
static_assert(std::endian::native == std::endian::little, "the pixel swizzle assumes a little-endian machine");

void copyAsArgb(const engine::Image& image, uint32_t* argb) {
    const size_t count = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    const uint8_t* rgba = image.data();
    // A frame is opaque almost everywhere, so the first pass only swaps red and blue
    // (which the compiler turns into vector shuffles) and notes whether any pixel is
    // see-through; only those need their colour divided back out.
    uint32_t allAlpha = 0xFF;
    for (size_t i = 0; i < count; ++i) {
        uint32_t v;
        std::memcpy(&v, rgba + 4 * i, 4);
        allAlpha &= v >> 24;
        argb[i] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
    }
    if (allAlpha == 0xFF) return;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t a = argb[i] >> 24;
        if (a == 255) continue;
        if (a == 0) {
            argb[i] = 0;
            continue;
        }
        // min(): a channel above its alpha is not premultiplied colour; keep it in range.
        const uint8_t* p = rgba + 4 * i;
        const uint32_t r = std::min<uint32_t>(255, (p[0] * 255u + a / 2) / a);
        const uint32_t g = std::min<uint32_t>(255, (p[1] * 255u + a / 2) / a);
        const uint32_t b = std::min<uint32_t>(255, (p[2] * 255u + a / 2) / a);
        argb[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace jnihost
