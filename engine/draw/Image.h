// Image: a width x height grid of premultiplied RGBA8 pixels, row 0 at the top
// (the order PNG files and window surfaces use). A movable value that owns its pixels.
// It also keeps the sample hull of its pixels, worked out when first asked for after the
// pixels may have changed: every non-const access counts as a change, so write through a
// pointer from data() or row() only until the image is next drawn from. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/base/Color.h"
#include "engine/draw/SampleHull.h"

namespace engine {

class Image {
public:
    Image() = default;
    // A transparent image of the given size (sizes below 1 give an empty image).
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // The pixel at (x, y), x right, y down from the top row; premultiplied.
    Color4B pixel(int x, int y) const;
    // Sets one premultiplied pixel.
    void setPixel(int x, int y, Color4B premultiplied);
    // The region outside which bilinear samples of the current pixels are clear.
    const SampleHull& sampleHull() const;
    // Fills every pixel with one premultiplied colour.
    void fill(Color4B premultiplied);

    // Raw access: width*height pixels, 4 bytes each in R, G, B, A order, row by row.
    uint8_t* data() {
        hullKnown_ = false;
        return pixels_.data();
    }
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* row(int y) {
        hullKnown_ = false;
        return pixels_.data() + static_cast<size_t>(y) * width_ * 4;
    }
    const uint8_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }

private:
    // Zeroed bytes from calloc: a large block comes straight from the system's zero pages,
    // so a new clear canvas costs nothing until it is drawn on. Copies copy the bytes.
    class Bytes {
    public:
        Bytes() = default;
        explicit Bytes(size_t size);
        Bytes(const Bytes& other);
        Bytes(Bytes&& other) noexcept : data_(other.data_), size_(other.size_) { other.data_ = nullptr, other.size_ = 0; }
        Bytes& operator=(Bytes other) noexcept {
            std::swap(data_, other.data_);
            std::swap(size_, other.size_);
            return *this;
        }
        ~Bytes() { std::free(data_); }
        uint8_t* data() { return data_; }
        const uint8_t* data() const { return data_; }

    private:
        uint8_t* data_ = nullptr;
        size_t size_ = 0;
    };

    int width_ = 0, height_ = 0;
    Bytes pixels_;
    mutable SampleHull hull_;
    mutable bool hullKnown_ = false;
};

// Premultiplies a straight-alpha colour.
Color4B premultiply(Color4B straight);

}  // namespace engine
