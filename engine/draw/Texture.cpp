#include "engine/draw/Texture.h"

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

}  // namespace engine
