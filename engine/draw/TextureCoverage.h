// TextureCoverage: what a picture's pixels cover, for the renderer's shortcuts: whether
// it is opaque, a few large opaque rectangles, the rectangle holding everything not clear,
// and a summed table of 8 x 8 tiles that hold anything. Worked out from an image by a pure
// function, so a worker thread can do it while the picture loads.
// A plain value type.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/draw/PixelRect.h"

namespace engine {

struct TextureCoverage {
    static constexpr size_t kInteriors = 3;
    static constexpr int kTile = 8;

    bool opaque = false;
    // Rectangles of pixels with alpha 255 (image rows, without shared pixels, the largest
    // first; empty ones for none).
    std::array<PixelRect, kInteriors> interiors{};
    // The smallest rectangle holding every texel that is not all zeros.
    PixelRect visible;
    // tiles[j * (w / kTile + 1) + i]: tiles holding anything above tile row j, left of tile column i.
    std::vector<int32_t> tiles;

    // Everything, worked out from the pixels.
    static TextureCoverage of(const Image& image);
    // True when every pixel's alpha byte is 255 (false for an empty image).
    static bool allOpaque(const Image& image);
    static std::array<PixelRect, kInteriors> interiorsOf(const Image& image, bool opaque);
    static PixelRect visibleAreaOf(const Image& image, bool opaque);
    static std::vector<int32_t> tilesOf(const Image& image);
    // True when no tile of `tiles` (made by tilesOf for a w x h image) meeting `texels` holds anything.
    static bool tilesClearIn(const std::vector<int32_t>& tiles, int w, int h, const PixelRect& texels);
};

}  // namespace engine
