#include "engine/draw/SpanKernels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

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

Kind kindOf(BlendFunc b) {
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

// Bilinear sample at 16.16 (u, v); texel centres sit at half-integers.
template <bool Checked>
inline uint32_t sample(const SpanSource& src, int32_t u, int32_t v) {
    const int32_t uu = u - 0x8000, vv = v - 0x8000;
    const int x = uu >> 16, y = vv >> 16;
    const uint32_t fx = (uu >> 8) & 255, fy = (vv >> 8) & 255;
    uint32_t p00, p01, p10, p11;
    if constexpr (Checked) {
        // Branch-free: every tap is read from a position clamped into the source and then
        // masked away when it lies outside (edges mix in and out unpredictably).
        const auto inside = [](int i, int lo, int hi) { return uint32_t(i - lo) < uint32_t(hi - lo); };
        const uint32_t mx0 = 0u - inside(x, src.tx0, src.tx1), mx1 = 0u - inside(x + 1, src.tx0, src.tx1);
        const uint32_t my0 = 0u - inside(y, src.ty0, src.ty1), my1 = 0u - inside(y + 1, src.ty0, src.ty1);
        const int cx0 = std::clamp(x, src.tx0, src.tx1 - 1), cx1 = std::clamp(x + 1, src.tx0, src.tx1 - 1);
        const int cy0 = std::clamp(y, src.ty0, src.ty1 - 1), cy1 = std::clamp(y + 1, src.ty0, src.ty1 - 1);
        const uint8_t* r0 = src.pixels + static_cast<ptrdiff_t>(cy0) * src.stride;
        const uint8_t* r1 = src.pixels + static_cast<ptrdiff_t>(cy1) * src.stride;
        p00 = load(r0 + cx0 * 4) & (mx0 & my0);
        p01 = load(r0 + cx1 * 4) & (mx1 & my0);
        p10 = load(r1 + cx0 * 4) & (mx0 & my1);
        p11 = load(r1 + cx1 * 4) & (mx1 & my1);
    } else {
        const uint8_t* r0 = src.pixels + static_cast<ptrdiff_t>(y) * src.stride + x * 4;
        const uint8_t* r1 = r0 + src.stride;
        p00 = load(r0);
        p01 = load(r0 + 4);
        p10 = load(r1);
        p11 = load(r1 + 4);
    }
    // Down first, then across: the vector loops do the same, so both round alike.
    return lerp(lerp(p00, p10, fy), lerp(p01, p11, fy), fx);
}

template <Kind K, bool Tint, bool Checked>
void sampledRun(uint8_t* dst, int n, int32_t u, int32_t v, int32_t du, int32_t dv,
                const SpanSource& src, const SpanPaint& paint) {
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        uint32_t s = sample<Checked>(src, u, v);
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

#if defined(__SSE2__)
// ---- SSE2 (baseline on x86-64): four pixels per step, 16-bit lanes, the same integer
// formulas as the plain loops above so both give identical pixels.

inline __m128i loadu(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void storeu(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// x * f / 255 per 16-bit lane (both at most 255), rounded exactly like mul255.
inline __m128i mulDiv255(__m128i x, __m128i f) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// a + (b - a) * w / 256 per 16-bit lane, rounded like lerp. The sum a*256 + (b-a)*w + 128
// always lies in 0..65408, so computing it modulo 2^16 is exact and needs one multiply.
inline __m128i lerp16(__m128i a, __m128i b, __m128i w) {
    const __m128i t = _mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), w));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_set1_epi16(128)), 8);
}

// Per-channel tint of four packed pixels.
inline __m128i tint4(__m128i s, __m128i tint) {
    const __m128i z = _mm_setzero_si128();
    return _mm_packus_epi16(mulDiv255(_mm_unpacklo_epi8(s, z), tint), mulDiv255(_mm_unpackhi_epi8(s, z), tint));
}

// Normal blend of four packed source pixels into dst: s + d * (255 - sa) / 255.
inline void blendNormal4(uint8_t* dst, __m128i s) {
    const __m128i z = _mm_setzero_si128();
    const __m128i opaque = _mm_cmpeq_epi32(_mm_or_si128(s, _mm_set1_epi32(0x00FFFFFF)), _mm_set1_epi32(-1));
    if (_mm_movemask_epi8(opaque) == 0xFFFF) return storeu(dst, s);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, z)) == 0xFFFF) return;
    const __m128i d = loadu(dst);
    const __m128i sl = _mm_unpacklo_epi8(s, z), sh = _mm_unpackhi_epi8(s, z);
    const __m128i k = _mm_set1_epi16(255);
    const __m128i al = _mm_sub_epi16(k, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sl, 0xFF), 0xFF));
    const __m128i ah = _mm_sub_epi16(k, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, 0xFF), 0xFF));
    const __m128i dl = mulDiv255(_mm_unpacklo_epi8(d, z), al), dh = mulDiv255(_mm_unpackhi_epi8(d, z), ah);
    storeu(dst, _mm_adds_epu8(s, _mm_packus_epi16(dl, dh)));
}

// Blends four packed pixels with any blend kind.
template <Kind K>
inline void blend4(uint8_t* dst, __m128i s, BlendFunc f) {
    if constexpr (K == Kind::Normal) {
        blendNormal4(dst, s);
    } else {
        alignas(16) uint32_t px[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(px), s);
        for (int j = 0; j < 4; ++j) store(dst + j * 4, blend<K>(px[j], load(dst + j * 4), f));
    }
}

inline __m128i tintVector(const SpanPaint& p) {
    return _mm_setr_epi16(p.tint[0], p.tint[1], p.tint[2], p.tint[3], p.tint[0], p.tint[1], p.tint[2], p.tint[3]);
}


// A 32-bit lane per pixel: the mask of taps at index x that exist in [lo, hi).
inline __m128i insideMask(__m128i x, __m128i lo, __m128i hi) {
    return _mm_andnot_si128(_mm_cmplt_epi32(x, lo), _mm_cmplt_epi32(x, hi));
}
// Four texels at byte offsets, one per lane.
inline __m128i gather4(const uint8_t* base, __m128i offsets) {
    alignas(16) int32_t o[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(o), offsets);
    const __m128i a = _mm_cvtsi32_si128(static_cast<int>(load(base + o[0])));
    const __m128i b = _mm_cvtsi32_si128(static_cast<int>(load(base + o[1])));
    const __m128i c = _mm_cvtsi32_si128(static_cast<int>(load(base + o[2])));
    const __m128i d = _mm_cvtsi32_si128(static_cast<int>(load(base + o[3])));
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(a, b), _mm_unpacklo_epi32(c, d));
}

// Four bilinear samples whose taps may fall outside the source (the rim of a quad, and the
// last few pixels of a row): each tap is read from a position that exists and masked to
// transparent when its own position does not. U and V hold coordinates minus half a texel.
template <bool Tint>
inline __m128i sampleChecked4(__m128i U, __m128i V, const SpanSource& src, __m128i tint) {
    const __m128i z = _mm_setzero_si128(), one = _mm_set1_epi32(1);
    const __m128i tx0 = _mm_set1_epi32(src.tx0), tx1 = _mm_set1_epi32(src.tx1);
    const __m128i ty0 = _mm_set1_epi32(src.ty0), ty1 = _mm_set1_epi32(src.ty1);
    const __m128i x0 = _mm_srai_epi32(U, 16), y0 = _mm_srai_epi32(V, 16);
    const __m128i x1 = _mm_add_epi32(x0, one), y1 = _mm_add_epi32(y0, one);
    const __m128i mx0 = insideMask(x0, tx0, tx1), mx1 = insideMask(x1, tx0, tx1);
    const __m128i my0 = insideMask(y0, ty0, ty1), my1 = insideMask(y1, ty0, ty1);
    // Taps that do not exist read the first texel instead; the masks then zero them.
    const auto pick = [](__m128i m, __m128i v, __m128i fallback) {
        return _mm_or_si128(_mm_and_si128(m, v), _mm_andnot_si128(m, fallback));
    };
    const __m128i cx0 = pick(mx0, x0, tx0), cx1 = pick(mx1, x1, tx0);
    const __m128i cy0 = _mm_slli_epi32(pick(my0, y0, ty0), 16), cy1 = _mm_slli_epi32(pick(my1, y1, ty0), 16);
    const __m128i steps = _mm_set1_epi32(4 | src.stride << 16);
    const auto offsets = [&](__m128i cx, __m128i cy) { return _mm_madd_epi16(_mm_or_si128(cx, cy), steps); };
    const __m128i t00 = _mm_and_si128(gather4(src.pixels, offsets(cx0, cy0)), _mm_and_si128(mx0, my0));
    const __m128i t01 = _mm_and_si128(gather4(src.pixels, offsets(cx1, cy0)), _mm_and_si128(mx1, my0));
    const __m128i t10 = _mm_and_si128(gather4(src.pixels, offsets(cx0, cy1)), _mm_and_si128(mx0, my1));
    const __m128i t11 = _mm_and_si128(gather4(src.pixels, offsets(cx1, cy1)), _mm_and_si128(mx1, my1));
    // Regroup into the clean loop's layout: per pixel, its left and right tap side by side.
    const __m128i top01 = _mm_unpacklo_epi32(t00, t01), top23 = _mm_unpackhi_epi32(t00, t01);
    const __m128i bot01 = _mm_unpacklo_epi32(t10, t11), bot23 = _mm_unpackhi_epi32(t10, t11);
    const __m128i mask = _mm_set1_epi32(255);
    const __m128i f16 = _mm_packs_epi32(_mm_and_si128(_mm_srai_epi32(U, 8), mask), _mm_and_si128(_mm_srai_epi32(V, 8), mask));
    const __m128i lo = _mm_unpacklo_epi16(f16, f16), hi = _mm_unpackhi_epi16(f16, f16);
    const __m128i wy01 = _mm_unpacklo_epi32(hi, hi), wy23 = _mm_unpackhi_epi32(hi, hi);
    const __m128i c0 = lerp16(_mm_unpacklo_epi8(top01, z), _mm_unpacklo_epi8(bot01, z), _mm_unpacklo_epi64(wy01, wy01));
    const __m128i c1 = lerp16(_mm_unpackhi_epi8(top01, z), _mm_unpackhi_epi8(bot01, z), _mm_unpackhi_epi64(wy01, wy01));
    const __m128i c2 = lerp16(_mm_unpacklo_epi8(top23, z), _mm_unpacklo_epi8(bot23, z), _mm_unpacklo_epi64(wy23, wy23));
    const __m128i c3 = lerp16(_mm_unpackhi_epi8(top23, z), _mm_unpackhi_epi8(bot23, z), _mm_unpackhi_epi64(wy23, wy23));
    __m128i h01 = lerp16(_mm_unpacklo_epi64(c0, c1), _mm_unpackhi_epi64(c0, c1), _mm_unpacklo_epi32(lo, lo));
    __m128i h23 = lerp16(_mm_unpacklo_epi64(c2, c3), _mm_unpackhi_epi64(c2, c3), _mm_unpackhi_epi32(lo, lo));
    if constexpr (Tint) {
        h01 = mulDiv255(h01, tint);
        h23 = mulDiv255(h23, tint);
    }
    return _mm_packus_epi16(h01, h23);
}

// Checked bilinear samples for any n; a last group of fewer than four blends through a copy
// so no pixel past the run is touched.
template <Kind K, bool Tint>
void checkedRunSse2(uint8_t* dst, int n, int32_t u, int32_t v, int32_t du, int32_t dv,
                    const SpanSource& src, const SpanPaint& paint) {
    if (n <= 0) return;
    const __m128i tint = tintVector(paint);
    const __m128i du4 = _mm_set1_epi32(du * 4), dv4 = _mm_set1_epi32(dv * 4);
    __m128i U = _mm_setr_epi32(u - 0x8000, u - 0x8000 + du, u - 0x8000 + 2 * du, u - 0x8000 + 3 * du);
    __m128i V = _mm_setr_epi32(v - 0x8000, v - 0x8000 + dv, v - 0x8000 + 2 * dv, v - 0x8000 + 3 * dv);
    for (int i = 0; i < n; i += 4) {
        const __m128i s = sampleChecked4<Tint>(U, V, src, tint);
        U = _mm_add_epi32(U, du4);
        V = _mm_add_epi32(V, dv4);
        if (n - i >= 4) {
            blend4<K>(dst + i * 4, s, paint.blend);
        } else {
            alignas(16) uint8_t part[16];
            std::memcpy(part, dst + i * 4, (n - i) * 4);
            blend4<K>(part, s, paint.blend);
            std::memcpy(dst + i * 4, part, (n - i) * 4);
        }
    }
}

// Bilinear samples with every tap inside the source, in whole groups of four; returns how
// many pixels it drew.
template <Kind K, bool Tint>
int cleanRunSse2(uint8_t* dst, int n, int32_t u, int32_t v, int32_t du, int32_t dv,
                    const SpanSource& src, const SpanPaint& paint) {
    int i = 0;
    const __m128i z = _mm_setzero_si128();
    const __m128i tint = tintVector(paint), mask = _mm_set1_epi32(255);
    const __m128i du4 = _mm_set1_epi32(du * 4), dv4 = _mm_set1_epi32(dv * 4);
    __m128i U = _mm_setr_epi32(u - 0x8000, u - 0x8000 + du, u - 0x8000 + 2 * du, u - 0x8000 + 3 * du);
    __m128i V = _mm_setr_epi32(v - 0x8000, v - 0x8000 + dv, v - 0x8000 + 2 * dv, v - 0x8000 + 3 * dv);
    const uint8_t* base = src.pixels;
    const ptrdiff_t stride = src.stride;
    const __m128i hiMask = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m128i steps = _mm_set1_epi32(4 | src.stride << 16);
    for (; i + 4 <= n; i += 4) {
        // Weights: the 8 bits below each coordinate's integer part.
        const __m128i fx = _mm_and_si128(_mm_srai_epi32(U, 8), mask);
        const __m128i fy = _mm_and_si128(_mm_srai_epi32(V, 8), mask);
        const __m128i f16 = _mm_packs_epi32(fx, fy);  // fx0..fx3 fy0..fy3
        const __m128i lo = _mm_unpacklo_epi16(f16, f16), hi = _mm_unpackhi_epi16(f16, f16);
        const __m128i wy01 = _mm_unpacklo_epi32(hi, hi), wy23 = _mm_unpackhi_epi32(hi, hi);
        const __m128i wy[4] = {_mm_unpacklo_epi64(wy01, wy01), _mm_unpackhi_epi64(wy01, wy01),
                               _mm_unpacklo_epi64(wy23, wy23), _mm_unpackhi_epi64(wy23, wy23)};
        // Byte offsets of the top-left taps: x*4 + y*stride from the integer halves of U
        // and V in one multiply-add (x and y fit 16 bits: inner taps are inside the image).
        const __m128i xy = _mm_or_si128(_mm_srli_epi32(U, 16), _mm_and_si128(V, hiMask));
        alignas(16) int32_t off[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(off), _mm_madd_epi16(xy, steps));
        U = _mm_add_epi32(U, du4);
        V = _mm_add_epi32(V, dv4);
        __m128i col[4];  // per pixel: left and right tap, blended down
        for (int j = 0; j < 4; ++j) {
            const uint8_t* r0 = base + off[j];
            const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), z);
            const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + stride)), z);
            col[j] = lerp16(t, b, wy[j]);
        }
        __m128i h01 = lerp16(_mm_unpacklo_epi64(col[0], col[1]), _mm_unpackhi_epi64(col[0], col[1]),
                             _mm_unpacklo_epi32(lo, lo));
        __m128i h23 = lerp16(_mm_unpacklo_epi64(col[2], col[3]), _mm_unpackhi_epi64(col[2], col[3]),
                             _mm_unpackhi_epi32(lo, lo));
        if constexpr (Tint) {
            h01 = mulDiv255(h01, tint);
            h23 = mulDiv255(h23, tint);
        }
        blend4<K>(dst + i * 4, _mm_packus_epi16(h01, h23), paint.blend);
    }
    return i;
}

template <Kind K, bool Tint>
void texelRunSse2(uint8_t* dst, const uint8_t* texels, int n, const SpanPaint& paint) {
    int i = 0;
    const __m128i tint = tintVector(paint);
    for (; i + 4 <= n; i += 4) {
        __m128i s = loadu(texels + i * 4);
        if constexpr (Tint) s = tint4(s, tint);
        blend4<K>(dst + i * 4, s, paint.blend);
    }
    texelRun<K, Tint>(dst + i * 4, texels + i * 4, n - i, paint);
}

void fillNormalSse2(uint8_t* dst, int n, uint32_t color) {
    int i = 0;
    const __m128i s = _mm_set1_epi32(static_cast<int>(color));
    for (; i + 4 <= n; i += 4) blendNormal4(dst + i * 4, s);
    fillRun<Kind::Normal>(dst + i * 4, n - i, color, BlendFunc::normal());
}

template <Kind K, bool Tint>
void sampledRowPlain(uint8_t* dst, int n, int i0, int i1, int32_t u, int32_t v, int32_t du, int32_t dv,
                     const SpanSource& src, const SpanPaint& paint);

// One covered row: the rim and the tail through the checked sampler, the middle through the
// clean one. Texel offsets are formed in 16-bit multiplies, so very wide images go plain.
template <Kind K, bool Tint>
void sampledRowSse2(uint8_t* dst, int n, int i0, int i1, int32_t u, int32_t v, int32_t du, int32_t dv,
                    const SpanSource& src, const SpanPaint& paint) {
    if (src.stride >= 32768) return sampledRowPlain<K, Tint>(dst, n, i0, i1, u, v, du, dv, src, paint);
    checkedRunSse2<K, Tint>(dst, i0, u, v, du, dv, src, paint);
    const int done = cleanRunSse2<K, Tint>(dst + i0 * 4, i1 - i0, u + i0 * du, v + i0 * dv, du, dv, src, paint);
    const int from = i0 + done;
    checkedRunSse2<K, Tint>(dst + from * 4, n - from, u + from * du, v + from * dv, du, dv, src, paint);
}
#endif

template <Kind K, bool Tint>
void sampledRowPlain(uint8_t* dst, int n, int i0, int i1, int32_t u, int32_t v, int32_t du, int32_t dv,
                     const SpanSource& src, const SpanPaint& paint) {
    sampledRun<K, Tint, true>(dst, i0, u, v, du, dv, src, paint);
    sampledRun<K, Tint, false>(dst + i0 * 4, i1 - i0, u + i0 * du, v + i0 * dv, du, dv, src, paint);
    sampledRun<K, Tint, true>(dst + i1 * 4, n - i1, u + i1 * du, v + i1 * dv, du, dv, src, paint);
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

template <Kind K, bool T>
struct SampledRow {
    static SampledRowFn fn(const SpanPaint& p) {
#if defined(__SSE2__)
        if (!p.plain) return &sampledRowSse2<K, T>;
#endif
        (void)p;
        return &sampledRowPlain<K, T>;
    }
};
template <Kind K, bool T>
struct TexelRow {
    static TexelRowFn fn(const SpanPaint& p) {
#if defined(__SSE2__)
        if (!p.plain) return &texelRunSse2<K, T>;
#endif
        (void)p;
        return &texelRun<K, T>;
    }
};

}  // namespace

SpanPaint makeSpanPaint(uint8_t r, uint8_t g, uint8_t b, uint8_t a, BlendFunc blend) {
    SpanPaint p;
    p.tint[0] = static_cast<uint8_t>(mul255(r, a));
    p.tint[1] = static_cast<uint8_t>(mul255(g, a));
    p.tint[2] = static_cast<uint8_t>(mul255(b, a));
    p.tint[3] = a;
    p.tinted = (r & g & b & a) != 255;
    p.blend = blend;
    return p;
}

SampledRowFn sampledRowFor(const SpanPaint& paint) { return pick<SampledRow>(paint); }

TexelRowFn texelRowFor(const SpanPaint& paint) { return pick<TexelRow>(paint); }

void fillSpan(uint8_t* dst, int n, uint32_t color, BlendFunc f) {
    if (n <= 0) return;
    switch (kindOf(f)) {
        case Kind::Normal:
            if (alphaOf(color) == 255) {
                for (int i = 0; i < n; ++i) store(dst + i * 4, color);
                return;
            }
#if defined(__SSE2__)
            return fillNormalSse2(dst, n, color);
#endif
            return fillRun<Kind::Normal>(dst, n, color, f);
        case Kind::Additive: return fillRun<Kind::Additive>(dst, n, color, f);
        case Kind::EraseAlpha: return fillRun<Kind::EraseAlpha>(dst, n, color, f);
        case Kind::EraseColor: return fillRun<Kind::EraseColor>(dst, n, color, f);
        case Kind::Generic: return fillRun<Kind::Generic>(dst, n, color, f);
    }
}

bool blendKeepsTargetUnderClear(BlendFunc f) {
    // With a zero source only the target term is left: d * factor(dst).
    return f.dst == BlendFactor::One || f.dst == BlendFactor::OneMinusSrcAlpha ||
           f.dst == BlendFactor::OneMinusSrcColor;
}

}  // namespace engine
