// The AVX2 loops: eight pixels per step. Each 256-bit register holds pixels i (low half) and
// i + 4 (high half), so the in-lane unpacks and packs of the SSE2 loops carry over unchanged
// and the results come out in order. Same integer formulas, same pixels. Compiled for AVX2
// function by function, so the rest of the program keeps the baseline.
#include "engine/draw/SpanVectors.h"

#if defined(TRESSALY_AVX2)
#include <immintrin.h>

#include <algorithm>
#include <array>

#include "engine/draw/PixelOps.h"

#define AVX2_FN __attribute__((target("avx2")))

namespace engine {
namespace {

using namespace pixel;

// For each multiplier f, a k with (x * k + 2^14) >> 15 == mul255(x, f) for every byte x, so
// one rounding high multiply tints a channel. Some such k lies within a step of f * 32768 / 255
// for every f; each is checked against every byte once, at first use.
const std::array<int16_t, 256>& tintFactors() {
    static const std::array<int16_t, 256> table = [] {
        std::array<int16_t, 256> t{};
        for (int f = 0; f < 256; ++f) {
            const int guess = f * 32768 / 255;
            for (int k = std::max(guess - 2, 0); k <= std::min(guess + 2, 32767); ++k) {
                bool exact = true;
                for (int x = 0; x < 256 && exact; ++x) exact = ((x * k + 16384) >> 15) == int(mul255(uint32_t(x), uint32_t(f)));
                if (exact) {
                    t[size_t(f)] = int16_t(k);
                    break;
                }
            }
        }
        return t;
    }();
    return table;
}

// The paint's tint factors (see tintFactors) for R, G, B, A in each 64 bits.
inline __m128i tintVector(const SpanPaint& p) {
    const std::array<int16_t, 256>& k = tintFactors();
    return _mm_setr_epi16(k[p.tint[0]], k[p.tint[1]], k[p.tint[2]], k[p.tint[3]], k[p.tint[0]], k[p.tint[1]],
                          k[p.tint[2]], k[p.tint[3]]);
}

AVX2_FN inline __m256i lerp16x(__m256i a, __m256i b, __m256i w) {
    const __m256i t = _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), w));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_set1_epi16(128)), 8);
}

// lerp16x for weights w7 = w << 7 with w in 0..255: a + ((b - a) * w + 128) >> 8, floored,
// is lerp's (a * 256 + (b - a) * w + 128) >> 8, and the rounding high multiply of b - a by
// w << 7 gives exactly that shift. Half the instructions; 256 does not fit, so rims keep lerp16x.
AVX2_FN inline __m256i lerp16w7(__m256i a, __m256i b, __m256i w7) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w7));
}

// x * f / 255 per 16-bit lane, rounded like mul255: for t = x*f + 128 below 2^16,
// (t + (t >> 8)) >> 8 is exactly the high half of t * 257.
AVX2_FN inline __m256i mulDiv255x(__m256i x, __m256i f) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Which part of each 32-bit lane spread() takes: its second byte alone (the 8 weight bits of
// a 16.16 coordinate), its low word or its high word.
enum class Part { Byte1, Low, High };

// Weights spread for the taps' word layout: words 0-3 of each 128-bit half (one texel's four
// channels) get a part of 32-bit lane Lane0, words 4-7 the same part of lane Lane1.
template <int Lane0, int Lane1, Part P>
AVX2_FN inline __m256i spread(__m256i v) {
    constexpr auto b = [](int i) -> char {
        const int lane = (i % 16) < 8 ? Lane0 : Lane1;
        if (P == Part::Byte1) return i % 2 == 0 ? char(4 * lane + 1) : char(-128);  // -128: a zero byte
        return char(4 * lane + (P == Part::High ? 2 : 0) + i % 2);
    };
    return _mm256_shuffle_epi8(
        v, _mm256_setr_epi8(b(0), b(1), b(2), b(3), b(4), b(5), b(6), b(7), b(8), b(9), b(10), b(11), b(12), b(13),
                            b(14), b(15), b(16), b(17), b(18), b(19), b(20), b(21), b(22), b(23), b(24), b(25),
                            b(26), b(27), b(28), b(29), b(30), b(31)));
}

// Byte From of each 32-bit lane moved to byte To, every other byte zero.
template <int From, int To>
AVX2_FN inline __m256i spread16(__m256i v) {
    constexpr auto b = [](int i) -> char { return i % 4 == To ? char(i - To + From) : char(-128); };
    return _mm256_shuffle_epi8(
        v, _mm256_setr_epi8(b(0), b(1), b(2), b(3), b(4), b(5), b(6), b(7), b(8), b(9), b(10), b(11), b(12), b(13),
                            b(14), b(15), b(16), b(17), b(18), b(19), b(20), b(21), b(22), b(23), b(24), b(25),
                            b(26), b(27), b(28), b(29), b(30), b(31)));
}

// Normal blend of eight packed pixels into dst. No shortcut for all-opaque or all-clear
// groups: along rotated edges they mix unpredictably and the branch costs more than it saves.
AVX2_FN inline __m256i overNormal8(__m256i s, __m256i d) {
    const __m256i z = _mm256_setzero_si256();
    // 255 - alpha of pixels 0, 1 and 2, 3 of each half, as the words of unpacklo and unpackhi.
    const __m256i inv = _mm256_xor_si256(s, _mm256_set1_epi32(-1));
    const __m256i al = spread<0, 1, Part::Low>(_mm256_srli_epi32(inv, 24));
    const __m256i ah = spread<2, 3, Part::Low>(_mm256_srli_epi32(inv, 24));
    const __m256i dl = mulDiv255x(_mm256_unpacklo_epi8(d, z), al), dh = mulDiv255x(_mm256_unpackhi_epi8(d, z), ah);
    return _mm256_adds_epu8(s, _mm256_packus_epi16(dl, dh));
}

AVX2_FN inline void blendNormal8(uint8_t* dst, __m256i s) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), overNormal8(s, d));
}

// The first n (1..7) of eight pixels, for loading and storing the end of a row under a mask:
// pixels past it are neither read nor written.
AVX2_FN inline __m256i firstPixels(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}
AVX2_FN inline __m256i loadFirst(const uint8_t* p, __m256i mask) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
}
AVX2_FN inline void storeFirst(uint8_t* p, __m256i mask, __m256i v) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), mask, v);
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

// Per 16-bit lane, x and y side by side: edgeCover of texel index i with weight f over
// [lo, hi), given lo - 1 and hi - 1.
AVX2_FN inline __m256i edgeCover16(__m256i i, __m256i f, __m256i loMinus1, __m256i hiMinus1) {
    const __m256i full = _mm256_set1_epi16(256);
    const __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi16(i, loMinus1), _mm256_cmpgt_epi16(hiMinus1, i));
    const __m256i rising = _mm256_and_si256(_mm256_cmpeq_epi16(i, loMinus1), f);
    const __m256i falling = _mm256_and_si256(_mm256_cmpeq_epi16(i, hiMinus1), _mm256_sub_epi16(full, f));
    return _mm256_or_si256(_mm256_and_si256(inside, full), _mm256_or_si256(rising, falling));
}

// Per 16-bit lane: the weight towards the second tap once the first is clamped to
// [lo, hi - 2]: 0 before the source, 256 past it (both taps then show the edge texel).
AVX2_FN inline __m256i clampedWeight16(__m256i i, __m256i f, __m256i lo, __m256i hiMinus2) {
    const __m256i below = _mm256_cmpgt_epi16(lo, i), above = _mm256_cmpgt_epi16(i, hiMinus2);
    return _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(below, above), f),
                           _mm256_and_si256(above, _mm256_set1_epi16(256)));
}

// What every group of one quad shares, set up once per draw call: masks, the tint, the
// texel-offset multipliers and the source's texel bounds (with the -1 and -2 variants the
// edge tests compare against).
struct Group {
    // Bounds as x in the low and y in the high word of each lane: the first texel, the one
    // before, the last and the one before the last.
    __m256i tint, steps, first, beforeFirst, last, beforeLast;
    // The clean range of U and V (coordinates less half a texel) for clamped taps.
    __m256i uLo, uHi, vLo, vHi;
    const uint8_t* base;
    ptrdiff_t stride;
};

// lerp16x on rim weights (up to 256), lerp16w7 on clean ones.
template <bool Rim>
AVX2_FN inline __m256i mix(__m256i a, __m256i b, __m256i w) {
    return Rim ? lerp16x(a, b, w) : lerp16w7(a, b, w);
}

// How a group of eight pixels takes its taps. Clean: every tap of every lane is inside the
// source. Clamped: every tap of the lanes that are drawn is inside; the others (past the
// row's end) are clamped into it, only so that they read memory the source owns. Rim: taps
// are clamped to the edge texels and the edge cover applied, exactly as sampleRim.
enum class Taps { Clean, Clamped, Rim };

// Eight bilinear samples at U, V (coordinates minus half a texel, a pixel per lane), tinted,
// as words: pixels 0, 1 and 4, 5 in the first register, 2, 3 and 6, 7 in the second. With
// Pairs 2 only lanes 0, 1, 4 and 5 are sampled, into the first register: half the work for
// a row's last few pixels. sampleRim equals the clean result wherever the taps are inside,
// so every mode gives the same pixels where it is used.
template <bool Tint, Taps T, int Pairs = 4>
AVX2_FN __attribute__((always_inline)) inline void sampleWords(const Group& g, __m256i U, __m256i V, __m256i& h01,
                                                               __m256i& h23) {
    const uint8_t* base = g.base;
    const uint8_t* below = g.base + g.stride;  // the lower taps' row, so each load needs no add
    constexpr bool rim = T == Taps::Rim;
    if constexpr (T == Taps::Clamped) {
        U = _mm256_min_epi32(_mm256_max_epi32(U, g.uLo), g.uHi);
        V = _mm256_min_epi32(_mm256_max_epi32(V, g.vLo), g.vHi);
    }
    __m256i w, xy, cover = _mm256_setzero_si256();  // w: weights, x low and y high
    if constexpr (!rim) {
        xy = _mm256_blend_epi16(_mm256_srli_epi32(U, 16), V, 0xAA);
        // Each coordinate's 8 weight bits (its second byte) moved up by 7 for lerp16w7.
        w = _mm256_and_si256(_mm256_blend_epi16(_mm256_srli_epi32(U, 1), _mm256_slli_epi32(V, 15), 0xAA),
                             _mm256_set1_epi32(0x7F807F80));
    } else {
        // Both axes at once: texel indices and weights side by side in 16-bit lanes.
        const __m256i i = _mm256_blend_epi16(_mm256_srai_epi32(U, 16), V, 0xAA);
        const __m256i f = _mm256_or_si256(spread16<1, 0>(U), spread16<1, 2>(V));
        const __m256i c = edgeCover16(i, f, g.beforeFirst, g.last);
        cover = _mm256_srli_epi32(_mm256_madd_epi16(c, _mm256_srli_epi32(c, 16)), 8);
        w = clampedWeight16(i, f, g.first, g.beforeLast);
        xy = _mm256_min_epi16(_mm256_max_epi16(i, g.first), g.beforeLast);
    }
    // Never negative (taps inside, or clamped inside), so they widen to addresses for free.
    alignas(32) uint32_t o[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(o), _mm256_madd_epi16(xy, g.steps));
    const __m256i wy[4] = {spread<0, 0, Part::High>(w), spread<1, 1, Part::High>(w), spread<2, 2, Part::High>(w),
                           spread<3, 3, Part::High>(w)};
    const __m256i wx01 = spread<0, 1, Part::Low>(w), wx23 = spread<2, 3, Part::Low>(w);
    __m256i col[4];  // pixels j and j + 4: left and right tap, blended down
    for (int j = 0; j < Pairs; ++j) {
        const __m128i top = _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + o[j]))),
                         reinterpret_cast<const double*>(base + o[j + 4])));
        const __m128i bot = _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(below + o[j]))),
                         reinterpret_cast<const double*>(below + o[j + 4])));
        col[j] = mix<rim>(_mm256_cvtepu8_epi16(top), _mm256_cvtepu8_epi16(bot), wy[j]);
    }
    h01 = mix<rim>(_mm256_unpacklo_epi64(col[0], col[1]), _mm256_unpackhi_epi64(col[0], col[1]), wx01);
    if constexpr (rim) {
        const __m256i half = _mm256_set1_epi16(128);
        h01 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(h01, spread<0, 1, Part::Low>(cover)), half), 8);
    }
    if constexpr (Tint) h01 = _mm256_mulhrs_epi16(h01, g.tint);
    if constexpr (Pairs == 4) {
        h23 = mix<rim>(_mm256_unpacklo_epi64(col[2], col[3]), _mm256_unpackhi_epi64(col[2], col[3]), wx23);
        if constexpr (rim) {
            const __m256i half = _mm256_set1_epi16(128);
            h23 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(h23, spread<2, 3, Part::Low>(cover)), half),
                                    8);
        }
        if constexpr (Tint) h23 = _mm256_mulhrs_epi16(h23, g.tint);
    }
}

// sampleWords packed into bytes, pixels in order.
template <bool Tint, Taps T>
AVX2_FN __attribute__((always_inline)) inline __m256i sampleGroup(const Group& g, __m256i U, __m256i V) {
    __m256i h01, h23;
    sampleWords<Tint, T>(g, U, V, h01, h23);
    return _mm256_packus_epi16(h01, h23);
}

// Four clean samples (sampleWords with two pairs, the pixels in lanes 0, 1, 4 and 5), packed
// in order into 128 bits.
template <bool Tint>
AVX2_FN __attribute__((always_inline)) inline __m128i sampleFour(const Group& g, __m256i U, __m256i V) {
    __m256i h01, unused;
    sampleWords<Tint, Taps::Clamped, 2>(g, U, V, h01, unused);
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(h01, h01), 0x08));
}

// Every covered row of a quad in groups of eight, with the constants set up once. Groups
// lying wholly inside a row's clean run take the clean taps, two at a time where they can
// (two independent groups side by side keep more loads in flight); the others are rim
// groups, except a row's last group whose drawn pixels are all clean, which takes clean taps
// (for four pixels or fewer, only four). That group may be partial: lanes past the row's
// end blend a clear pixel, or are read and written under a lane mask.
template <Kind K, bool Tint>
AVX2_FN void sampledQuadAvx2(const TexelMap& map, Image& target, int y0, int y1, int x0, int x1,
                             const SpanSource& src, const SpanPaint& paint) {
    if (src.stride >= 32768 || src.tx1 - src.tx0 < 2 || src.ty1 - src.ty0 < 2)
        return quadRows<&sampledRowPlain<K, Tint>>(map, target, y0, y1, x0, x1, src, paint);
    const int32_t du = map.du(), dv = map.dv();
    // x in the low word, y in the high word of each lane (as 16-bit values, so -1 fits).
    const auto pair = [](int x, int y) { return int(uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16); };
    const Group g{_mm256_broadcastsi128_si256(tintVector(paint)),
                  _mm256_set1_epi32(4 | src.stride << 16),
                  _mm256_set1_epi32(pair(src.tx0, src.ty0)),
                  _mm256_set1_epi32(pair(src.tx0 - 1, src.ty0 - 1)),
                  _mm256_set1_epi32(pair(src.tx1 - 1, src.ty1 - 1)),
                  _mm256_set1_epi32(pair(src.tx1 - 2, src.ty1 - 2)),
                  _mm256_set1_epi32(src.tx0 << 16),
                  _mm256_set1_epi32(((src.tx1 - 1) << 16) - 1),
                  _mm256_set1_epi32(src.ty0 << 16),
                  _mm256_set1_epi32(((src.ty1 - 1) << 16) - 1),
                  src.pixels,
                  src.stride};
    const __m256i du8 = _mm256_set1_epi32(du * 8), dv8 = _mm256_set1_epi32(dv * 8);
    const __m256i stepU = _mm256_setr_epi32(0, du, 2 * du, 3 * du, 4 * du, 5 * du, 6 * du, 7 * du);
    const __m256i stepV = _mm256_setr_epi32(0, dv, 2 * dv, 3 * dv, 4 * dv, 5 * dv, 6 * dv, 7 * dv);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Moves pixels 2 and 3 of a group into lanes 4 and 5, where sampleFour takes them.
    const __m256i fourU = _mm256_setr_epi32(0, 0, 0, 0, -2 * du, -2 * du, -2 * du, -2 * du);
    const __m256i fourV = _mm256_setr_epi32(0, 0, 0, 0, -2 * dv, -2 * dv, -2 * dv, -2 * dv);
    // Whether a clear source leaves the target exactly as it is, so a row's last group may
    // run past its end (within the target row).
    const bool roomAfter = blendKeepsTargetUnderClear(paint.blend);
    const int width = target.width();
    const RowTrim trim = rowTrimFor(map, target, x0, x1, src, paint);
    RowSpan spans[kRowBatch];
    for (int y = y0; y < y1; ++y) {
        if ((y - y0) % kRowBatch == 0) {
            map.rowSpans(y, std::min(kRowBatch, y1 - y), x0, x1, spans, trim.cuts() ? &trim : nullptr);
        }
        const RowSpan& span = spans[(y - y0) % kRowBatch];
        if (span.empty()) continue;
        uint8_t* dst = target.row(y) + span.x0 * 4;
        const int n = span.x1 - span.x0, i0 = span.i0, i1 = span.i1;
        // Lane order: pixels 0..3 in the low half, 4..7 in the high half.
        __m256i U = _mm256_add_epi32(_mm256_set1_epi32(span.u - 0x8000), stepU);
        __m256i V = _mm256_add_epi32(_mm256_set1_epi32(span.v - 0x8000), stepV);
        for (int i = 0; i < n;) {
            if (i >= i0 && i + 16 <= i1) {
                const __m256i U2 = _mm256_add_epi32(U, du8), V2 = _mm256_add_epi32(V, dv8);
                const __m256i p0 = sampleGroup<Tint, Taps::Clean>(g, U, V);
                const __m256i p1 = sampleGroup<Tint, Taps::Clean>(g, U2, V2);
                blend8<K>(dst + i * 4, p0, paint.blend);
                blend8<K>(dst + i * 4 + 32, p1, paint.blend);
                U = _mm256_add_epi32(U2, du8);
                V = _mm256_add_epi32(V2, dv8);
                i += 16;
                continue;
            }
            // A row's last group is mostly clean in the lanes it draws, and often four or fewer.
            const bool clean = i >= i0 && std::min(i + 8, n) <= i1;
            const __m256i px =
                !clean          ? sampleGroup<Tint, Taps::Rim>(g, U, V)
                : i + 8 <= i1   ? sampleGroup<Tint, Taps::Clean>(g, U, V)
                : n - i > 4     ? sampleGroup<Tint, Taps::Clamped>(g, U, V)
                                : _mm256_zextsi128_si256(sampleFour<Tint>(g, _mm256_add_epi32(U, fourU), _mm256_add_epi32(V, fourV)));
            U = _mm256_add_epi32(U, du8);
            V = _mm256_add_epi32(V, dv8);
            uint8_t* at = dst + i * 4;
            if (i + 8 <= n) {
                blend8<K>(at, px, paint.blend);
            } else if (roomAfter && span.x1 + (i + 8 - n) <= width) {
                // Masked stores are slow; lanes past the row's end blend a clear pixel instead,
                // which writes back exactly what was there.
                const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
                blend8<K>(at, _mm256_and_si256(px, live), paint.blend);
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
            i += 8;
        }
    }
}

template <Kind K, bool T>
struct Avx2Quad {
    static QuadFn fn(const SpanPaint&) { return &sampledQuadAvx2<K, T>; }
};

}  // namespace

QuadFn avx2QuadFor(const SpanPaint& paint) { return pick<Avx2Quad>(paint); }

namespace {

// lerp of eight pixels of A and B, w in every word.
AVX2_FN inline __m256i lerp8(__m256i A, __m256i B, __m256i wv) {
    const __m256i lo = lerp16x(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(A)),
                               _mm256_cvtepu8_epi16(_mm256_castsi256_si128(B)), wv);
    const __m256i hi = lerp16x(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(A, 1)),
                               _mm256_cvtepu8_epi16(_mm256_extracti128_si256(B, 1)), wv);
    // Pixels 0..3 and 4..7 in separate halves, so the in-lane pack puts them back in order.
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8);
}

}  // namespace

AVX2_FN void lerpRowsAvx2(uint32_t* out, const uint8_t* a, const uint8_t* b, int n, uint32_t w) {
    const __m256i wv = _mm256_set1_epi16(static_cast<short>(w));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i A = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i * 4));
        const __m256i B = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i * 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), lerp8(A, B, wv));
    }
    if (i < n) {
        // Short rows (a narrow damaged rectangle) end here often: the same step under a mask.
        const __m256i m = firstPixels(n - i);
        storeFirst(reinterpret_cast<uint8_t*>(out + i), m, lerp8(loadFirst(a + i * 4, m), loadFirst(b + i * 4, m), wv));
    }
}

AVX2_FN void mixOverAvx2(uint8_t* dst, const uint8_t* a, const uint8_t* b, int n, uint32_t w) {
    const __m256i wv = _mm256_set1_epi16(static_cast<short>(w));
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i A = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i * 4));
        const __m256i B = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i * 4));
        const __m256i any = _mm256_or_si256(A, B);
        if (_mm256_testz_si256(any, any)) continue;  // clear texels leave the target as it is
        const __m256i px = lerp8(A, B, wv);
        if (_mm256_testc_si256(px, alpha)) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 4), px);
        else blendNormal8(dst + i * 4, px);
    }
    if (i < n) {
        // The end of the row under a mask; the blend alone gives what both shortcuts give.
        const __m256i m = firstPixels(n - i);
        const __m256i px = lerp8(loadFirst(a + i * 4, m), loadFirst(b + i * 4, m), wv);
        storeFirst(dst + i * 4, m, overNormal8(px, loadFirst(dst + i * 4, m)));
    }
}

namespace {

// Four pixels' pairs of texels, mixed, as 16-bit lanes: pixels 0 and 1 in the low half,
// 2 and 3 in the high half.
AVX2_FN inline __m256i tapFour16(const uint8_t* row, const int32_t* at, const uint64_t* w) {
    const auto pair = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + at[k])); };
    const __m256i g = _mm256_set_m128i(_mm_unpacklo_epi64(pair(2), pair(3)), _mm_unpacklo_epi64(pair(0), pair(1)));
    const __m256i z = _mm256_setzero_si256();
    const __m256i even = _mm256_unpacklo_epi8(g, z), odd = _mm256_unpackhi_epi8(g, z);  // pixels 0, 2 and 1, 3
    return lerp16x(_mm256_unpacklo_epi64(even, odd), _mm256_unpackhi_epi64(even, odd),
                   _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w)));
}

}  // namespace

AVX2_FN void tapPairsOverAvx2(uint8_t* dst, const uint8_t* row, const int32_t* at, const uint64_t* w, int n) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Pixels 0 1 4 5 | 2 3 6 7 after the pack, put back in order.
        const __m256i px = _mm256_permute4x64_epi64(
            _mm256_packus_epi16(tapFour16(row, at + i, w + i), tapFour16(row, at + i + 4, w + i + 4)), 0xD8);
        if (_mm256_testz_si256(px, px)) continue;  // clear texels leave the target as it is
        if (_mm256_testc_si256(px, alpha)) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 4), px);
        else blendNormal8(dst + i * 4, px);
    }
    if (i < n) {
        // The end of the row: its columns repeated to fill a step, stored under a mask.
        int32_t atEnd[8];
        uint64_t wEnd[8];
        for (int k = 0; k < 8; ++k) atEnd[k] = at[std::min(i + k, n - 1)], wEnd[k] = w[std::min(i + k, n - 1)];
        const __m256i px = _mm256_permute4x64_epi64(
            _mm256_packus_epi16(tapFour16(row, atEnd, wEnd), tapFour16(row, atEnd + 4, wEnd + 4)), 0xD8);
        const __m256i m = firstPixels(n - i);
        storeFirst(dst + i * 4, m, overNormal8(px, loadFirst(dst + i * 4, m)));
    }
}

}  // namespace engine
#endif
