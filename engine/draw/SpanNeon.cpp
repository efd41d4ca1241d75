// The NEON loops for 64-bit ARM (every such CPU has NEON): four pixels to a 128-bit register,
// the plain loops' integer formulas, so the same pixels. Widening multiplies and rounding
// narrowing shifts round byte lanes exactly as mul255 and lerp do, so the clean taps never
// leave bytes; the rim works in 16-bit lanes, where its weights can reach 256.
#include "engine/draw/SpanVectors.h"

#if defined(TRESSALY_NEON)
#include <arm_neon.h>

#include "engine/draw/PixelOps.h"

namespace engine {
namespace {

using namespace pixel;

// x * f / 255 per byte, rounded like mul255: with t = x * f, (t + ((t + 128) >> 8) + 128) >> 8,
// which is mul255's (t' + (t' >> 8)) >> 8 for t' = t + 128. No sum passes 65407.
inline uint8x16_t mulDiv255(uint8x16_t x, uint8x16_t f) {
    const uint16x8_t lo = vmull_u8(vget_low_u8(x), vget_low_u8(f));
    const uint16x8_t hi = vmull_high_u8(x, f);
    return vrshrn_high_n_u16(vrshrn_n_u16(vrsraq_n_u16(lo, lo, 8), 8), vrsraq_n_u16(hi, hi, 8), 8);
}

// The same on 16-bit lanes that hold bytes.
inline uint16x8_t mulDiv255w(uint16x8_t x, uint16x8_t f) {
    const uint16x8_t t = vmulq_u16(x, f);
    return vrshrq_n_u16(vrsraq_n_u16(t, t, 8), 8);
}

// a + (b - a) * w / 256 per byte, w in 0..255, rounded like lerp: (a*256 - a*w + b*w + 128) >> 8.
// The true sum lies in 0..65280, so working modulo 2^16 is exact.
inline uint8x16_t lerpBytes(uint8x16_t a, uint8x16_t b, uint8x16_t w) {
    uint16x8_t lo = vshll_n_u8(vget_low_u8(a), 8), hi = vshll_high_n_u8(a, 8);
    lo = vmlal_u8(vmlsl_u8(lo, vget_low_u8(a), vget_low_u8(w)), vget_low_u8(b), vget_low_u8(w));
    hi = vmlal_high_u8(vmlsl_high_u8(hi, a, w), b, w);
    return vrshrn_high_n_u16(vrshrn_n_u16(lo, 8), hi, 8);
}

// The same on 16-bit lanes, w in 0..256.
inline uint16x8_t lerpWords(uint16x8_t a, uint16x8_t b, uint16x8_t w) {
    return vrshrq_n_u16(vmlaq_u16(vshlq_n_u16(a, 8), vsubq_u16(b, a), w), 8);
}

inline uint8x16_t bytes(const uint8_t (&b)[16]) { return vld1q_u8(b); }

// Byte indices that spread byte 3 (alpha) of each pixel over its four bytes.
constexpr uint8_t kAlphas[16] = {3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15};

inline uint8x16_t tintBytes(const SpanPaint& p) {
    return vreinterpretq_u8_u32(vdupq_n_u32(uint32_t(p.tint[0]) | uint32_t(p.tint[1]) << 8 |
                                            uint32_t(p.tint[2]) << 16 | uint32_t(p.tint[3]) << 24));
}

// Normal blend of four premultiplied pixels over d: s + d * (255 - sa) / 255, clamped. An
// opaque source gives s and a clear one d, as the plain blend's shortcuts do.
inline uint8x16_t overNormal(uint8x16_t s, uint8x16_t d, uint8x16_t alphas) {
    return vqaddq_u8(s, mulDiv255(d, vqtbl1q_u8(vmvnq_u8(s), alphas)));
}

// Blends four packed pixels into dst with any blend kind.
template <Kind K>
inline void blend4(uint8_t* dst, uint8x16_t s, uint8x16_t alphas, BlendFunc f) {
    if constexpr (K == Kind::Normal) {
        vst1q_u8(dst, overNormal(s, vld1q_u8(dst), alphas));
    } else if constexpr (K == Kind::Additive) {
        // d + s * sa / 255, clamped; a clear source adds nothing.
        vst1q_u8(dst, vqaddq_u8(vld1q_u8(dst), mulDiv255(s, vqtbl1q_u8(s, alphas))));
    } else {
        alignas(16) uint32_t px[4];
        vst1q_u8(reinterpret_cast<uint8_t*>(px), s);
        for (int j = 0; j < 4; ++j) store(dst + j * 4, blend<K>(px[j], load(dst + j * 4), f));
    }
}

// Blends the first n (< 4) of four packed pixels, through a copy so nothing past them is touched.
template <Kind K>
inline void blendPart(uint8_t* dst, uint8x16_t s, int n, uint8x16_t alphas, BlendFunc f) {
    alignas(16) uint8_t part[16] = {};
    std::memcpy(part, dst, size_t(n) * 4);
    blend4<K>(part, s, alphas, f);
    std::memcpy(dst, part, size_t(n) * 4);
}

// Per lane: edgeCover of texel index i with weight f over [lo, hi), given lo - 1 and hi - 1.
inline int32x4_t edgeCover4(int32x4_t i, int32x4_t f, int32x4_t loMinus1, int32x4_t hiMinus1) {
    const int32x4_t full = vdupq_n_s32(256);
    const uint32x4_t inside = vandq_u32(vcgtq_s32(i, loMinus1), vcltq_s32(i, hiMinus1));
    int32x4_t c = vandq_s32(vreinterpretq_s32_u32(inside), full);
    c = vbslq_s32(vceqq_s32(i, loMinus1), f, c);
    return vbslq_s32(vceqq_s32(i, hiMinus1), vsubq_s32(full, f), c);
}

// Per lane: the weight towards the second tap once the first is clamped to [lo, hi - 2]:
// 0 before the source, 256 past it (both taps then show the edge texel).
inline int32x4_t clampedWeight4(int32x4_t i, int32x4_t f, int32x4_t lo, int32x4_t hiMinus2) {
    const int32x4_t w = vbslq_s32(vcltq_s32(i, lo), vdupq_n_s32(0), f);
    return vbslq_s32(vcgtq_s32(i, hiMinus2), vdupq_n_s32(256), w);
}

// What every group of one quad shares, set up once per draw call.
struct Group {
    uint8x16_t alphas, tint, wy01, wy23, wx;  // the last three: byte 1 of lanes, spread
    uint16x8_t tintWords;
    uint8x16_t word01, word23;                       // words 0 of lanes 0, 1 (2, 3), each four times
    uint8x16_t word0, word1, word2, word3;           // word 0 of one lane, eight times
    int32x4_t tx0, txm1, txl, txl2, ty0, tym1, tyl, tyl2;
    int32x4_t uLo, uHi, vLo, vHi;  // the clean range of U and V, for clamped taps
    int32x4_t stride;
    const uint8_t* base;
    const uint8_t* below;  // base one row down: the lower taps
};

// The top and bottom taps of four pixels whose left taps sit at byte offsets off: pixels 0
// and 1 in t01 / b01, 2 and 3 in t23 / b23, each as its left and right texel.
struct Taps {
    uint8x16_t t01, b01, t23, b23;
};
inline Taps loadTaps(const Group& g, uint32x4_t off) {
    const uint32_t o0 = vgetq_lane_u32(off, 0), o1 = vgetq_lane_u32(off, 1);
    const uint32_t o2 = vgetq_lane_u32(off, 2), o3 = vgetq_lane_u32(off, 3);
    return {vcombine_u8(vld1_u8(g.base + o0), vld1_u8(g.base + o1)),
            vcombine_u8(vld1_u8(g.below + o0), vld1_u8(g.below + o1)),
            vcombine_u8(vld1_u8(g.base + o2), vld1_u8(g.base + o3)),
            vcombine_u8(vld1_u8(g.below + o2), vld1_u8(g.below + o3))};
}

// Four bilinear samples with every tap inside the source at U, V (coordinates less half a
// texel, a pixel per lane), tinted, packed.
template <bool Tint>
__attribute__((always_inline)) inline uint8x16_t sampleClean(const Group& g, int32x4_t U, int32x4_t V) {
    const int32x4_t off = vmlaq_s32(vshlq_n_s32(vshrq_n_s32(U, 16), 2), vshrq_n_s32(V, 16), g.stride);
    const Taps t = loadTaps(g, vreinterpretq_u32_s32(off));
    // The weights are the second byte of each coordinate as it stands.
    const uint8x16_t ub = vreinterpretq_u8_s32(U), vb = vreinterpretq_u8_s32(V);
    const uint32x4_t c01 = vreinterpretq_u32_u8(lerpBytes(t.t01, t.b01, vqtbl1q_u8(vb, g.wy01)));
    const uint32x4_t c23 = vreinterpretq_u32_u8(lerpBytes(t.t23, t.b23, vqtbl1q_u8(vb, g.wy23)));
    uint8x16_t s = lerpBytes(vreinterpretq_u8_u32(vuzp1q_u32(c01, c23)), vreinterpretq_u8_u32(vuzp2q_u32(c01, c23)),
                             vqtbl1q_u8(ub, g.wx));
    if constexpr (Tint) s = mulDiv255(s, g.tint);
    return s;
}

// sampleClean for a row's last group when the pixels it draws are clean: the lanes past the
// row's end are clamped into the clean range, only so that they read memory the source owns.
template <bool Tint>
inline uint8x16_t sampleClamped(const Group& g, int32x4_t U, int32x4_t V) {
    return sampleClean<Tint>(g, vminq_s32(vmaxq_s32(U, g.uLo), g.uHi), vminq_s32(vmaxq_s32(V, g.vLo), g.vHi));
}

// Four bilinear samples near or past the source's edge: taps clamped to the edge, times the
// edge cover, exactly like sampleRim (which equals the clean samples where taps are inside).
template <bool Tint>
inline uint8x16_t sampleEdge(const Group& g, int32x4_t U, int32x4_t V) {
    const int32x4_t x = vshrq_n_s32(U, 16), y = vshrq_n_s32(V, 16);
    const int32x4_t byte = vdupq_n_s32(255);
    const int32x4_t fx = vandq_s32(vshrq_n_s32(U, 8), byte), fy = vandq_s32(vshrq_n_s32(V, 8), byte);
    const uint8x16_t cover = vreinterpretq_u8_s32(
        vshrq_n_s32(vmulq_s32(edgeCover4(x, fx, g.txm1, g.txl), edgeCover4(y, fy, g.tym1, g.tyl)), 8));
    const uint8x16_t wx = vreinterpretq_u8_s32(clampedWeight4(x, fx, g.tx0, g.txl2));
    const uint8x16_t wy = vreinterpretq_u8_s32(clampedWeight4(y, fy, g.ty0, g.tyl2));
    const int32x4_t cx = vminq_s32(vmaxq_s32(x, g.tx0), g.txl2), cy = vminq_s32(vmaxq_s32(y, g.ty0), g.tyl2);
    const Taps t = loadTaps(g, vreinterpretq_u32_s32(vmlaq_s32(vshlq_n_s32(cx, 2), cy, g.stride)));
    const auto words = [](uint8x16_t v, uint8x16_t idx) { return vreinterpretq_u16_u8(vqtbl1q_u8(v, idx)); };
    // Down first, per pixel: its left and right texel side by side.
    const uint64x2_t c0 = vreinterpretq_u64_u16(
        lerpWords(vmovl_u8(vget_low_u8(t.t01)), vmovl_u8(vget_low_u8(t.b01)), words(wy, g.word0)));
    const uint64x2_t c1 =
        vreinterpretq_u64_u16(lerpWords(vmovl_high_u8(t.t01), vmovl_high_u8(t.b01), words(wy, g.word1)));
    const uint64x2_t c2 = vreinterpretq_u64_u16(
        lerpWords(vmovl_u8(vget_low_u8(t.t23)), vmovl_u8(vget_low_u8(t.b23)), words(wy, g.word2)));
    const uint64x2_t c3 =
        vreinterpretq_u64_u16(lerpWords(vmovl_high_u8(t.t23), vmovl_high_u8(t.b23), words(wy, g.word3)));
    // Then across, two pixels a register, and the cover.
    uint16x8_t h01 = lerpWords(vreinterpretq_u16_u64(vzip1q_u64(c0, c1)), vreinterpretq_u16_u64(vzip2q_u64(c0, c1)),
                               words(wx, g.word01));
    uint16x8_t h23 = lerpWords(vreinterpretq_u16_u64(vzip1q_u64(c2, c3)), vreinterpretq_u16_u64(vzip2q_u64(c2, c3)),
                               words(wx, g.word23));
    h01 = vrshrq_n_u16(vmulq_u16(h01, words(cover, g.word01)), 8);
    h23 = vrshrq_n_u16(vmulq_u16(h23, words(cover, g.word23)), 8);
    if constexpr (Tint) {
        h01 = mulDiv255w(h01, g.tintWords);
        h23 = mulDiv255w(h23, g.tintWords);
    }
    return vcombine_u8(vmovn_u16(h01), vmovn_u16(h23));
}

Group groupFor(const SpanSource& src, const SpanPaint& paint) {
    constexpr uint8_t wy01[16] = {1, 1, 1, 1, 1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 5, 5};
    constexpr uint8_t wy23[16] = {9, 9, 9, 9, 9, 9, 9, 9, 13, 13, 13, 13, 13, 13, 13, 13};
    constexpr uint8_t wx[16] = {1, 1, 1, 1, 5, 5, 5, 5, 9, 9, 9, 9, 13, 13, 13, 13};
    constexpr uint8_t word01[16] = {0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5};
    constexpr uint8_t word23[16] = {8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13};
    const auto word = [](uint8_t lane) {
        const uint8_t lo = uint8_t(lane * 4), hi = uint8_t(lane * 4 + 1);
        const uint8_t idx[16] = {lo, hi, lo, hi, lo, hi, lo, hi, lo, hi, lo, hi, lo, hi, lo, hi};
        return vld1q_u8(idx);
    };
    Group g;
    g.alphas = bytes(kAlphas);
    g.tint = tintBytes(paint);
    g.tintWords = vmovl_u8(vget_low_u8(g.tint));
    g.wy01 = bytes(wy01);
    g.wy23 = bytes(wy23);
    g.wx = bytes(wx);
    g.word01 = bytes(word01);
    g.word23 = bytes(word23);
    g.word0 = word(0);
    g.word1 = word(1);
    g.word2 = word(2);
    g.word3 = word(3);
    g.tx0 = vdupq_n_s32(src.tx0);
    g.txm1 = vdupq_n_s32(src.tx0 - 1);
    g.txl = vdupq_n_s32(src.tx1 - 1);
    g.txl2 = vdupq_n_s32(src.tx1 - 2);
    g.ty0 = vdupq_n_s32(src.ty0);
    g.tym1 = vdupq_n_s32(src.ty0 - 1);
    g.tyl = vdupq_n_s32(src.ty1 - 1);
    g.tyl2 = vdupq_n_s32(src.ty1 - 2);
    g.uLo = vdupq_n_s32(src.tx0 << 16);
    g.uHi = vdupq_n_s32(((src.tx1 - 1) << 16) - 1);
    g.vLo = vdupq_n_s32(src.ty0 << 16);
    g.vHi = vdupq_n_s32(((src.ty1 - 1) << 16) - 1);
    g.stride = vdupq_n_s32(src.stride);
    g.base = src.pixels;
    g.below = src.pixels + src.stride;
    return g;
}

// Every covered row of a quad in groups of four, set up once. Groups lying wholly inside a
// row's clean run take the clean taps, two at a time where they can (independent groups side
// by side keep more loads in flight); the others take the edge taps, except a row's last
// group whose drawn pixels are all clean. That group may be partial: lanes past its end blend
// a clear pixel where that leaves the target as it is and the row has room, and otherwise go
// through a copy.
template <Kind K, bool Tint>
void sampledQuadNeon(const TexelMap& map, Image& target, int y0, int y1, int x0, int x1, const SpanSource& src,
                     const SpanPaint& paint) {
    // The edge taps need two texels each way; 32-bit offsets need the image under 2 GiB.
    if (src.tx1 - src.tx0 < 2 || src.ty1 - src.ty0 < 2 || int64_t(src.stride) * src.ty1 >= (int64_t(1) << 31))
        return quadRows<&sampledRowPlain<K, Tint>>(map, target, y0, y1, x0, x1, src, paint);
    const Group g = groupFor(src, paint);
    const int32_t du = map.du(), dv = map.dv();
    const int32x4_t du4 = vdupq_n_s32(int32_t(uint32_t(du) * 4u)), dv4 = vdupq_n_s32(int32_t(uint32_t(dv) * 4u));
    const int32_t su[4] = {0, du, int32_t(uint32_t(du) * 2u), int32_t(uint32_t(du) * 3u)};
    const int32_t sv[4] = {0, dv, int32_t(uint32_t(dv) * 2u), int32_t(uint32_t(dv) * 3u)};
    const int32x4_t stepU = vld1q_s32(su), stepV = vld1q_s32(sv);
    const int32_t laneIndex[4] = {0, 1, 2, 3};
    const int32x4_t lanes = vld1q_s32(laneIndex);
    const bool roomAfter = blendKeepsTargetUnderClear(paint.blend);
    const int width = target.width();
    const RowTrim trim = rowTrimFor(map, target, x0, x1, src, paint);
    RowSpan spans[kRowBatch];
    for (int y = y0; y < y1; ++y) {
        if ((y - y0) % kRowBatch == 0)
            map.rowSpans(y, std::min(kRowBatch, y1 - y), x0, x1, spans, trim.cuts() ? &trim : nullptr);
        const RowSpan& span = spans[(y - y0) % kRowBatch];
        if (span.empty()) continue;
        uint8_t* dst = target.row(y) + span.x0 * 4;
        const int n = span.x1 - span.x0, i0 = span.i0, i1 = span.i1;
        int32x4_t U = vaddq_s32(vdupq_n_s32(int32_t(uint32_t(span.u) - 0x8000u)), stepU);
        int32x4_t V = vaddq_s32(vdupq_n_s32(int32_t(uint32_t(span.v) - 0x8000u)), stepV);
        for (int i = 0; i < n;) {
            if (i >= i0 && i + 8 <= i1) {
                const int32x4_t U2 = vaddq_s32(U, du4), V2 = vaddq_s32(V, dv4);
                const uint8x16_t p0 = sampleClean<Tint>(g, U, V);
                const uint8x16_t p1 = sampleClean<Tint>(g, U2, V2);
                blend4<K>(dst + i * 4, p0, g.alphas, paint.blend);
                blend4<K>(dst + i * 4 + 16, p1, g.alphas, paint.blend);
                U = vaddq_s32(U2, du4);
                V = vaddq_s32(V2, dv4);
                i += 8;
                continue;
            }
            // A row's last group is mostly clean in the lanes it draws.
            const uint8x16_t px = i < i0 || std::min(i + 4, n) > i1 ? sampleEdge<Tint>(g, U, V)
                                  : i + 4 <= i1                     ? sampleClean<Tint>(g, U, V)
                                                                    : sampleClamped<Tint>(g, U, V);
            U = vaddq_s32(U, du4);
            V = vaddq_s32(V, dv4);
            uint8_t* at = dst + i * 4;
            if (i + 4 <= n) {
                blend4<K>(at, px, g.alphas, paint.blend);
            } else if (roomAfter && span.x1 + (i + 4 - n) <= width) {
                const uint32x4_t live = vcltq_s32(lanes, vdupq_n_s32(n - i));
                blend4<K>(at, vandq_u8(px, vreinterpretq_u8_u32(live)), g.alphas, paint.blend);
            } else {
                blendPart<K>(at, px, n - i, g.alphas, paint.blend);
            }
            i += 4;
        }
    }
}

// True when all four pixels are opaque (alpha, the top byte, at 255 in each).
inline bool allOpaque(uint8x16_t s) { return vminvq_u32(vreinterpretq_u32_u8(s)) >= 0xFF000000u; }
inline bool allClear(uint8x16_t s) { return vmaxvq_u32(vreinterpretq_u32_u8(s)) == 0; }

template <Kind K, bool Tint>
void texelRunNeon(uint8_t* dst, const uint8_t* texels, int n, const SpanPaint& paint) {
    const uint8x16_t alphas = bytes(kAlphas), tint = tintBytes(paint);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint8x16_t s = vld1q_u8(texels + i * 4);
        if constexpr (Tint) s = mulDiv255(s, tint);
        if constexpr (K == Kind::Normal) {
            // Pictures are mostly wholly clear or wholly opaque stretches.
            if (allClear(s)) continue;
            if (allOpaque(s)) {
                vst1q_u8(dst + i * 4, s);
                continue;
            }
        }
        blend4<K>(dst + i * 4, s, alphas, paint.blend);
    }
    texelRun<K, Tint>(dst + i * 4, texels + i * 4, n - i, paint);
}

template <Kind K, bool T>
struct NeonQuad {
    static QuadFn fn(const SpanPaint&) { return &sampledQuadNeon<K, T>; }
};
template <Kind K, bool T>
struct NeonTexelRow {
    static TexelRowFn fn(const SpanPaint&) { return &texelRunNeon<K, T>; }
};

}  // namespace

QuadFn neonQuadFor(const SpanPaint& paint) { return pick<NeonQuad>(paint); }

TexelRowFn neonTexelRowFor(const SpanPaint& paint) { return pick<NeonTexelRow>(paint); }

void lerpRowsNeon(uint32_t* out, const uint8_t* a, const uint8_t* b, int n, uint32_t w) {
    const uint8x16_t wv = vdupq_n_u8(uint8_t(w));
    int i = 0;
    for (; i + 4 <= n; i += 4)
        vst1q_u8(reinterpret_cast<uint8_t*>(out + i), lerpBytes(vld1q_u8(a + i * 4), vld1q_u8(b + i * 4), wv));
    for (; i < n; ++i) out[i] = lerp(load(a + i * 4), load(b + i * 4), w);
}

namespace {

// One pixel's pair of texels, widened (the first texel low, the second high) and mixed.
inline uint16x4_t tapOne16(const uint8_t* row, int32_t at, const uint64_t* w) {
    const uint16x8_t p = vmovl_u8(vld1_u8(row + at));
    const uint16x4_t a = vget_low_u16(p), b = vget_high_u16(p);
    return vrshr_n_u16(vmla_u16(vshl_n_u16(a, 8), vsub_u16(b, a), vreinterpret_u16_u64(vld1_u64(w))), 8);
}

inline uint8x16_t tapFour(const uint8_t* row, const int32_t* at, const uint64_t* w) {
    const uint8x8_t lo = vmovn_u16(vcombine_u16(tapOne16(row, at[0], w), tapOne16(row, at[1], w + 1)));
    const uint8x8_t hi = vmovn_u16(vcombine_u16(tapOne16(row, at[2], w + 2), tapOne16(row, at[3], w + 3)));
    return vcombine_u8(lo, hi);
}

inline uint32_t tapOne(const uint8_t* row, int32_t at, uint64_t w) {
    return lerp(load(row + at), load(row + at + 4), uint32_t(w & 0xFFFF));
}

}  // namespace

void tapPairsNeon(uint32_t* out, const uint8_t* row, const int32_t* at, const uint64_t* w, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) vst1q_u8(reinterpret_cast<uint8_t*>(out + i), tapFour(row, at + i, w + i));
    for (; i < n; ++i) out[i] = tapOne(row, at[i], w[i]);
}

void tapPairsOverNeon(uint8_t* dst, const uint8_t* row, const int32_t* at, const uint64_t* w, int n) {
    const uint8x16_t alphas = bytes(kAlphas);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint8x16_t px = tapFour(row, at + i, w + i);
        if (allClear(px)) continue;  // clear texels leave the target as it is
        uint8_t* to = dst + i * 4;
        vst1q_u8(to, allOpaque(px) ? px : overNormal(px, vld1q_u8(to), alphas));
    }
    for (; i < n; ++i)
        store(dst + i * 4, blend<Kind::Normal>(tapOne(row, at[i], w[i]), load(dst + i * 4), BlendFunc::normal()));
}

void mixOverNeon(uint8_t* dst, const uint8_t* a, const uint8_t* b, int n, uint32_t w) {
    const uint8x16_t wv = vdupq_n_u8(uint8_t(w)), alphas = bytes(kAlphas);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint8x16_t A = vld1q_u8(a + i * 4), B = vld1q_u8(b + i * 4);
        if (allClear(vorrq_u8(A, B))) continue;  // clear texels leave the target as it is
        const uint8x16_t px = lerpBytes(A, B, wv);
        uint8_t* at = dst + i * 4;
        vst1q_u8(at, allOpaque(px) ? px : overNormal(px, vld1q_u8(at), alphas));
    }
    for (; i < n; ++i)
        store(dst + i * 4, blend<Kind::Normal>(lerp(load(a + i * 4), load(b + i * 4), w), load(dst + i * 4),
                                               BlendFunc::normal()));
}

void fillNormalNeon(uint8_t* dst, int n, uint32_t color) {
    const uint8x16_t s = vreinterpretq_u8_u32(vdupq_n_u32(color));
    const uint8x16_t inverse = vdupq_n_u8(uint8_t(255 - alphaOf(color)));
    int i = 0;
    for (; i + 4 <= n; i += 4) vst1q_u8(dst + i * 4, vqaddq_u8(s, mulDiv255(vld1q_u8(dst + i * 4), inverse)));
    fillRun<Kind::Normal>(dst + i * 4, n - i, color, BlendFunc::normal());
}

}  // namespace engine
#endif
