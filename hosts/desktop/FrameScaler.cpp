/*
 * Stretches a frame bilinearly in two stages: resize() turns the two sizes into tables of taps,
 * and scale() reads those tables for the pixels it redraws. A tap names two frame pixels and a
 * weight, with one table for columns and one for rows. A row goes first through the vector loops,
 * widest first, and the plain loop finishes the columns they leave. The paths blend across before
 * down and round at both steps, which is why their results agree bit for bit. resize() has to come
 * before windowArea() or scale(), since both do nothing while the tables are empty.
 */
#include "hosts/desktop/FrameScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/SpanKernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define FRAME_SCALER_X86 1
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#define FRAME_SCALER_NEON 1
#endif

namespace desktop {
namespace {

// a + (b - a) * w / 256, w in 0..256, rounded: the plain loop's mix.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) { return (a * (256 - w) + b * w + 128) >> 8; }

#if defined(FRAME_SCALER_X86)
// The plain mix per 16-bit lane: a*256 + (b - a)*w + 128 lies in 0..65408, so working
// modulo 2^16 is exact.
inline __m128i mix16(__m128i a, __m128i b, __m128i w) {
    // b - a may wrap below zero and the multiply keeps only the low 16 bits, yet the sum comes out
    // right. With a = 200, b = 100, w = 64: 51200 - 6400 + 128 = 44928, and 44928 >> 8 = 175.
    const __m128i t = _mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), w));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_set1_epi16(128)), 8);
}
// Compiled for AVX2 whatever the build's flags are, so it may run only after avx2InUse() has said
// yes.
__attribute__((target("avx2"))) inline __m256i mix16x(__m256i a, __m256i b, __m256i w) {
    const __m256i t = _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), w));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_set1_epi16(128)), 8);
}
// Frame pixels (R in the low byte) into the window's channel order, alpha opaque (or 0).
inline __m128i arrange(__m128i p, const FrameScaler::Layout& l, __m128i opaque) {
    const __m128i byte = _mm_set1_epi32(255);
    const __m128i r = _mm_sll_epi32(_mm_and_si128(p, byte), _mm_cvtsi32_si128(l.red));
    const __m128i g = _mm_sll_epi32(_mm_and_si128(_mm_srli_epi32(p, 8), byte), _mm_cvtsi32_si128(l.green));
    const __m128i b = _mm_sll_epi32(_mm_and_si128(_mm_srli_epi32(p, 16), byte), _mm_cvtsi32_si128(l.blue));
    return _mm_or_si128(_mm_or_si128(r, g), _mm_or_si128(b, opaque));
}
__attribute__((target("avx2"))) inline __m256i arrange(__m256i p, const FrameScaler::Layout& l, __m256i opaque) {
    const __m256i byte = _mm256_set1_epi32(255);
    const __m256i r = _mm256_sll_epi32(_mm256_and_si256(p, byte), _mm_cvtsi32_si128(l.red));
    const __m256i g = _mm256_sll_epi32(_mm256_and_si256(_mm256_srli_epi32(p, 8), byte), _mm_cvtsi32_si128(l.green));
    const __m256i b = _mm256_sll_epi32(_mm256_and_si256(_mm256_srli_epi32(p, 16), byte), _mm_cvtsi32_si128(l.blue));
    return _mm256_or_si256(_mm256_or_si256(r, g), _mm256_or_si256(b, opaque));
}
#endif

}  // namespace

// Maps each of `to` window pixels to a pair of frame pixels. For from = 4 and to = 8 the step is
// 0.5: window pixel 1 lands at 1.5 * 0.5 - 0.5 = 0.25 and gives {0, 1, 64}, while pixel 7 lands at
// 3.25, is held at 3 and gives {3, 3, 0}. Neither i0 nor i1 decreases from one tap to the next,
// which windowArea() relies on.
std::vector<FrameScaler::Tap> FrameScaler::taps(int from, int to) {
    std::vector<Tap> out(size_t(std::max(to, 0)));
    // With no frame pixels the clamp below would get an upper bound under its lower one, so the
    // zeroed taps go back as they are.
    if (from <= 0) return out;
    const double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        // The window pixel's centre in frame pixels, kept inside the frame.
        const double c = std::clamp((i + 0.5) * step - 0.5, 0.0, double(from - 1));
        const int i0 = int(std::floor(c));
        const uint32_t w = uint32_t(std::lround((c - i0) * 256));
        // Rounding can bring the weight to 256, for a fraction such as 0.999. The tap then moves
        // on to the next pixel with weight 0, so a stored weight stays in 0..255.
        out[size_t(i)] = w >= 256 ? Tap{std::min(i0 + 1, from - 1), std::min(i0 + 1, from - 1), 0}
                                  : Tap{i0, std::min(i0 + 1, from - 1), w};
    }
    return out;
}

// Rebuilds both tables, and the flat copies of the column taps that the vector loops load
// directly. pairs_ and weights_ either cover every column or are empty, and empty sends
// scaleRowVector() straight back to the plain loop.
void FrameScaler::resize(int frameW, int frameH, int windowW, int windowH) {
    frameW_ = frameW;
    frameH_ = frameH;
    cols_ = taps(frameW, windowW);
    rows_ = taps(frameH, windowH);
    pairs_.clear();
    weights_.clear();
    if (frameW < 2) return;  // the vector loops read pairs of neighbours
    for (const Tap& t : cols_) {
        // A tap of one pixel (i1 == i0, weight 0) reads it as the second of a pair, so no
        // read passes the row's end.
        const bool single = t.i1 == t.i0;
        // In a frame 4 pixels wide the tap {3, 3, 0} becomes the pair starting at pixel 2 with
        // weight 256: bytes 8 to 15 of a 16-byte row, and the mix yields pixel 3 alone. A pair
        // starting at pixel 3 would read 4 bytes past the row.
        const int first = single ? std::max(t.i0 - 1, 0) : t.i0;
        const uint32_t w = single ? (t.i0 > 0 ? 256 : 0) : t.w;
        pairs_.push_back(first * 4);
        weights_.insert(weights_.end(), 4, uint16_t(w));
    }
}

// The run starts at the first tap whose second pixel reaches lo and ends at the first tap whose
// first pixel is at or past hi. For 4 frame columns over 8 window columns, the changed columns [2,
// 3) give [3, 7). A tap counts even when its second weight is 0, so the run can be a little too
// wide but never too narrow.
engine::PixelRect FrameScaler::windowArea(const engine::PixelRect& changed) const {
    if (changed.empty() || cols_.empty() || rows_.empty()) return {};
    // The taps grow with the index, so the window pixels that read a frame pixel of the
    // rectangle form one run each way.
    const auto run = [](const std::vector<Tap>& t, int lo, int hi) {
        const auto first = std::partition_point(t.begin(), t.end(), [lo](const Tap& k) { return k.i1 < lo; });
        const auto last = std::partition_point(first, t.end(), [hi](const Tap& k) { return k.i0 < hi; });
        return std::pair<int, int>(int(first - t.begin()), int(last - t.begin()));
    };
    const auto [x0, x1] = run(cols_, changed.x0, changed.x1);
    const auto [y0, y1] = run(rows_, changed.y0, changed.y1);
    return {x0, y0, x1, y1};
}

#if defined(FRAME_SCALER_X86)
namespace {

// Eight window pixels a step: pixels x..x+3 in the low half of each register, x+4..x+7 in the
// high half, so the in-lane unpacks and the pack keep them in order.
__attribute__((target("avx2"))) int scaleRowAvx2(const uint8_t* top, const uint8_t* bottom, uint32_t wy,
                                                 uint32_t* out, int x, int x1, const int32_t* pairs,
                                                 const uint16_t* weights, const FrameScaler::Layout& l) {
    const __m256i wyv = _mm256_set1_epi16(short(wy));
    const __m256i opaque = _mm256_set1_epi32(l.hasAlpha ? int(0xffu << l.alpha) : 0);
    const auto pairOf = [&](const uint8_t* row, int j) __attribute__((target("avx2"))) {
        // Pixel j's pair in the low half, pixel j + 4's in the high half.
        const __m128i p = _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + pairs[j]))),
                         reinterpret_cast<const double*>(row + pairs[j + 4])));
        return _mm256_cvtepu8_epi16(p);
    };
    const auto weightsOf = [&](int j) __attribute__((target("avx2"))) {
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + j * 4));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + (j + 4) * 4));
        return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
    };
    const auto across = [&](const uint8_t* row, int j) __attribute__((target("avx2"))) {
        // p holds the pairs of columns j and j + 4, q those of j + 1 and j + 5. The unpacks
        // regroup them into first pixels and second pixels, so one mix blends four window pixels
        // across.
        const __m256i p = pairOf(row, j), q = pairOf(row, j + 1);
        return mix16x(_mm256_unpacklo_epi64(p, q), _mm256_unpackhi_epi64(p, q), weightsOf(j));
    };
    for (; x + 8 <= x1; x += 8) {
        const __m256i v01 = mix16x(across(top, x), across(bottom, x), wyv);
        const __m256i v23 = mix16x(across(top, x + 2), across(bottom, x + 2), wyv);
        // v01 holds pixels 0, 1, 4, 5 of the step and v23 holds 2, 3, 6, 7; the pack works within
        // each half and so restores the order 0 to 7. Values are at most 255, so its saturation
        // changes nothing.
        const __m256i p = _mm256_packus_epi16(v01, v23);
        const __m256i o = arrange(p, l, opaque);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), o);
    }
    return x;
}

int scaleRowSse2(const uint8_t* top, const uint8_t* bottom, uint32_t wy, uint32_t* out, int x, int x1,
                 const int32_t* pairs, const uint16_t* weights, const FrameScaler::Layout& l) {
    const __m128i z = _mm_setzero_si128(), wyv = _mm_set1_epi16(short(wy));
    const __m128i opaque = _mm_set1_epi32(l.hasAlpha ? int(0xffu << l.alpha) : 0);
    const auto across = [&](const uint8_t* row, int j) {
        const __m128i p = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + pairs[j])), z);
        const __m128i q = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + pairs[j + 1])), z);
        return mix16(_mm_unpacklo_epi64(p, q), _mm_unpackhi_epi64(p, q),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + j * 4)));
    };
    for (; x + 4 <= x1; x += 4) {
        const __m128i v01 = mix16(across(top, x), across(bottom, x), wyv);
        const __m128i v23 = mix16(across(top, x + 2), across(bottom, x + 2), wyv);
        const __m128i o = arrange(_mm_packus_epi16(v01, v23), l, opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), o);
    }
    return x;
}

}  // namespace
#endif

int FrameScaler::scaleRowVector(const uint8_t* top, const uint8_t* bottom, uint32_t wy, uint32_t* out, int x0, int x1,
                                const Layout& layout) const {
    if (pairs_.empty()) return x0;
#if defined(FRAME_SCALER_X86)
    // Each loop hands on the column it reached: with 23 columns from 0, AVX2 draws 16, SSE2 the
    // next 4, and 3 are left for the plain loop in scale().
    if (engine::avx2InUse()) x0 = scaleRowAvx2(top, bottom, wy, out, x0, x1, pairs_.data(), weights_.data(), layout);
    return scaleRowSse2(top, bottom, wy, out, x0, x1, pairs_.data(), weights_.data(), layout);
#elif defined(FRAME_SCALER_NEON)
    const uint16x8_t wyv = vdupq_n_u16(uint16_t(wy));
    const uint32x4_t byte = vdupq_n_u32(255);
    const uint32x4_t opaque = vdupq_n_u32(layout.hasAlpha ? 0xffu << layout.alpha : 0);
    const int32x4_t red = vdupq_n_s32(layout.red), green = vdupq_n_s32(layout.green), blue = vdupq_n_s32(layout.blue);
    // The plain mix per 16-bit lane, exact modulo 2^16 (the true sum lies in 0..65280).
    const auto mixWords = [](uint16x8_t a, uint16x8_t b, uint16x8_t w) {
        // vrshrq_n_u16 adds the rounding 128 itself before it shifts.
        return vrshrq_n_u16(vmlaq_u16(vshlq_n_u16(a, 8), vsubq_u16(b, a), w), 8);
    };
    const auto across = [&](const uint8_t* row, int j) {
        const uint64x2_t p = vreinterpretq_u64_u16(vmovl_u8(vld1_u8(row + pairs_[size_t(j)])));
        const uint64x2_t q = vreinterpretq_u64_u16(vmovl_u8(vld1_u8(row + pairs_[size_t(j) + 1])));
        return mixWords(vreinterpretq_u16_u64(vzip1q_u64(p, q)), vreinterpretq_u16_u64(vzip2q_u64(p, q)),
                        vld1q_u16(weights_.data() + size_t(j) * 4));
    };
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
        const uint16x8_t v01 = mixWords(across(top, x), across(bottom, x), wyv);
        const uint16x8_t v23 = mixWords(across(top, x + 2), across(bottom, x + 2), wyv);
        const uint32x4_t p = vreinterpretq_u32_u8(vcombine_u8(vmovn_u16(v01), vmovn_u16(v23)));
        const uint32x4_t r = vshlq_u32(vandq_u32(p, byte), red);
        const uint32x4_t g = vshlq_u32(vandq_u32(vshrq_n_u32(p, 8), byte), green);
        const uint32x4_t b = vshlq_u32(vandq_u32(vshrq_n_u32(p, 16), byte), blue);
        vst1q_u32(out + x, vorrq_u32(vorrq_u32(r, g), vorrq_u32(b, opaque)));
    }
    return x;
#else
    (void)top, (void)bottom, (void)wy, (void)out, (void)x1, (void)layout;
    return x0;
#endif
}

// `pixels` must point at window pixel (0, 0), not at the corner of `area`, because rows and
// columns are offset by their full window index. `area` may reach past the window; it is clipped.
void FrameScaler::scale(const engine::Image& frame, const engine::PixelRect& area, uint8_t* pixels, int pitch,
                        const Layout& layout) const {
    // The taps index a frame of one size and could point past the pixels of a smaller one, so a
    // frame of another size draws nothing.
    if (frame.width() != frameW_ || frame.height() != frameH_) return;
    const engine::PixelRect r = area.intersect({0, 0, windowWidth(), windowHeight()});
    if (r.empty()) return;
    const uint32_t opaque = layout.hasAlpha ? 0xffu << layout.alpha : 0;
    for (int y = r.y0; y < r.y1; ++y) {
        const Tap& ty = rows_[size_t(y)];
        const uint8_t* top = frame.row(ty.i0);
        const uint8_t* bottom = frame.row(ty.i1);
        auto* out = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(pitch));
        const int from = vectors_ ? scaleRowVector(top, bottom, ty.w, out, r.x0, r.x1, layout) : r.x0;
        for (int x = from; x < r.x1; ++x) {
            const Tap& tx = cols_[size_t(x)];
            const uint8_t *a = top + tx.i0 * 4, *b = top + tx.i1 * 4, *c = bottom + tx.i0 * 4, *d = bottom + tx.i1 * 4;
            uint32_t ch[3];
            // Across in both rows first, then down, rounding each time. The other order could
            // round differently and break the match with the vector loops.
            for (int k = 0; k < 3; ++k) ch[k] = mix(mix(a[k], b[k], tx.w), mix(c[k], d[k], tx.w), ty.w);
            out[x] = ch[0] << layout.red | ch[1] << layout.green | ch[2] << layout.blue | opaque;
        }
    }
}

}  // namespace desktop
