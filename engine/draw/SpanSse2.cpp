// The SSE2 loops: four pixels per step in 16-bit lanes, the same integer formulas as the
// plain loops so both give identical pixels.
#include "engine/draw/SpanVectors.h"

#if defined(TRESSALY_SSE2)
#include <emmintrin.h>

#include "engine/draw/PixelOps.h"

namespace engine {
namespace {

using namespace pixel;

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


// One covered row: the rim and the tail through the rim sampler, the middle through the
// clean one. Texel offsets are formed in 16-bit multiplies, so very wide images go plain,
// and so do sources one texel thin (the rim sampler needs two).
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

template <Kind K, bool T>
struct Sse2Quad {
    static QuadFn fn(const SpanPaint&) { return &quadRows<&sampledRowSse2<K, T>>; }
};
template <Kind K, bool T>
struct Sse2TexelRow {
    static TexelRowFn fn(const SpanPaint&) { return &texelRunSse2<K, T>; }
};

}  // namespace

QuadFn sse2QuadFor(const SpanPaint& paint) { return pick<Sse2Quad>(paint); }

TexelRowFn sse2TexelRowFor(const SpanPaint& paint) { return pick<Sse2TexelRow>(paint); }

void lerpRowsSse2(uint32_t* out, const uint8_t* a, const uint8_t* b, int n, uint32_t w) {
    const __m128i z = _mm_setzero_si128(), wv = _mm_set1_epi16(static_cast<short>(w));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i x = loadu(a + i * 4), y = loadu(b + i * 4);
        const __m128i lo = lerp16(_mm_unpacklo_epi8(x, z), _mm_unpacklo_epi8(y, z), wv);
        const __m128i hi = lerp16(_mm_unpackhi_epi8(x, z), _mm_unpackhi_epi8(y, z), wv);
        storeu(reinterpret_cast<uint8_t*>(out + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) out[i] = lerp(load(a + i * 4), load(b + i * 4), w);
}

namespace {

// Two pixels' pairs of texels, widened, mixed: the first texels of both against the second.
inline __m128i tapTwo(const uint8_t* row, const int32_t* at, const uint64_t* w) {
    const __m128i z = _mm_setzero_si128();
    const __m128i p = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + at[0])), z);
    const __m128i q = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + at[1])), z);
    return lerp16(_mm_unpacklo_epi64(p, q), _mm_unpackhi_epi64(p, q), _mm_loadu_si128(reinterpret_cast<const __m128i*>(w)));
}

inline __m128i tapFour(const uint8_t* row, const int32_t* at, const uint64_t* w) {
    return _mm_packus_epi16(tapTwo(row, at, w), tapTwo(row, at + 2, w + 2));
}

inline uint32_t tapOne(const uint8_t* row, int32_t at, uint64_t w) {
    return lerp(load(row + at), load(row + at + 4), uint32_t(w & 0xFFFF));
}

}  // namespace

void tapPairsSse2(uint32_t* out, const uint8_t* row, const int32_t* at, const uint64_t* w, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) storeu(reinterpret_cast<uint8_t*>(out + i), tapFour(row, at + i, w + i));
    for (; i < n; ++i) out[i] = tapOne(row, at[i], w[i]);
}

void tapPairsOverSse2(uint8_t* dst, const uint8_t* row, const int32_t* at, const uint64_t* w, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) blendNormal4(dst + i * 4, tapFour(row, at + i, w + i));
    for (; i < n; ++i)
        store(dst + i * 4, blend<Kind::Normal>(tapOne(row, at[i], w[i]), load(dst + i * 4), BlendFunc::normal()));
}

void fillNormalSse2(uint8_t* dst, int n, uint32_t color) {
    int i = 0;
    const __m128i s = _mm_set1_epi32(static_cast<int>(color));
    for (; i + 4 <= n; i += 4) blendNormal4(dst + i * 4, s);
    fillRun<Kind::Normal>(dst + i * 4, n - i, color, BlendFunc::normal());
}

}  // namespace engine
#endif
