// SpanKernels: the renderer's inner loops. They fetch source pixels (bilinear taps stepped in
// 16.16 fixed point, or one texel per pixel), tint them and blend them into target rows, and
// come in plain, SSE2 and AVX2 versions that give identical pixels; the fastest the CPU runs
// is picked once per draw call. Every pointer is borrowed for the call; the only state is
// the switch that lets tests turn AVX2 off. Pixels are premultiplied RGBA8, R first in memory.
#pragma once
#include <cstdint>

#include "engine/draw/BlendFunc.h"

namespace engine {

class Image;

// The image a run samples from, and which of its texels exist (taps outside read as 0).
struct SpanSource {
    const uint8_t* pixels = nullptr;
    int stride = 0;  // bytes per row
    int tx0 = 0, ty0 = 0, tx1 = 0, ty1 = 0;
    // The image itself, whose sample hull lets rows skip their clear ends; null for none.
    const Image* image = nullptr;
};

// What happens to each fetched pixel before and while it lands.
struct SpanPaint {
    // Per-channel multipliers 0..255 for R, G, B, A: the tint times the opacity, and the opacity.
    uint8_t tint[4] = {255, 255, 255, 255};
    bool tinted = false;  // false when every multiplier is 255
    bool plain = false;   // true to skip the vector loops (the reference for tests)
    BlendFunc blend;
};

// Builds the paint for a straight tint-and-opacity colour and a blend function.
SpanPaint makeSpanPaint(uint8_t r, uint8_t g, uint8_t b, uint8_t a, BlendFunc blend);

class TexelMap;

// Draws every covered row of a quad within rows [y0, y1) and columns [x0, x1) of the target,
// sampled bilinearly through the map. Taps outside the source read as transparent.
using QuadFn = void (*)(const TexelMap& map, Image& target, int y0, int y1, int x0, int x1,
                        const SpanSource& src, const SpanPaint& paint);
// Draws n pixels taken one to one from a run of n texels.
using TexelRowFn = void (*)(uint8_t* dst, const uint8_t* texels, int n, const SpanPaint& paint);

// Turns the AVX2 loops off or back on (on by default where the CPU has AVX2), so tests can
// hold the SSE2 loops against the plain ones on any machine. Main thread only.
void allowAvx2(bool allowed);
// True when the AVX2 loops run: the CPU has them and tests have not turned them off.
bool avx2InUse();

// The routines for a paint, picked once per draw call.
QuadFn sampledQuadFor(const SpanPaint& paint);
TexelRowFn texelRowFor(const SpanPaint& paint);

// Draws the covered rows of a quad the map calls axis aligned (no rotation or shear), as the
// sampled quad routines would, working its taps out per column and per row. Only for blends
// under which a clear source leaves the target alone; `opaque` says every texel is opaque.
// A clear not yet written: one flag per target row still to clear, and the colour.
struct PendingClear {
    uint8_t* rows = nullptr;
    uint32_t color = 0;  // premultiplied, R in the low byte
    // Writes the clear into the rows of [y0, y1) still waiting for it.
    void flush(Image& target, int y0, int y1);
};

// With `pending`, rows the quad replaces whole (opaque texels across the whole target) drop
// their pending clear and every other row it draws into is cleared first.
void axisQuad(const TexelMap& map, Image& target, int y0, int y1, int x0, int x1, const SpanSource& src,
              const SpanPaint& paint, bool opaque, PendingClear* pending = nullptr);

// Sets every pixel of the target's rows [y0, y1) to one premultiplied colour.
void fillRows(Image& target, int y0, int y1, uint32_t color);

// Blends one premultiplied colour (R in the low byte) over n pixels.
void fillSpan(uint8_t* dst, int n, uint32_t color, BlendFunc blend);
// True when a fully transparent source leaves the target unchanged under this blend.
bool blendKeepsTargetUnderClear(BlendFunc blend);

}  // namespace engine
