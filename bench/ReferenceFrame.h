// ReferenceFrame: the frame every render benchmark draws, so their numbers compare: a
// 768 x 1024 opaque background, 228 tinted hair strands (24 x 220, anchored at (0.5, 0.05),
// turned -160..175 degrees, vertical scale 0.6..1.1, rooted in the box x 211..554,
// y 376..815) and 20 opaque 100 x 100 interface sprites. The layout comes from a fixed seed.
// A value that owns its pictures; items refer to them by index.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Color.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"

namespace bench {

// One picture drawn whole: its local quad is (0, 0)..(width, height), placed by `transform`.
struct FrameItem {
    int image = 0;           // index into ReferenceFrame::images
    engine::Affine transform;
    engine::Color4B color;   // straight tint and opacity
    bool opaque = false;     // every texel has alpha 255
};

struct ReferenceFrame {
    static constexpr int kWidth = 768, kHeight = 1024;
    static constexpr int kStrands = 228, kInterfaceSprites = 20;

    std::vector<engine::Image> images;
    std::vector<FrameItem> items;  // in drawing order: background, strands, interface

    // Builds the pictures and the layout; the same seed gives the same frame.
    static ReferenceFrame make(uint32_t seed = 0x7e55a1u);
};

// Draws every item of the frame with our renderer, normal blending.
void drawReferenceFrame(const ReferenceFrame& frame, engine::Renderer& renderer);

}  // namespace bench
