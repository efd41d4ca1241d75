#include "engine/draw/SpanKernels.h"

#include "engine/draw/Image.h"
#include "engine/draw/TexelMap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__) && defined(__SSE2__)
#include <immintrin.h>
// AVX2 loops are compiled alongside the baseline and picked at run time on CPUs that have it.
#define TRESSALY_AVX2 1
#define AVX2_FN __attribute__((target("avx2")))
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

// Additive blend of four packed source pixels into dst: d + s * sa / 255, clamped.
inline void blendAdditive4(uint8_t* dst, __m128i s) {
    const __m128i z = _mm_setzero_si128();
    const __m128i sl = _mm_unpacklo_epi8(s, z), sh = _mm_unpackhi_epi8(s, z);
    const __m128i al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sl, 0xFF), 0xFF);
    const __m128i ah = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, 0xFF), 0xFF);
    const __m128i lit = _mm_packus_epi16(mulDiv255(sl, al), mulDiv255(sh, ah));
    storeu(dst, _mm_adds_epu8(loadu(dst), lit));
}

// Blends four packed pixels with any blend kind.
template <Kind K>
inline void blend4(uint8_t* dst, __m128i s, BlendFunc f) {
    if constexpr (K == Kind::Normal) {
        blendNormal4(dst, s);
    } else if constexpr (K == Kind::Additive) {
        blendAdditive4(dst, s);
    } else {
        alignas(16) uint32_t px[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(px), s);
        for (int j = 0; j < 4; ++j) store(dst + j * 4, blend<K>(px[j], load(dst + j * 4), f));
    }
}

inline __m128i tintVector(const SpanPaint& p) {
    return _mm_setr_epi16(p.tint[0], p.tint[1], p.tint[2], p.tint[3], p.tint[0], p.tint[1], p.tint[2], p.tint[3]);
}


// Blends the first n (< 4) of four packed pixels, through a copy so nothing past them is touched.
template <Kind K>
inline void blendPart(uint8_t* dst, __m128i s, int n, BlendFunc f) {
    alignas(16) uint8_t part[16];
    for (int j = 0; j < n; ++j) std::memcpy(part + j * 4, dst + j * 4, 4);
    blend4<K>(part, s, f);
    for (int j = 0; j < n; ++j) std::memcpy(dst + j * 4, part + j * 4, 4);
}

// Per 32-bit lane: edgeCover of texel index x with weight f over [lo, hi).
inline __m128i edgeCover4(__m128i x, __m128i f, __m128i loMinus1, __m128i hiMinus1) {
    const __m128i full = _mm_set1_epi32(256);
    const __m128i inside = _mm_and_si128(_mm_cmpgt_epi32(x, loMinus1), _mm_cmplt_epi32(x, hiMinus1));
    const __m128i rising = _mm_and_si128(_mm_cmpeq_epi32(x, loMinus1), f);
    const __m128i falling = _mm_and_si128(_mm_cmpeq_epi32(x, hiMinus1), _mm_sub_epi32(full, f));
    return _mm_or_si128(_mm_and_si128(inside, full), _mm_or_si128(rising, falling));
}

// Per 32-bit lane: the weight towards the right (lower) tap once the left tap is clamped to
// [lo, hi - 2]: 0 left of the source, 256 right of it (both taps then show the edge texel).
inline __m128i clampedWeight(__m128i x, __m128i f, __m128i lo, __m128i hiMinus2) {
    const __m128i below = _mm_cmplt_epi32(x, lo), above = _mm_cmpgt_epi32(x, hiMinus2);
    return _mm_or_si128(_mm_andnot_si128(_mm_or_si128(below, above), f), _mm_and_si128(above, _mm_set1_epi32(256)));
}

// Bilinear samples near or past the source's edge (the rim of a quad) and the last pixels of
// a row: taps clamped to the edge, times the edge cover, exactly like sampleRim. Needs the
// source to be at least two texels wide and high.
template <Kind K, bool Tint>
void rimRunSse2(uint8_t* dst, int n, int32_t u, int32_t v, int32_t du, int32_t dv,
                const SpanSource& src, const SpanPaint& paint) {
    if (n <= 0) return;
    const __m128i z = _mm_setzero_si128(), mask = _mm_set1_epi32(255), half = _mm_set1_epi16(128);
    const __m128i tint = tintVector(paint);
    const __m128i tx0 = _mm_set1_epi32(src.tx0), txm1 = _mm_set1_epi32(src.tx0 - 1);
    const __m128i txl = _mm_set1_epi32(src.tx1 - 1), txl2 = _mm_set1_epi32(src.tx1 - 2);
    const __m128i ty0 = _mm_set1_epi32(src.ty0), tym1 = _mm_set1_epi32(src.ty0 - 1);
    const __m128i tyl = _mm_set1_epi32(src.ty1 - 1), tyl2 = _mm_set1_epi32(src.ty1 - 2);
    const __m128i lo16 = _mm_set1_epi32(src.tx0 | src.ty0 << 16);
    const __m128i hi16 = _mm_set1_epi32((src.tx1 - 2) | (src.ty1 - 2) << 16);
    const __m128i steps = _mm_set1_epi32(4 | src.stride << 16);
    const __m128i du4 = _mm_set1_epi32(du * 4), dv4 = _mm_set1_epi32(dv * 4);
    __m128i U = _mm_setr_epi32(u - 0x8000, u - 0x8000 + du, u - 0x8000 + 2 * du, u - 0x8000 + 3 * du);
    __m128i V = _mm_setr_epi32(v - 0x8000, v - 0x8000 + dv, v - 0x8000 + 2 * dv, v - 0x8000 + 3 * dv);
    const uint8_t* base = src.pixels;
    const ptrdiff_t stride = src.stride;
    for (int i = 0; i < n; i += 4) {
        const __m128i x = _mm_srai_epi32(U, 16), y = _mm_srai_epi32(V, 16);
        const __m128i fx = _mm_and_si128(_mm_srai_epi32(U, 8), mask);
        const __m128i fy = _mm_and_si128(_mm_srai_epi32(V, 8), mask);
        U = _mm_add_epi32(U, du4);
        V = _mm_add_epi32(V, dv4);
        const __m128i cover = _mm_srli_epi32(
            _mm_madd_epi16(edgeCover4(x, fx, txm1, txl), edgeCover4(y, fy, tym1, tyl)), 8);
        const __m128i wx = clampedWeight(x, fx, tx0, txl2), wy = clampedWeight(y, fy, ty0, tyl2);
        // Left tap positions clamped into [lo, hi - 2] in 16-bit lanes, then byte offsets.
        __m128i xy = _mm_or_si128(_mm_and_si128(x, _mm_set1_epi32(0xFFFF)), _mm_slli_epi32(y, 16));
        xy = _mm_min_epi16(_mm_max_epi16(xy, lo16), hi16);
        alignas(16) int32_t off[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(off), _mm_madd_epi16(xy, steps));
        const __m128i f16 = _mm_packs_epi32(wx, wy);
        const __m128i lo = _mm_unpacklo_epi16(f16, f16), hi = _mm_unpackhi_epi16(f16, f16);
        const __m128i wy01 = _mm_unpacklo_epi32(hi, hi), wy23 = _mm_unpackhi_epi32(hi, hi);
        const __m128i wys[4] = {_mm_unpacklo_epi64(wy01, wy01), _mm_unpackhi_epi64(wy01, wy01),
                                _mm_unpacklo_epi64(wy23, wy23), _mm_unpackhi_epi64(wy23, wy23)};
        __m128i col[4];
        for (int j = 0; j < 4; ++j) {
            const uint8_t* r0 = base + off[j];
            const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), z);
            const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + stride)), z);
            col[j] = lerp16(t, b, wys[j]);
        }
        __m128i h01 = lerp16(_mm_unpacklo_epi64(col[0], col[1]), _mm_unpackhi_epi64(col[0], col[1]),
                             _mm_unpacklo_epi32(lo, lo));
        __m128i h23 = lerp16(_mm_unpacklo_epi64(col[2], col[3]), _mm_unpackhi_epi64(col[2], col[3]),
                             _mm_unpackhi_epi32(lo, lo));
        const __m128i c16 = _mm_packs_epi32(cover, cover);
        const __m128i cl = _mm_unpacklo_epi16(c16, c16);
        h01 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(h01, _mm_unpacklo_epi32(cl, cl)), half), 8);
        h23 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(h23, _mm_unpackhi_epi32(cl, cl)), half), 8);
        if constexpr (Tint) {
            h01 = mulDiv255(h01, tint);
            h23 = mulDiv255(h23, tint);
        }
        const __m128i s = _mm_packus_epi16(h01, h23);
        if (n - i >= 4) blend4<K>(dst + i * 4, s, paint.blend);
        else blendPart<K>(dst + i * 4, s, n - i, paint.blend);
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

template <Kind K, bool Tint>
void sampledRowSse2(uint8_t* dst, int n, int i0, int i1, int32_t u, int32_t v, int32_t du, int32_t dv,
                    const SpanSource& src, const SpanPaint& paint) {
    if (src.stride >= 32768 || src.tx1 - src.tx0 < 2 || src.ty1 - src.ty0 < 2)
        return sampledRowPlain<K, Tint>(dst, n, i0, i1, u, v, du, dv, src, paint);
    rimRunSse2<K, Tint>(dst, i0, u, v, du, dv, src, paint);
    const int done = cleanRunSse2<K, Tint>(dst + i0 * 4, i1 - i0, u + i0 * du, v + i0 * dv, du, dv, src, paint);
    const int from = i0 + done;
    rimRunSse2<K, Tint>(dst + from * 4, n - from, u + from * du, v + from * dv, du, dv, src, paint);
}
#endif

template <Kind K, bool Tint>
void sampledRowPlain(uint8_t* dst, int n, int i0, int i1, int32_t u, int32_t v, int32_t du, int32_t dv,
                     const SpanSource& src, const SpanPaint& paint) {
    sampledRun<K, Tint, true>(dst, i0, u, v, du, dv, src, paint);
    sampledRun<K, Tint, false>(dst + i0 * 4, i1 - i0, u + i0 * du, v + i0 * dv, du, dv, src, paint);
    sampledRun<K, Tint, true>(dst + i1 * 4, n - i1, u + i1 * du, v + i1 * dv, du, dv, src, paint);
}

// Rows whose spans are worked out together.
constexpr int kRowBatch = 8;

// Walks the covered rows of a quad and draws each with Row.
template <auto Row>
void quadRows(const TexelMap& map, Image& target, int y0, int y1, int x0, int x1, const SpanSource& src,
              const SpanPaint& paint) {
    RowSpan spans[kRowBatch];
    for (int y = y0; y < y1; ++y) {
        // The plain reference works each row out on its own, so tests compare both ways.
        if (paint.plain) spans[(y - y0) % kRowBatch] = map.rowSpan(y, x0, x1);
        else if ((y - y0) % kRowBatch == 0) map.rowSpans(y, std::min(kRowBatch, y1 - y), x0, x1, spans);
        const RowSpan& s = spans[(y - y0) % kRowBatch];
        if (!s.empty())
            Row(target.row(y) + s.x0 * 4, s.x1 - s.x0, s.i0, s.i1, s.u, s.v, map.du(), map.dv(), src, paint);
    }
}

// One covered row: the rim and the tail through the rim sampler, the middle through the
// clean one. Texel offsets are formed in 16-bit multiplies, so very wide images go plain,
// and so do sources one texel thin (the rim sampler needs two).

#if defined(TRESSALY_AVX2)
// ---- AVX2: eight pixels per step. Each 256-bit register holds pixels i (low half) and
// i + 4 (high half), so the in-lane unpacks and packs of SSE2 carry over unchanged and the
// results come out in order. Same integer formulas, same pixels.

AVX2_FN inline __m256i lerp16x(__m256i a, __m256i b, __m256i w) {
    const __m256i t = _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), w));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_set1_epi16(128)), 8);
}

AVX2_FN inline __m256i mulDiv255x(__m256i x, __m256i f) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Normal blend of eight packed pixels into dst. No shortcut for all-opaque or all-clear
// groups: along rotated edges they mix unpredictably and the branch costs more than it saves.
AVX2_FN inline void blendNormal8(uint8_t* dst, __m256i s) {
    const __m256i z = _mm256_setzero_si256();
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    const __m256i sl = _mm256_unpacklo_epi8(s, z), sh = _mm256_unpackhi_epi8(s, z);
    const __m256i k = _mm256_set1_epi16(255);
    const __m256i al = _mm256_sub_epi16(k, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sl, 0xFF), 0xFF));
    const __m256i ah = _mm256_sub_epi16(k, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sh, 0xFF), 0xFF));
    const __m256i dl = mulDiv255x(_mm256_unpacklo_epi8(d, z), al), dh = mulDiv255x(_mm256_unpackhi_epi8(d, z), ah);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_adds_epu8(s, _mm256_packus_epi16(dl, dh)));
}

AVX2_FN inline void blendAdditive8(uint8_t* dst, __m256i s) {
    const __m256i z = _mm256_setzero_si256();
    const __m256i sl = _mm256_unpacklo_epi8(s, z), sh = _mm256_unpackhi_epi8(s, z);
    const __m256i al = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sl, 0xFF), 0xFF);
    const __m256i ah = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sh, 0xFF), 0xFF);
    const __m256i lit = _mm256_packus_epi16(mulDiv255x(sl, al), mulDiv255x(sh, ah));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_adds_epu8(d, lit));
}

template <Kind K>
AVX2_FN inline void blend8(uint8_t* dst, __m256i s, BlendFunc f) {
    if constexpr (K == Kind::Normal) {
        blendNormal8(dst, s);
    } else if constexpr (K == Kind::Additive) {
        blendAdditive8(dst, s);
    } else {
        alignas(32) uint32_t px[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(px), s);
        for (int j = 0; j < 8; ++j) store(dst + j * 4, blend<K>(px[j], load(dst + j * 4), f));
    }
}

AVX2_FN inline __m256i edgeCover8(__m256i x, __m256i f, __m256i loMinus1, __m256i hiMinus1) {
    const __m256i full = _mm256_set1_epi32(256);
    const __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi32(x, loMinus1), _mm256_cmpgt_epi32(hiMinus1, x));
    const __m256i rising = _mm256_and_si256(_mm256_cmpeq_epi32(x, loMinus1), f);
    const __m256i falling = _mm256_and_si256(_mm256_cmpeq_epi32(x, hiMinus1), _mm256_sub_epi32(full, f));
    return _mm256_or_si256(_mm256_and_si256(inside, full), _mm256_or_si256(rising, falling));
}

AVX2_FN inline __m256i clampedWeight8(__m256i x, __m256i f, __m256i lo, __m256i hiMinus2) {
    const __m256i below = _mm256_cmpgt_epi32(lo, x), above = _mm256_cmpgt_epi32(x, hiMinus2);
    return _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(below, above), f),
                           _mm256_and_si256(above, _mm256_set1_epi32(256)));
}

// Every covered row of a quad in groups of eight, with the constants set up once. A group
// lying wholly inside a row's clean run takes the clean taps; any other group clamps its taps
// and applies the edge cover, exactly as sampleRim (which equals the clean result wherever
// the taps are inside). A row's last group may be partial: its target pixels are read and
// written under a lane mask.
template <Kind K, bool Tint>
AVX2_FN void sampledQuadAvx2(const TexelMap& map, Image& target, int y0, int y1, int x0, int x1,
                             const SpanSource& src, const SpanPaint& paint) {
    if (src.stride >= 32768 || src.tx1 - src.tx0 < 2 || src.ty1 - src.ty0 < 2)
        return quadRows<&sampledRowPlain<K, Tint>>(map, target, y0, y1, x0, x1, src, paint);
    const int32_t du = map.du(), dv = map.dv();
    const __m256i mask = _mm256_set1_epi32(255);
    const __m256i tint = _mm256_broadcastsi128_si256(tintVector(paint));
    const __m256i steps = _mm256_set1_epi32(4 | src.stride << 16);
    const __m256i hiMask = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m256i tx0 = _mm256_set1_epi32(src.tx0), txm1 = _mm256_set1_epi32(src.tx0 - 1);
    const __m256i txl = _mm256_set1_epi32(src.tx1 - 1), txl2 = _mm256_set1_epi32(src.tx1 - 2);
    const __m256i ty0 = _mm256_set1_epi32(src.ty0), tym1 = _mm256_set1_epi32(src.ty0 - 1);
    const __m256i tyl = _mm256_set1_epi32(src.ty1 - 1), tyl2 = _mm256_set1_epi32(src.ty1 - 2);
    const __m256i lo16 = _mm256_set1_epi32(src.tx0 | src.ty0 << 16);
    const __m256i hi16 = _mm256_set1_epi32((src.tx1 - 2) | (src.ty1 - 2) << 16);
    const __m256i du8 = _mm256_set1_epi32(du * 8), dv8 = _mm256_set1_epi32(dv * 8);
    // Lane order: pixels 0..3 in the low half, 4..7 in the high half.
    const __m256i stepU = _mm256_setr_epi32(0, du, 2 * du, 3 * du, 4 * du, 5 * du, 6 * du, 7 * du);
    const __m256i stepV = _mm256_setr_epi32(0, dv, 2 * dv, 3 * dv, 4 * dv, 5 * dv, 6 * dv, 7 * dv);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const uint8_t* base = src.pixels;
    const ptrdiff_t stride = src.stride;
    RowSpan spans[kRowBatch];
    for (int y = y0; y < y1; ++y) {
    if ((y - y0) % kRowBatch == 0) map.rowSpans(y, std::min(kRowBatch, y1 - y), x0, x1, spans);
    const RowSpan& span = spans[(y - y0) % kRowBatch];
    if (span.empty()) continue;
    uint8_t* dst = target.row(y) + span.x0 * 4;
    const int n = span.x1 - span.x0, i0 = span.i0, i1 = span.i1;
    __m256i U = _mm256_add_epi32(_mm256_set1_epi32(span.u - 0x8000), stepU);
    __m256i V = _mm256_add_epi32(_mm256_set1_epi32(span.v - 0x8000), stepV);
    for (int i = 0; i < n; i += 8) {
        const bool clean = i >= i0 && i + 8 <= i1;
        __m256i fx = _mm256_and_si256(_mm256_srai_epi32(U, 8), mask);
        __m256i fy = _mm256_and_si256(_mm256_srai_epi32(V, 8), mask);
        __m256i xy, cover = _mm256_setzero_si256();
        if (clean) {
            xy = _mm256_or_si256(_mm256_srli_epi32(U, 16), _mm256_and_si256(V, hiMask));
        } else {
            const __m256i x = _mm256_srai_epi32(U, 16), y = _mm256_srai_epi32(V, 16);
            cover = _mm256_srli_epi32(_mm256_madd_epi16(edgeCover8(x, fx, txm1, txl), edgeCover8(y, fy, tym1, tyl)), 8);
            fx = clampedWeight8(x, fx, tx0, txl2);
            fy = clampedWeight8(y, fy, ty0, tyl2);
            xy = _mm256_or_si256(_mm256_and_si256(x, _mm256_set1_epi32(0xFFFF)), _mm256_slli_epi32(y, 16));
            xy = _mm256_min_epi16(_mm256_max_epi16(xy, lo16), hi16);
        }
        const __m256i off = _mm256_madd_epi16(xy, steps);
        U = _mm256_add_epi32(U, du8);
        V = _mm256_add_epi32(V, dv8);
        const __m256i f16 = _mm256_packs_epi32(fx, fy);  // per half: fx of 4 pixels, then fy
        const __m256i lo = _mm256_unpacklo_epi16(f16, f16), hi = _mm256_unpackhi_epi16(f16, f16);
        const __m256i wy01 = _mm256_unpacklo_epi32(hi, hi), wy23 = _mm256_unpackhi_epi32(hi, hi);
        const __m256i wy[4] = {_mm256_unpacklo_epi64(wy01, wy01), _mm256_unpackhi_epi64(wy01, wy01),
                               _mm256_unpacklo_epi64(wy23, wy23), _mm256_unpackhi_epi64(wy23, wy23)};
        const __m128i offLo = _mm256_castsi256_si128(off), offHi = _mm256_extracti128_si256(off, 1);
        const int32_t o[8] = {_mm_cvtsi128_si32(offLo), _mm_extract_epi32(offLo, 1), _mm_extract_epi32(offLo, 2),
                              _mm_extract_epi32(offLo, 3), _mm_cvtsi128_si32(offHi), _mm_extract_epi32(offHi, 1),
                              _mm_extract_epi32(offHi, 2), _mm_extract_epi32(offHi, 3)};
        __m256i col[4];  // pixels j and j + 4: left and right tap, blended down
        for (int j = 0; j < 4; ++j) {
            const uint8_t* a = base + o[j];
            const uint8_t* b = base + o[j + 4];
            const __m128i top = _mm_castpd_si128(_mm_loadh_pd(
                _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a))), reinterpret_cast<const double*>(b)));
            const __m128i bot = _mm_castpd_si128(_mm_loadh_pd(
                _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + stride))),
                reinterpret_cast<const double*>(b + stride)));
            col[j] = lerp16x(_mm256_cvtepu8_epi16(top), _mm256_cvtepu8_epi16(bot), wy[j]);
        }
        __m256i h01 = lerp16x(_mm256_unpacklo_epi64(col[0], col[1]), _mm256_unpackhi_epi64(col[0], col[1]),
                              _mm256_unpacklo_epi32(lo, lo));
        __m256i h23 = lerp16x(_mm256_unpacklo_epi64(col[2], col[3]), _mm256_unpackhi_epi64(col[2], col[3]),
                              _mm256_unpackhi_epi32(lo, lo));
        if (!clean) {
            const __m256i c16 = _mm256_packs_epi32(cover, cover);
            const __m256i cl = _mm256_unpacklo_epi16(c16, c16);
            const __m256i half = _mm256_set1_epi16(128);
            h01 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(h01, _mm256_unpacklo_epi32(cl, cl)), half), 8);
            h23 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(h23, _mm256_unpackhi_epi32(cl, cl)), half), 8);
        }
        if constexpr (Tint) {
            h01 = mulDiv255x(h01, tint);
            h23 = mulDiv255x(h23, tint);
        }
        const __m256i px = _mm256_packus_epi16(h01, h23);
        uint8_t* at = dst + i * 4;
        if (i + 8 <= n) {
            blend8<K>(at, px, paint.blend);
        } else {
            // Lanes past the row's end neither read nor write the target.
            const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
            alignas(32) uint8_t part[32];
            _mm256_store_si256(reinterpret_cast<__m256i*>(part),
                               _mm256_maskload_epi32(reinterpret_cast<const int*>(at), live));
            blend8<K>(part, px, paint.blend);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(at), live,
                                   _mm256_load_si256(reinterpret_cast<const __m256i*>(part)));
        }
    }
}
}

#endif

bool avx2Allowed = true;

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
struct SampledQuad {
    static QuadFn fn(const SpanPaint& p) {
#if defined(TRESSALY_AVX2)
        if (!p.plain && avx2Allowed && __builtin_cpu_supports("avx2")) return &sampledQuadAvx2<K, T>;
#endif
#if defined(__SSE2__)
        if (!p.plain) return &quadRows<&sampledRowSse2<K, T>>;
#endif
        (void)p;
        return &quadRows<&sampledRowPlain<K, T>>;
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

void allowAvx2(bool allowed) { avx2Allowed = allowed; }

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

QuadFn sampledQuadFor(const SpanPaint& paint) { return pick<SampledQuad>(paint); }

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
