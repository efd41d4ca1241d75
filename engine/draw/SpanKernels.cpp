/*
 * Chooses the drawing routine for a paint and does the solid-colour fills. The two selectors run
 * once per draw call: unless the paint asks for the plain loops, they hand it to a vector set the
 * build includes, otherwise pick takes the plain template instance matching the paint. The fills
 * need no selector and write straight into target rows.
 */
#include "engine/draw/SpanKernels.h"

#include <algorithm>
#include <cstring>

#include "engine/draw/Image.h"
#include "engine/draw/PixelOps.h"
#include "engine/draw/SpanVectors.h"

namespace engine {
namespace {

using namespace pixel;

// Read at each selection, so a change affects later picks but not a QuadFn already handed out.
bool avx2Allowed = true;

template <Kind K, bool T>
struct PlainQuad {
    static QuadFn fn(const SpanPaint&) { return &quadRows<&sampledRowPlain<K, T>>; }
};
template <Kind K, bool T>
struct PlainTexelRow {
    static TexelRowFn fn(const SpanPaint&) { return &texelRun<K, T>; }
};

}  // namespace

void allowAvx2(bool allowed) { avx2Allowed = allowed; }

bool avx2InUse() {
#if defined(TRESSALY_AVX2)
    // The CPU is asked once, while the switch is read on every call so that allowAvx2 still works
    // afterwards.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return avx2Allowed && hasAvx2;
#else
    return false;
#endif
}

SpanPaint makeSpanPaint(uint8_t r, uint8_t g, uint8_t b, uint8_t a, BlendFunc blend) {
    SpanPaint p;
    // Texels are premultiplied, so opacity must scale colour as well as alpha: r = 200 with a =
    // 128 gives 100.
    p.tint[0] = static_cast<uint8_t>(mul255(r, a));
    p.tint[1] = static_cast<uint8_t>(mul255(g, a));
    p.tint[2] = static_cast<uint8_t>(mul255(b, a));
    p.tint[3] = a;
    // The AND stays 255 only if all four are 255, since any smaller value lacks a bit.
    p.tinted = (r & g & b & a) != 255;
    p.blend = blend;
    return p;
}

QuadFn sampledQuadFor(const SpanPaint& paint) {
    if (!paint.plain) {
#if defined(TRESSALY_AVX2)
        static const bool hasAvx2 = __builtin_cpu_supports("avx2");
        if (avx2Allowed && hasAvx2) return avx2QuadFor(paint);
#endif
#if defined(TRESSALY_SSE2)
        return sse2QuadFor(paint);
#elif defined(TRESSALY_NEON)
        return neonQuadFor(paint);
#endif
    }
    return pick<PlainQuad>(paint);
}

TexelRowFn texelRowFor(const SpanPaint& paint) {
#if defined(TRESSALY_SSE2)
    if (!paint.plain) return sse2TexelRowFor(paint);
#elif defined(TRESSALY_NEON)
    if (!paint.plain) return neonTexelRowFor(paint);
#endif
    return pick<PlainTexelRow>(paint);
}

void fillSpan(uint8_t* dst, int n, uint32_t color, BlendFunc f) {
    if (n <= 0) return;
    switch (kindOf(f)) {
        case Kind::Normal:
            // An opaque source replaces the target under Normal, so the old pixels need not be
            // read.
            if (alphaOf(color) == 255) {
                for (int i = 0; i < n; ++i) store(dst + i * 4, color);
                return;
            }
#if defined(TRESSALY_SSE2)
            return fillNormalSse2(dst, n, color);
#elif defined(TRESSALY_NEON)
            return fillNormalNeon(dst, n, color);
#endif
            return fillRun<Kind::Normal>(dst, n, color, f);
        case Kind::Additive: return fillRun<Kind::Additive>(dst, n, color, f);
        case Kind::EraseAlpha: return fillRun<Kind::EraseAlpha>(dst, n, color, f);
        case Kind::EraseColor: return fillRun<Kind::EraseColor>(dst, n, color, f);
        case Kind::Generic: return fillRun<Kind::Generic>(dst, n, color, f);
    }
}

void fillRows(Image& target, int y0, int y1, uint32_t color) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, target.height());
    // Without this, a negative row count would become a huge size_t below.
    if (y1 <= y0) return;
    // Rows are contiguous, so the run is one long fill.
    uint8_t* p = target.row(y0);
    const size_t n = static_cast<size_t>(y1 - y0) * target.width();
    for (size_t i = 0; i < n; ++i) std::memcpy(p + i * 4, &color, 4);
}

// Must run before anything is drawn into these rows, or the clear would overwrite it. Dropping
// each flag makes a repeated flush harmless; rows outside the range stay pending.
void PendingClear::flush(Image& target, int y0, int y1) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, target.height());
    for (int y = y0; y < y1; ++y)
        if (rows[y]) {
            rows[y] = 0;
            fillRows(target, y, y + 1, color);
        }
}

// sampledQuadNeon relies on this to blend clear pixels past a span's end, so a wrong true would
// change pixels outside the quad. Zero source alpha or colour makes both OneMinus factors 1.
bool blendKeepsTargetUnderClear(BlendFunc f) {
    // With a zero source only the target term is left: d * factor(dst).
    return f.dst == BlendFactor::One || f.dst == BlendFactor::OneMinusSrcAlpha ||
           f.dst == BlendFactor::OneMinusSrcColor;
}

}  // namespace engine
