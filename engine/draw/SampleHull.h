// SampleHull: a convex region of an image's texel space (origin top left, y down, texel
// centres at half-integers) outside which every bilinear sample of the image is fully clear,
// kept as a few half-planes. Rotated strands and sprites are mostly clear at their sides, so
// the renderer narrows each row to this region instead of sampling clear texels.
// A plain value, worked out from the pixels (Image keeps one for its current pixels).
#pragma once
#include <cstdint>

namespace engine {

struct SampleHull {
    static constexpr int kMaxEdges = 16;
    // Images with more texels than this are not scanned: the hull is then the whole plane.
    static constexpr int64_t kMaxTexels = int64_t(1) << 18;

    // Inside: nx * u + ny * v <= h, with (nx, ny) a unit vector.
    struct Edge {
        double nx, ny, h;
    };
    Edge edges[kMaxEdges];
    int count = 0;       // half-planes in use; none with `clear` false means no bound at all
    bool clear = false;  // every texel is clear: every sample is

    // The hull of width x height premultiplied RGBA8 pixels, rows packed `stride` bytes apart.
    static SampleHull of(const uint8_t* pixels, int width, int height, int stride);
};

}  // namespace engine
