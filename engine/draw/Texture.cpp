#include "engine/draw/Texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

// True when every pixel's alpha byte is 255.
static bool allOpaque(const Image& image) {
    if (image.empty()) return false;
    const uint8_t* p = image.data();
    const size_t n = static_cast<size_t>(image.width()) * image.height();
    uint8_t acc = 255;
    for (size_t i = 0; i < n; ++i) acc &= p[i * 4 + 3];
    return acc == 255;
}

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {
    opaque_ = allOpaque(image_);
}

void Texture::setImage(Image image) {
    image_ = std::move(image);
    opaque_ = allOpaque(image_);
}

void Texture::copyArea(const Image& from, int x0, int y0, int x1, int y1, bool opaque) {
    if (from.width() != image_.width() || from.height() != image_.height()) return;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, image_.width()), y1 = std::min(y1, image_.height());
    if (x1 > x0)
        for (int y = y0; y < y1; ++y)
            std::memcpy(image_.row(y) + x0 * 4, from.row(y) + x0 * 4, static_cast<size_t>(x1 - x0) * 4);
    opaque_ = opaque;
}

}  // namespace engine
