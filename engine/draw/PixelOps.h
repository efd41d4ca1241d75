// PixelOps: the pixel arithmetic every renderer loop shares, and the plain (scalar) loops
// that are the reference for the vector ones. Header only, internal to engine/draw; pixels
// are premultiplied RGBA8 packed with R in the low byte. Nothing here holds state.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/draw/BlendFunc.h"
#include "engine/draw/Image.h"
#include "engine/draw/SpanKernels.h"
#include "engine/draw/TexelMap.h"

namespace engine::pixel {

// ---- Pixel arithmetic on one packed pixel (R in the low byte), two channels per multiply.

inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline uint32_t alphaOf(uint32_t p) { return p >> 24; }

// a + (b - a) * w / 256 per channel, w in 0..256; exact when w is 0 or 256.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & 0xFF00FF) * iw + (b & 0xFF00FF) * w + 0x800080) >> 8) & 0xFF00FF;
    const uint32_t ga = (((a >> 8) & 0xFF00FF) * iw + ((b >> 8) & 0xFF00FF) * w + 0x800080) & 0xFF00FF00;
    return rb | ga;
}

// Every channel times f / 255, rounded (exact for all byte values).
inline uint32_t scale(uint32_t p, uint32_t f) {
    uint32_t rb = (p & 0xFF00FF) * f + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t ga = ((p >> 8) & 0xFF00FF) * f + 0x800080;
    ga = (ga + ((ga >> 8) & 0xFF00FF)) & 0xFF00FF00;
    return rb | ga;
}

// x * f / 255 for one channel, rounded.
inline uint32_t mul255(uint32_t x, uint32_t f) {
    const uint32_t t = x * f + 128;
    return (t + (t >> 8)) >> 8;
}

// Channel by channel product a * b / 255.
inline uint32_t multiply(uint32_t a, uint32_t b) {
    uint32_t r = 0;
    for (int s = 0; s < 32; s += 8) r |= mul255((a >> s) & 255, (b >> s) & 255) << s;
    return r;
}

// Channel by channel a + b, clamped at 255.
inline uint32_t addSaturate(uint32_t a, uint32_t b) {
    uint32_t rb = (a & 0xFF00FF) + (b & 0xFF00FF);
    rb |= 0x1000100 - ((rb >> 8) & 0x10001);
    uint32_t ga = ((a >> 8) & 0xFF00FF) + ((b >> 8) & 0xFF00FF);
    ga |= 0x1000100 - ((ga >> 8) & 0x10001);
    return (rb & 0xFF00FF) | ((ga & 0xFF00FF) << 8);
}

// ---- Blends

enum class Kind { Normal, Additive, EraseAlpha, EraseColor, Generic };

inline Kind kindOf(BlendFunc b) {
    if (b == BlendFunc::normal()) return Kind::Normal;
    if (b == BlendFunc::additive()) return Kind::Additive;
    if (b == BlendFunc::eraseAlpha()) return Kind::EraseAlpha;
    if (b == BlendFunc::eraseColor()) return Kind::EraseColor;
    return Kind::Generic;
}

// The per-channel factor of one blend factor for source s over target d.
inline uint32_t factorOf(BlendFactor f, uint32_t s, uint32_t d) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 0xFFFFFFFFu;
        case BlendFactor::SrcAlpha: return alphaOf(s) * 0x01010101u;
        case BlendFactor::OneMinusSrcAlpha: return (255 - alphaOf(s)) * 0x01010101u;
        case BlendFactor::OneMinusSrcColor: return ~s;
        case BlendFactor::DstColor: return d;
    }
    return 0;
}

template <Kind K>
inline uint32_t blend(uint32_t s, uint32_t d, BlendFunc f) {
    if constexpr (K == Kind::Normal) {
        const uint32_t a = alphaOf(s);
        if (a == 255) return s;
        if (s == 0) return d;
        return addSaturate(s, scale(d, 255 - a));
    } else if constexpr (K == Kind::Additive) {
        if (s == 0) return d;
        return addSaturate(scale(s, alphaOf(s)), d);
    } else if constexpr (K == Kind::EraseAlpha) {
        return scale(d, 255 - alphaOf(s));
    } else if constexpr (K == Kind::EraseColor) {
        return multiply(d, ~s);
    } else {
        return addSaturate(multiply(s, factorOf(f.src, s, d)), multiply(d, factorOf(f.dst, s, d)));
    }
}

inline uint32_t tintPixel(uint32_t s, const SpanPaint& p) {
    return mul255(s & 255, p.tint[0]) | mul255((s >> 8) & 255, p.tint[1]) << 8 |
           mul255((s >> 16) & 255, p.tint[2]) << 16 | mul255(s >> 24, p.tint[3]) << 24;
}

// ---- Fetches

// Bilinear sample at 16.16 (u, v) with every tap inside the source; texel centres sit at
// half-integers.
inline uint32_t sample(const SpanSource& src, int32_t u, int32_t v) {
    const int32_t uu = u - 0x8000, vv = v - 0x8000;
    const uint32_t fx = (uu >> 8) & 255, fy = (vv >> 8) & 255;
    const uint8_t* r0 = src.pixels + static_cast<ptrdiff_t>(vv >> 16) * src.stride + (uu >> 16) * 4;
    const uint8_t* r1 = r0 + src.stride;
    // Down first, then across: the vector loops do the same, so both round alike.
    return lerp(lerp(load(r0), load(r1), fy), lerp(load(r0 + 4), load(r1 + 4), fy), fx);
}

// How much of a pixel whose left tap is texel i (weight f towards i + 1) the quad covers
// along one axis, 0..256: the texels [lo, hi) fade out over the half texel beyond each edge.
inline uint32_t edgeCover(int i, uint32_t f, int lo, int hi) {
    if (i < lo - 1 || i >= hi) return 0;
    if (i == lo - 1) return f;
    if (i == hi - 1) return 256 - f;
    return 256;
}

// Every channel times c / 256, c in 0..256, rounded.
inline uint32_t scale256(uint32_t p, uint32_t c) {
    const uint32_t rb = (((p & 0xFF00FF) * c + 0x800080) >> 8) & 0xFF00FF;
    const uint32_t ga = (((p >> 8) & 0xFF00FF) * c + 0x800080) & 0xFF00FF00;
    return rb | ga;
}

// Sample near or past the source's edge: taps clamped to the edge texels, times the edge
// cover. This equals bilinear sampling with transparent texels around the source.
inline uint32_t sampleRim(const SpanSource& src, int32_t u, int32_t v) {
    const int32_t uu = u - 0x8000, vv = v - 0x8000;
    const int x = uu >> 16, y = vv >> 16;
    const uint32_t fx = (uu >> 8) & 255, fy = (vv >> 8) & 255;
    const uint32_t cover = (edgeCover(x, fx, src.tx0, src.tx1) * edgeCover(y, fy, src.ty0, src.ty1)) >> 8;
    const int cx0 = std::clamp(x, src.tx0, src.tx1 - 1), cx1 = std::clamp(x + 1, src.tx0, src.tx1 - 1);
    const int cy0 = std::clamp(y, src.ty0, src.ty1 - 1), cy1 = std::clamp(y + 1, src.ty0, src.ty1 - 1);
    const uint8_t* r0 = src.pixels + static_cast<ptrdiff_t>(cy0) * src.stride;
    const uint8_t* r1 = src.pixels + static_cast<ptrdiff_t>(cy1) * src.stride;
    const uint32_t p = lerp(lerp(load(r0 + cx0 * 4), load(r1 + cx0 * 4), fy),
                            lerp(load(r0 + cx1 * 4), load(r1 + cx1 * 4), fy), fx);
    return scale256(p, cover);
}

template <Kind K, bool Tint, bool Checked>
void sampledRun(uint8_t* dst, int n, int32_t u, int32_t v, int32_t du, int32_t dv,
                const SpanSource& src, const SpanPaint& paint) {
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        uint32_t s = Checked ? sampleRim(src, u, v) : sample(src, u, v);
        if constexpr (Tint) s = tintPixel(s, paint);
        store(dst + i * 4, blend<K>(s, load(dst + i * 4), paint.blend));
    }
}

template <Kind K, bool Tint>
void texelRun(uint8_t* dst, const uint8_t* texels, int n, const SpanPaint& paint) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = load(texels + i * 4);
        if constexpr (Tint) s = tintPixel(s, paint);
        store(dst + i * 4, blend<K>(s, load(dst + i * 4), paint.blend));
    }
}

template <Kind K>
void fillRun(uint8_t* dst, int n, uint32_t color, BlendFunc f) {
    for (int i = 0; i < n; ++i) store(dst + i * 4, blend<K>(color, load(dst + i * 4), f));
}

template <Kind K, bool Tint>
void sampledRowPlain(uint8_t* dst, int n, int i0, int i1, int32_t u, int32_t v, int32_t du, int32_t dv,
                     const SpanSource& src, const SpanPaint& paint) {
    sampledRun<K, Tint, true>(dst, i0, u, v, du, dv, src, paint);
    sampledRun<K, Tint, false>(dst + i0 * 4, i1 - i0, u + i0 * du, v + i0 * dv, du, dv, src, paint);
    sampledRun<K, Tint, true>(dst + i1 * 4, n - i1, u + i1 * du, v + i1 * dv, du, dv, src, paint);
}

// Rows whose spans are worked out together.
constexpr int kRowBatch = 8;

// The trim the vector loops give a quad's rows: the source's clear ends are skipped where a
// clear source leaves the target as it is (never for a quad that samples its own target).
inline RowTrim rowTrimFor(const TexelMap& map, const Image& target, int x0, int x1, const SpanSource& src,
                          const SpanPaint& paint) {
    if (paint.plain || !src.image || src.image == &target || !blendKeepsTargetUnderClear(paint.blend)) return {};
    return RowTrim(map, src.image->sampleHull(), x0, x1);
}

// Walks the covered rows of a quad and draws each with Row.
template <auto Row>
void quadRows(const TexelMap& map, Image& target, int y0, int y1, int x0, int x1, const SpanSource& src,
              const SpanPaint& paint) {
    const RowTrim trim = rowTrimFor(map, target, x0, x1, src, paint);
    RowSpan spans[kRowBatch];
    for (int y = y0; y < y1; ++y) {
        // The plain reference works each row out on its own, so tests compare both ways.
        if (paint.plain) {
            spans[(y - y0) % kRowBatch] = map.rowSpan(y, x0, x1);
        } else if ((y - y0) % kRowBatch == 0) {
            map.rowSpans(y, std::min(kRowBatch, y1 - y), x0, x1, spans, trim.cuts() ? &trim : nullptr);
        }
        const RowSpan& s = spans[(y - y0) % kRowBatch];
        if (!s.empty())
            Row(target.row(y) + s.x0 * 4, s.x1 - s.x0, s.i0, s.i1, s.u, s.v, map.du(), map.dv(), src, paint);
    }
}

// Picks Row<Kind, Tint>::fn for the paint's blend kind and tint.
template <template <Kind, bool> class Row>
auto pick(const SpanPaint& p) {
    const auto forKind = [&]<bool T>() {
        switch (kindOf(p.blend)) {
            case Kind::Normal: return Row<Kind::Normal, T>::fn(p);
            case Kind::Additive: return Row<Kind::Additive, T>::fn(p);
            case Kind::EraseAlpha: return Row<Kind::EraseAlpha, T>::fn(p);
            case Kind::EraseColor: return Row<Kind::EraseColor, T>::fn(p);
            case Kind::Generic: break;
        }
        return Row<Kind::Generic, T>::fn(p);
    };
    return p.tinted ? forKind.template operator()<true>() : forKind.template operator()<false>();
}

}  // namespace engine::pixel
