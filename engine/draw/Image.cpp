/*
 * Allocates, reads and writes the pixel grid and caches the hull worked out from it. A refused
 * size or a failed allocation leaves a 0 x 0 image, and the bounds checks in the pixel accessors
 * and fill then make those calls do nothing. Writing drops the cached hull, and sampleHull builds
 * it again on the next request.
 */
#include "engine/draw/Image.h"

#include <cstring>
#include <new>

#include "engine/base/Log.h"

namespace engine {

// Far beyond any texture or canvas the game makes; keeps width * height * 4 well inside size_t
// and the renderer's 16.16 texel coordinates inside 32 bits.
static constexpr int kMaxSide = 16384;

Image::Image(int width, int height) {
    if (width < 1 || height < 1) return;
    if (width > kMaxSide || height > kMaxSide) {
        logf(LogLevel::Warning, "draw", "image: refused a %d x %d image (sides are limited to %d)", width, height, kMaxSide);
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = Bytes(static_cast<size_t>(width) * height * 4);
    if (!pixels_.data()) {
        logf(LogLevel::Warning, "draw", "image: no memory for a %d x %d image", width, height);
        width_ = height_ = 0;
    }
}

Image::Bytes::Bytes(size_t size) : data_(static_cast<uint8_t*>(std::calloc(size, 1))), size_(data_ ? size : 0) {}

// Asks for at least one byte because malloc(0) may return null, which here has to mean failure. A
// failed copy throws, while the sizing constructor leaves null for Image to test.
Image::Bytes::Bytes(const Bytes& other) : data_(static_cast<uint8_t*>(std::malloc(other.size_ ? other.size_ : 1))) {
    if (!data_) throw std::bad_alloc();
    size_ = other.size_;
    if (size_) std::memcpy(data_, other.data_, size_);
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The non-const row() also marks the hull stale, so no reset is needed here.
    uint8_t* p = row(y) + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

const SampleHull& Image::sampleHull() const {
    if (!hullKnown_) {
        hull_ = SampleHull::of(pixels_.data(), width_, height_, width_ * 4);
        hullKnown_ = true;
    }
    return hull_;
}

void Image::fill(Color4B c) {
    if (empty()) return;
    hullKnown_ = false;
    const uint8_t px[4] = {c.r, c.g, c.b, c.a};
    uint8_t* p = pixels_.data();
    const size_t n = static_cast<size_t>(width_) * height_;
    for (size_t i = 0; i < n; ++i) std::memcpy(p + i * 4, px, 4);
}

Color4B premultiply(Color4B s) {
    // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain division
    // gives 100.
    auto mul = [a = s.a](uint8_t c) { return static_cast<uint8_t>((c * a + 127) / 255); };
    return {mul(s.r), mul(s.g), mul(s.b), s.a};
}

}  // namespace engine
