// FramePixels: the frame as a Java host reads it — one int per pixel, 0xAARRGGBB with
// straight (not premultiplied) colour, top row first, the layout java.awt.image and
// android.graphics.Bitmap take as they are.
// Lifetime: a free function over caller-owned memory.
#pragma once
#include <cstdint>

#include "engine/draw/Image.h"

namespace jnihost {

// Writes image.width() * image.height() pixels of `image` into `argb`.
void copyAsArgb(const engine::Image& image, uint32_t* argb);

}  // namespace jnihost
