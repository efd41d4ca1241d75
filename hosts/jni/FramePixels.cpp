#include "hosts/jni/FramePixels.h"

#include <algorithm>
#include <cstddef>

namespace jnihost {

void copyAsArgb(const engine::Image& image, uint32_t* argb) {
    const size_t count = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    const uint8_t* p = image.data();
    for (size_t i = 0; i < count; ++i, p += 4) {
        const uint32_t a = p[3];
        uint32_t r = p[0], g = p[1], b = p[2];
        // A frame is opaque almost everywhere; only see-through pixels need dividing.
        if (a == 0) {
            r = g = b = 0;
        } else if (a != 255) {
            // min(): a channel above its alpha is not premultiplied colour; keep it in range.
            r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
            g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
            b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
        }
        argb[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace jnihost
