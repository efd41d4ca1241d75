#include "engine/draw/TexelMap.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__) && defined(__SSE2__)
#include <immintrin.h>
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace engine {
namespace {

constexpr double kFixed = 65536.0;
// A texel step above this per pixel means the quad is thinner than 1/4096 of a pixel in
// some direction: invisible, and it would overflow the 16.16 stepping.
constexpr double kMaxStep = 4096.0;

// Floor and ceiling of values already clamped well inside int.
inline int floorInt(double v) {
    const int i = static_cast<int>(v);
    return i - (v < i);
}
inline int ceilInt(double v) {
    const int i = static_cast<int>(v);
    return i + (v > i);
}

}  // namespace

TexelMap::TexelMap(const Rect& source, Size size, const Affine& t, int targetHeight, int tx0,
                   int ty0, int tx1, int ty1, double grow)
    : tx0_(tx0), ty0_(ty0), tx1_(tx1), ty1_(ty1) {
    const double sx = source.origin.x, sy = source.origin.y;
    const double sw = source.size.width, sh = source.size.height;
    const double w = size.width, h = size.height;
    if (!(sw > 0 && sh > 0 && w > 0 && h > 0) || tx1 <= tx0 || ty1 <= ty0) return;
    const double kx = w / sw, ky = h / sh;
    const double H = targetHeight;

    // Texel (u, v) -> pixel space (X, Y), Y down: the source-to-local scale, the transform,
    // then the flip from y-up target space to rows.
    const double fa = t.a * kx, fc = -t.c * ky;
    const double fb = -t.b * kx, fd = t.d * ky;
    const double fx = -t.a * kx * sx + t.c * (h + ky * sy) + t.tx;
    const double fy = H - (-t.b * kx * sx + t.d * (h + ky * sy) + t.ty);
    const double det = fa * fd - fc * fb;
    ia_ = fd / det;
    ic_ = -fc / det;
    ib_ = -fb / det;
    id_ = fa / det;
    iu_ = (fc * fy - fd * fx) / det;
    iv_ = (fb * fx - fa * fy) / det;
    for (double c : {ia_, ib_, ic_, id_})
        if (!std::isfinite(c) || std::fabs(c) > kMaxStep) return;
    if (!std::isfinite(iu_) || !std::isfinite(iv_) || !std::isfinite(fx) || !std::isfinite(fy)) return;

    u0_ = sx - grow;
    u1_ = sx + sw + grow;
    v0_ = sy - grow;
    v1_ = sy + sh + grow;
    rowTop_ = 1e300;
    rowBottom_ = -1e300;
    for (double u : {u0_, u1_})
        for (double v : {v0_, v1_}) {
            const double Y = fb * u + fd * v + fy;
            rowTop_ = std::min(rowTop_, Y);
            rowBottom_ = std::max(rowBottom_, Y);
        }
    if (!std::isfinite(rowTop_) || !std::isfinite(rowBottom_)) return;

    du_ = static_cast<int32_t>(std::llround(ia_ * kFixed));
    dv_ = static_cast<int32_t>(std::llround(ib_ * kFixed));
    coverU_ = Band::of(ia_, ic_, iu_, u0_, u1_);
    coverV_ = Band::of(ib_, id_, iv_, v0_, v1_);
    cleanU_ = Band::of(ia_, ic_, iu_, tx0 + 0.5, tx1 - 0.5);
    cleanV_ = Band::of(ib_, id_, iv_, ty0 + 0.5, ty1 - 0.5);
    anyFlat_ = coverU_.flat || coverV_.flat;

    // One to one on pixel centres: texel x + offX is pixel x exactly, so no filtering is needed.
    aligned_ = ia_ == 1 && ib_ == 0 && ic_ == 0 && id_ == 1 && std::fabs(iu_) < 1e9 &&
               std::fabs(iv_) < 1e9 && iu_ == std::round(iu_) && iv_ == std::round(iv_);
    if (aligned_) {
        offX_ = static_cast<int>(iu_);
        offY_ = static_cast<int>(iv_);
        // Texel t is drawn when its centre t + 0.5 lies in the covered region.
        ax0_ = std::max(tx0, static_cast<int>(std::ceil(std::clamp(u0_ - 0.5, -1e9, 1e9))));
        ax1_ = std::min(tx1, static_cast<int>(std::floor(std::clamp(u1_ - 0.5, -1e9, 1e9))) + 1);
        ay0_ = std::max(ty0, static_cast<int>(std::ceil(std::clamp(v0_ - 0.5, -1e9, 1e9))));
        ay1_ = std::min(ty1, static_cast<int>(std::floor(std::clamp(v1_ - 0.5, -1e9, 1e9))) + 1);
    }
    valid_ = true;
}

void TexelMap::clipRows(int& y0, int& y1) const {
    if (!valid_) {
        y1 = y0;
        return;
    }
    // Rows whose centre y + 0.5 lies within the quad's vertical extent.
    const double top = std::clamp(std::ceil(rowTop_ - 0.5), y0 - 1.0, y1 + 1.0);
    const double bottom = std::clamp(std::floor(rowBottom_ - 0.5), y0 - 1.0, y1 + 1.0);
    y0 = std::max(y0, static_cast<int>(top));
    y1 = std::min(y1, static_cast<int>(bottom) + 1);
}

TexelMap::Band TexelMap::Band::of(double a, double c, double b, double min, double max) {
    Band band;
    if (std::fabs(a) < 1e-12) {
        // Constant along rows: no bound on X; whether the row is inside is checked apart.
        band = {-1e300, 1e300, 0, true, c, b, min, max};
        return band;
    }
    const double r = 1 / a;
    band.lo = (min - b) * r;
    band.hi = (max - b) * r;
    if (r < 0) std::swap(band.lo, band.hi);
    band.slope = -c * r;
    return band;
}

bool TexelMap::Band::rowInside(double Y) const {
    if (!flat) return true;
    const double v = c * Y + b;
    return v >= min && v <= max;
}

RowSpan TexelMap::coverage(int y, int x0, int x1) const {
    RowSpan s;
    if (!valid_ || x1 <= x0) return s;
    const double Y = y + 0.5;
    const double xlo = std::max({x0 + 0.5, coverU_.lo + coverU_.slope * Y, coverV_.lo + coverV_.slope * Y});
    const double xhi = std::min({x1 - 0.5, coverU_.hi + coverU_.slope * Y, coverV_.hi + coverV_.slope * Y});
    if (!(xlo <= xhi)) return s;
    if (anyFlat_ && !(coverU_.rowInside(Y) && coverV_.rowInside(Y))) return s;
    // Pixels whose centre k + 0.5 lies in [xlo, xhi]; xlo and xhi are inside the columns.
    s.x0 = ceilInt(xlo - 0.5);
    s.x1 = floorInt(xhi - 0.5) + 1;
    return s;
}

RowSpan TexelMap::startingAt(RowSpan s, int x0) const {
    if (s.empty() || x0 <= s.x0) return s;
    const int k = x0 - s.x0;
    if (k >= s.x1 - s.x0) return RowSpan{};
    s.x0 = x0;
    s.u = int32_t(int64_t(s.u) + int64_t(k) * du_);
    s.v = int32_t(int64_t(s.v) + int64_t(k) * dv_);
    s.i0 = std::max(s.i0 - k, 0);
    s.i1 = std::max(s.i1 - k, 0);
    if (s.i1 <= s.i0) s.i0 = s.i1 = 0;
    return s;
}

void TexelMap::trimToClean(int64_t u0, int64_t v0, bool withV, int& a, int& b) const {
    const int64_t uLo = int64_t(tx0_) << 16, uHi = (int64_t(tx1_ - 1) << 16) - 1;
    const int64_t vLo = int64_t(ty0_) << 16, vHi = (int64_t(ty1_ - 1) << 16) - 1;
    const auto clean = [&](int i) {
        const int64_t uu = u0 + int64_t(i) * du_;
        if (uu < uLo || uu > uHi) return false;
        if (!withV) return true;
        const int64_t vv = v0 + int64_t(i) * dv_;
        return vv >= vLo && vv <= vHi;
    };
    while (a <= b && !clean(a)) ++a;
    while (b >= a && !clean(b)) --b;
}

RowSpan TexelMap::rowSpan(int y, int x0, int x1) const {
    // From the target's left edge whatever the scissor (see startingAt).
    if (x0 > 0) return startingAt(rowSpan(y, 0, x1), x0);
    RowSpan s = coverage(y, x0, x1);
    if (s.empty()) return s;
    const double X = s.x0 + 0.5, Y = y + 0.5;
    // Clamped so that rounding at the region's edge can never push the fixed-point values far.
    const double u = std::clamp(ia_ * X + ic_ * Y + iu_, u0_ - 1, u1_ + 1);
    const double v = std::clamp(ib_ * X + id_ * Y + iv_, v0_ - 1, v1_ + 1);
    s.u = floorInt(u * kFixed + 0.5);
    s.v = floorInt(v * kFixed + 0.5);

    // The clean run: taps floor(c - 0.5) and the one after both inside [t0, t1), i.e. in 16.16
    // c - 0.5 from t0 << 16 up to ((t1 - 1) << 16) - 1. Estimated in doubles, then trimmed
    // until both ends pass the exact test on the stepped values (the passing pixels form one
    // interval, so both ends passing means all between do).
    const double lo = std::max({X, cleanU_.lo + cleanU_.slope * Y, cleanV_.lo + cleanV_.slope * Y});
    const double hi = std::min({s.x1 - 0.5, cleanU_.hi + cleanU_.slope * Y, cleanV_.hi + cleanV_.slope * Y});
    if (!(lo <= hi)) return s;
    if (anyFlat_ && !(cleanU_.rowInside(Y) && cleanV_.rowInside(Y))) return s;
    int a = ceilInt(lo - X), b = floorInt(hi - X);
    trimToClean(int64_t(s.u) - 0x8000, int64_t(s.v) - 0x8000, true, a, b);
    if (a <= b) {
        s.i0 = a;
        s.i1 = b + 1;
    }
    return s;
}

// rowSpan's sums with the row left out: for an upright quad the U bands do not slope and the
// V bands are flat, so every term here adds a zero to what the row would add, and only the
// V bands' row test and v itself depend on the row (see uprightRow).
TexelMap::UprightColumns TexelMap::uprightColumns(int x0, int x1) const {
    UprightColumns c;
    const int base = x0 > 0 ? 0 : x0;  // rowSpan works from column 0 under a scissor
    if (!valid_ || x1 <= base) return c;
    const double Y = 0.5;  // any row: the terms it enters are zero
    const double xlo = std::max({base + 0.5, coverU_.lo + coverU_.slope * Y, coverV_.lo + coverV_.slope * Y});
    const double xhi = std::min({x1 - 0.5, coverU_.hi + coverU_.slope * Y, coverV_.hi + coverV_.slope * Y});
    if (!(xlo <= xhi)) return c;
    if (anyFlat_ && !coverU_.rowInside(Y)) return c;
    RowSpan s;
    s.x0 = ceilInt(xlo - 0.5);
    s.x1 = floorInt(xhi - 0.5) + 1;
    c.live = true;
    if (s.empty()) {
        c.span = s;
        return c;
    }
    const double X = s.x0 + 0.5;
    c.X = X;
    const double u = std::clamp(ia_ * X + ic_ * Y + iu_, u0_ - 1, u1_ + 1);
    s.u = floorInt(u * kFixed + 0.5);
    // The clean run on u alone; v is the same along the row (dv is zero), so a row either
    // keeps all of it or none.
    const double lo = std::max({X, cleanU_.lo + cleanU_.slope * Y, cleanV_.lo + cleanV_.slope * Y});
    const double hi = std::min({s.x1 - 0.5, cleanU_.hi + cleanU_.slope * Y, cleanV_.hi + cleanV_.slope * Y});
    if (lo <= hi && !(anyFlat_ && !cleanU_.rowInside(Y))) {
        int a = ceilInt(lo - X), b = floorInt(hi - X);
        trimToClean(int64_t(s.u) - 0x8000, 0, false, a, b);
        if (a <= b) {
            s.i0 = a;
            s.i1 = b + 1;
            c.shiftClean = true;
        }
    }
    c.span = startingAt(s, x0);
    return c;
}

RowSpan TexelMap::uprightRow(int y, const UprightColumns& c) const {
    if (!c.live) return RowSpan{};
    const double Y = y + 0.5;
    if (!coverV_.rowInside(Y)) return RowSpan{};
    RowSpan s = c.span;
    if (s.empty()) return s;
    const double v = std::clamp(ib_ * c.X + id_ * Y + iv_, v0_ - 1, v1_ + 1);
    s.v = floorInt(v * kFixed + 0.5);
    const int64_t vv = int64_t(s.v) - 0x8000;
    const bool clean = c.shiftClean && cleanV_.rowInside(Y) && vv >= int64_t(ty0_) << 16 &&
                       vv <= (int64_t(ty1_ - 1) << 16) - 1;
    if (!clean) s.i0 = s.i1 = 0;
    return s;
}

#if defined(__x86_64__) && defined(__GNUC__) && defined(__SSE2__)
namespace {
// base + slope * Y per lane.
__attribute__((target("avx2"))) inline __m256d lineAt(double base, double slope, __m256d Y) {
    return _mm256_add_pd(_mm256_set1_pd(base), _mm256_mul_pd(_mm256_set1_pd(slope), Y));
}
// a*X + c*Y + b per lane, clamped to [lo, hi].
__attribute__((target("avx2"))) inline __m256d mapAt(double a, double c, double b, __m256d X, __m256d Y, double lo,
                                                     double hi) {
    const __m256d t = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(a), X), _mm256_mul_pd(_mm256_set1_pd(c), Y)),
                                    _mm256_set1_pd(b));
    return _mm256_min_pd(_mm256_max_pd(t, _mm256_set1_pd(lo)), _mm256_set1_pd(hi));
}
}  // namespace

// Four rows at a time in double lanes: the sums of rowSpan, with the clean run's estimate;
// the exact trim is left to finishSpans.
__attribute__((target("avx2"))) void TexelMap::spanLanesAvx2(int y, int count, int x0, int x1, const RowTrim* trim,
                                                             Lanes& l) const {
    const __m256d half = _mm256_set1_pd(0.5), one = _mm256_set1_pd(1.0), fixed = _mm256_set1_pd(kFixed);
    const __m256d left = _mm256_set1_pd(x0 + 0.5), right = _mm256_set1_pd(x1 - 0.5);
    const __m128i du = _mm_set1_epi32(du_), dv = _mm_set1_epi32(dv_), centre = _mm_set1_epi32(0x8000);
    const __m128i uLo = _mm_set1_epi32(tx0_ << 16), uHi = _mm_set1_epi32(((tx1_ - 1) << 16) - 1);
    const __m128i vLo = _mm_set1_epi32(ty0_ << 16), vHi = _mm_set1_epi32(((ty1_ - 1) << 16) - 1);
    // Whether the stepped taps of pixel i (from the first covered one) all exist.
    const auto clean = [&](__m128i u, __m128i v, __m128i i) __attribute__((target("avx2"))) {
        const __m128i uu = _mm_sub_epi32(_mm_add_epi32(u, _mm_mullo_epi32(i, du)), centre);
        const __m128i vv = _mm_sub_epi32(_mm_add_epi32(v, _mm_mullo_epi32(i, dv)), centre);
        const __m128i outU = _mm_or_si128(_mm_cmplt_epi32(uu, uLo), _mm_cmpgt_epi32(uu, uHi));
        const __m128i outV = _mm_or_si128(_mm_cmplt_epi32(vv, vLo), _mm_cmpgt_epi32(vv, vHi));
        return _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(outU, outV))) ^ 15;
    };
    l.drawn = l.clean = l.exact = 0;
    for (int k = 0; k < count; k += 4) {
        const __m256d Y = _mm256_add_pd(_mm256_set1_pd(y + k + 0.5), _mm256_setr_pd(0, 1, 2, 3));
        const __m256d xlo = _mm256_max_pd(_mm256_max_pd(left, lineAt(coverU_.lo, coverU_.slope, Y)), lineAt(coverV_.lo, coverV_.slope, Y));
        const __m256d xhi = _mm256_min_pd(_mm256_min_pd(right, lineAt(coverU_.hi, coverU_.slope, Y)), lineAt(coverV_.hi, coverV_.slope, Y));
        int drawn = _mm256_movemask_pd(_mm256_cmp_pd(xlo, xhi, _CMP_LE_OQ));
        // Kept inside the columns even for dead rows, so every conversion stays in range.
        const __m256d lo0 = _mm256_ceil_pd(_mm256_sub_pd(_mm256_min_pd(xlo, right), half));
        const __m256d hi0 = _mm256_add_pd(_mm256_floor_pd(_mm256_sub_pd(_mm256_max_pd(xhi, left), half)), one);
        const __m256d X = _mm256_add_pd(lo0, half);
        const __m256d u = mapAt(ia_, ic_, iu_, X, Y, u0_ - 1, u1_ + 1);
        const __m256d v = mapAt(ib_, id_, iv_, X, Y, v0_ - 1, v1_ + 1);
        const __m256d clo = _mm256_max_pd(_mm256_max_pd(X, lineAt(cleanU_.lo, cleanU_.slope, Y)), lineAt(cleanV_.lo, cleanV_.slope, Y));
        const __m256d chi = _mm256_min_pd(_mm256_min_pd(_mm256_sub_pd(hi0, half), lineAt(cleanU_.hi, cleanU_.slope, Y)),
                                          lineAt(cleanV_.hi, cleanV_.slope, Y));
        const int cleanLive = _mm256_movemask_pd(_mm256_cmp_pd(clo, chi, _CMP_LE_OQ));
        // The columns drawn: all the covered ones, or those the hull's sides keep.
        __m256d keepLo = lo0, keepHi = hi0;
        if (trim) {
            __m256d tlo = xlo, thi = xhi;
            for (int j = 0; j < trim->left_.count; ++j)
                tlo = _mm256_max_pd(tlo, lineAt(trim->left_.base[j], trim->left_.slope[j], Y));
            for (int j = 0; j < trim->right_.count; ++j)
                thi = _mm256_min_pd(thi, lineAt(trim->right_.base[j], trim->right_.slope[j], Y));
            const __m256d inRows = _mm256_and_pd(_mm256_cmp_pd(Y, _mm256_set1_pd(trim->top_), _CMP_GE_OQ),
                                                 _mm256_cmp_pd(Y, _mm256_set1_pd(trim->bottom_), _CMP_LE_OQ));
            drawn &= _mm256_movemask_pd(_mm256_and_pd(inRows, _mm256_cmp_pd(tlo, thi, _CMP_LE_OQ)));
            keepLo = _mm256_ceil_pd(_mm256_sub_pd(_mm256_min_pd(tlo, right), half));
            keepHi = _mm256_add_pd(_mm256_floor_pd(_mm256_sub_pd(_mm256_max_pd(thi, left), half)), one);
        }
        const __m128i first = _mm256_cvttpd_epi32(lo0);
        const __m128i from = _mm_sub_epi32(_mm256_cvttpd_epi32(keepLo), first);
        const __m128i to = _mm_sub_epi32(_mm256_cvttpd_epi32(keepHi), first);
        drawn &= _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(to, from)));
        const __m128i u16 = _mm256_cvttpd_epi32(_mm256_floor_pd(_mm256_add_pd(_mm256_mul_pd(u, fixed), half)));
        const __m128i v16 = _mm256_cvttpd_epi32(_mm256_floor_pd(_mm256_add_pd(_mm256_mul_pd(v, fixed), half)));
        // The clean run's estimate within the drawn columns, with both ends checked exactly
        // on the stepped values (wrapping 32-bit sums are exact wherever a drawn pixel samples).
        const __m128i a = _mm_max_epi32(_mm256_cvttpd_epi32(_mm256_ceil_pd(_mm256_sub_pd(_mm256_min_pd(clo, chi), X))), from);
        const __m128i b = _mm_min_epi32(_mm256_cvttpd_epi32(_mm256_floor_pd(_mm256_sub_pd(chi, X))),
                                        _mm_sub_epi32(to, _mm_set1_epi32(1)));
        const int exact = clean(u16, v16, a) & clean(u16, v16, b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(l.x0 + k), _mm_add_epi32(first, from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(l.x1 + k), _mm_add_epi32(first, to));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(l.u + k), _mm_add_epi32(u16, _mm_mullo_epi32(from, du)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(l.v + k), _mm_add_epi32(v16, _mm_mullo_epi32(from, dv)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(l.u0 + k), u16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(l.v0 + k), v16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(l.from + k), from);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(l.a + k), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(l.b + k), b);
        l.drawn |= drawn << k;
        l.clean |= (cleanLive & drawn) << k;
        l.exact |= exact << k;
    }
}
#endif

#if defined(__aarch64__) && defined(__ARM_NEON)
namespace {
// base + slope * Y per lane.
inline float64x2_t lineAt2(double base, double slope, float64x2_t Y) {
    return vaddq_f64(vdupq_n_f64(base), vmulq_f64(vdupq_n_f64(slope), Y));
}
// a*X + c*Y + b per lane, clamped to [lo, hi].
inline float64x2_t mapAt2(double a, double c, double b, float64x2_t X, float64x2_t Y, double lo, double hi) {
    const float64x2_t t =
        vaddq_f64(vaddq_f64(vmulq_f64(vdupq_n_f64(a), X), vmulq_f64(vdupq_n_f64(c), Y)), vdupq_n_f64(b));
    return vminq_f64(vmaxq_f64(t, vdupq_n_f64(lo)), vdupq_n_f64(hi));
}
// One bit per lane of a comparison.
inline int bits2(uint64x2_t m) { return int(vgetq_lane_u64(m, 0) & 1) | int(vgetq_lane_u64(m, 1) & 1) << 1; }
inline int bits2(uint32x2_t m) { return int(vget_lane_u32(m, 0) & 1) | int(vget_lane_u32(m, 1) & 1) << 1; }
// Whole-valued doubles well inside int, as ints.
inline int32x2_t toInt(float64x2_t v) { return vmovn_s64(vcvtq_s64_f64(v)); }
}  // namespace

// spanLanesAvx2's sums, operation for operation, two rows a step.
void TexelMap::spanLanesNeon(int y, int count, int x0, int x1, const RowTrim* trim, Lanes& l) const {
    const float64x2_t half = vdupq_n_f64(0.5), one = vdupq_n_f64(1.0), fixed = vdupq_n_f64(kFixed);
    const float64x2_t left = vdupq_n_f64(x0 + 0.5), right = vdupq_n_f64(x1 - 0.5);
    const double rowOffsets[2] = {0, 1};
    const float64x2_t rowStep = vld1q_f64(rowOffsets);
    const int32x2_t du = vdup_n_s32(du_), dv = vdup_n_s32(dv_), centre = vdup_n_s32(0x8000);
    const int32x2_t uLo = vdup_n_s32(tx0_ << 16), uHi = vdup_n_s32(((tx1_ - 1) << 16) - 1);
    const int32x2_t vLo = vdup_n_s32(ty0_ << 16), vHi = vdup_n_s32(((ty1_ - 1) << 16) - 1);
    // Whether the stepped taps of pixel i (from the first covered one) all exist.
    const auto clean = [&](int32x2_t u, int32x2_t v, int32x2_t i) {
        const int32x2_t uu = vsub_s32(vadd_s32(u, vmul_s32(i, du)), centre);
        const int32x2_t vv = vsub_s32(vadd_s32(v, vmul_s32(i, dv)), centre);
        const uint32x2_t outU = vorr_u32(vclt_s32(uu, uLo), vcgt_s32(uu, uHi));
        const uint32x2_t outV = vorr_u32(vclt_s32(vv, vLo), vcgt_s32(vv, vHi));
        return bits2(vorr_u32(outU, outV)) ^ 3;
    };
    l.drawn = l.clean = l.exact = 0;
    for (int k = 0; k < count; k += 2) {
        const float64x2_t Y = vaddq_f64(vdupq_n_f64(y + k + 0.5), rowStep);
        const float64x2_t xlo = vmaxq_f64(vmaxq_f64(left, lineAt2(coverU_.lo, coverU_.slope, Y)),
                                          lineAt2(coverV_.lo, coverV_.slope, Y));
        const float64x2_t xhi = vminq_f64(vminq_f64(right, lineAt2(coverU_.hi, coverU_.slope, Y)),
                                          lineAt2(coverV_.hi, coverV_.slope, Y));
        int drawn = bits2(vcleq_f64(xlo, xhi));
        // Kept inside the columns even for dead rows, so every conversion stays in range.
        const float64x2_t lo0 = vrndpq_f64(vsubq_f64(vminq_f64(xlo, right), half));
        const float64x2_t hi0 = vaddq_f64(vrndmq_f64(vsubq_f64(vmaxq_f64(xhi, left), half)), one);
        const float64x2_t X = vaddq_f64(lo0, half);
        const float64x2_t u = mapAt2(ia_, ic_, iu_, X, Y, u0_ - 1, u1_ + 1);
        const float64x2_t v = mapAt2(ib_, id_, iv_, X, Y, v0_ - 1, v1_ + 1);
        const float64x2_t clo = vmaxq_f64(vmaxq_f64(X, lineAt2(cleanU_.lo, cleanU_.slope, Y)),
                                          lineAt2(cleanV_.lo, cleanV_.slope, Y));
        const float64x2_t chi = vminq_f64(vminq_f64(vsubq_f64(hi0, half), lineAt2(cleanU_.hi, cleanU_.slope, Y)),
                                          lineAt2(cleanV_.hi, cleanV_.slope, Y));
        const int cleanLive = bits2(vcleq_f64(clo, chi));
        // The columns drawn: all the covered ones, or those the hull's sides keep.
        float64x2_t keepLo = lo0, keepHi = hi0;
        if (trim) {
            float64x2_t tlo = xlo, thi = xhi;
            for (int j = 0; j < trim->left_.count; ++j)
                tlo = vmaxq_f64(tlo, lineAt2(trim->left_.base[j], trim->left_.slope[j], Y));
            for (int j = 0; j < trim->right_.count; ++j)
                thi = vminq_f64(thi, lineAt2(trim->right_.base[j], trim->right_.slope[j], Y));
            const uint64x2_t inRows =
                vandq_u64(vcgeq_f64(Y, vdupq_n_f64(trim->top_)), vcleq_f64(Y, vdupq_n_f64(trim->bottom_)));
            drawn &= bits2(vandq_u64(inRows, vcleq_f64(tlo, thi)));
            keepLo = vrndpq_f64(vsubq_f64(vminq_f64(tlo, right), half));
            keepHi = vaddq_f64(vrndmq_f64(vsubq_f64(vmaxq_f64(thi, left), half)), one);
        }
        const int32x2_t first = toInt(lo0);
        const int32x2_t from = vsub_s32(toInt(keepLo), first);
        const int32x2_t to = vsub_s32(toInt(keepHi), first);
        drawn &= bits2(vcgt_s32(to, from));
        const int32x2_t u16 = toInt(vrndmq_f64(vaddq_f64(vmulq_f64(u, fixed), half)));
        const int32x2_t v16 = toInt(vrndmq_f64(vaddq_f64(vmulq_f64(v, fixed), half)));
        // The clean run's estimate within the drawn columns, with both ends checked exactly
        // on the stepped values (wrapping 32-bit sums are exact wherever a drawn pixel samples).
        const int32x2_t a = vmax_s32(toInt(vrndpq_f64(vsubq_f64(vminq_f64(clo, chi), X))), from);
        const int32x2_t b = vmin_s32(toInt(vrndmq_f64(vsubq_f64(chi, X))), vsub_s32(to, vdup_n_s32(1)));
        const int exact = clean(u16, v16, a) & clean(u16, v16, b);
        vst1_s32(l.x0 + k, vadd_s32(first, from));
        vst1_s32(l.x1 + k, vadd_s32(first, to));
        vst1_s32(l.u + k, vadd_s32(u16, vmul_s32(from, du)));
        vst1_s32(l.v + k, vadd_s32(v16, vmul_s32(from, dv)));
        vst1_s32(l.u0 + k, u16);
        vst1_s32(l.v0 + k, v16);
        vst1_s32(l.from + k, from);
        vst1_s32(l.a + k, a);
        vst1_s32(l.b + k, b);
        l.drawn |= drawn << k;
        l.clean |= (cleanLive & drawn) << k;
        l.exact |= exact << k;
    }
}
#endif

void TexelMap::rowSpans(int y, int count, int x0, int x1, RowSpan* out, const RowTrim* trim) const {
    // From the target's left edge whatever the scissor (see startingAt); the trim only
    // cuts clear ends, so cutting before or after the shift keeps the same pixels.
    if (x0 > 0 && x1 > x0) {
        rowSpans(y, count, 0, x1, out, trim);
        for (int k = 0; k < count; ++k) out[k] = startingAt(out[k], x0);
        return;
    }
#if (defined(__x86_64__) && defined(__GNUC__) && defined(__SSE2__)) || (defined(__aarch64__) && defined(__ARM_NEON))
#if defined(__aarch64__)
    constexpr bool lanes = true;
#else
    static const bool lanes = __builtin_cpu_supports("avx2");
#endif
    if (lanes && count <= kLanes && !anyFlat_ && valid_ && x1 > x0) {
        Lanes l;
#if defined(__aarch64__)
        spanLanesNeon(y, count, x0, x1, trim, l);
#else
        spanLanesAvx2(y, count, x0, x1, trim, l);
#endif
        for (int k = 0; k < count; ++k) {
            RowSpan& s = out[k];
            if (!((l.drawn >> k) & 1)) {
                s = RowSpan{};
                continue;
            }
            s = {l.x0[k], l.x1[k], l.u[k], l.v[k], 0, 0};
            int a = l.a[k], b = l.b[k];
            if (!((l.clean >> k) & 1) || a > b) continue;
            if (!((l.exact >> k) & 1)) {
                // An estimate off by a pixel: trimmed on the stepped values until both ends pass.
                trimToClean(int64_t(l.u0[k]) - 0x8000, int64_t(l.v0[k]) - 0x8000, true, a, b);
                if (a > b) continue;
            }
            s.i0 = a - l.from[k];
            s.i1 = b + 1 - l.from[k];
        }
        return;
    }
#endif
    if (axisAligned()) {
        const UprightColumns cols = uprightColumns(x0, x1);
        for (int k = 0; k < count; ++k) {
            out[k] = uprightRow(y + k, cols);
            if (trim) trim->apply(y + k, out[k]);
        }
        return;
    }
    for (int k = 0; k < count; ++k) {
        out[k] = rowSpan(y + k, x0, x1);
        if (trim) trim->apply(y + k, out[k]);
    }
}

void RowTrim::Side::envelope(const double* b, const double* m, int n, bool greatest) {
    // The least of lines is minus the greatest of their negatives.
    const double sign = greatest ? 1 : -1;
    int order[SampleHull::kMaxEdges];
    for (int i = 0; i < n; ++i) order[i] = i;
    // By slope, and for equal slopes the greatest first, so the rest can be dropped.
    std::sort(order, order + n, [&](int p, int q) {
        return sign * m[p] < sign * m[q] || (m[p] == m[q] && sign * b[p] > sign * b[q]);
    });
    double start[SampleHull::kMaxEdges];  // where each kept line starts to win
    count = 0;
    for (int k = 0; k < n; ++k) {
        const double bb = sign * b[order[k]], mm = sign * m[order[k]];
        if (count > 0 && mm == slope[count - 1]) continue;
        // Drop lines that the new one and the one before them beat everywhere.
        double from = -1e300;
        while (count > 0) {
            from = (base[count - 1] - bb) / (mm - slope[count - 1]);
            if (count == 1 || from > start[count - 1]) break;
            --count;
        }
        start[count] = from;
        base[count] = bb;
        slope[count] = mm;
        ++count;
    }
    for (int k = 0; k < count; ++k) {
        base[k] *= sign;
        slope[k] *= sign;
    }
}

RowTrim::RowTrim(const TexelMap& m, const SampleHull& hull, int x0, int x1) : du_(m.du_), dv_(m.dv_) {
    if (!m.valid_ || x1 <= x0) return;
    cuts_ = true;
    if (hull.clear) {
        top_ = 1;  // no row passes
        return;
    }
    // Does the hull already hold the whole covered texel region?
    bool holds = true;
    for (int i = 0; i < hull.count && holds; ++i) {
        const SampleHull::Edge& e = hull.edges[i];
        for (double u : {m.u0_, m.u1_})
            for (double v : {m.v0_, m.v1_}) holds = holds && e.nx * u + e.ny * v <= e.h;
    }
    if (holds) {
        cuts_ = false;
        return;
    }
    // The stepped 16.16 coordinates drift from the exact ones by up to 2^-17 texel per pixel
    // along a row (and as much at its start), so the hull is grown by that much.
    const double grow = (x1 - x0 + 2) / 131072.0 + 1e-6;
    const double reach = std::max(std::fabs(x0 - 1.0), std::fabs(x1 + 1.0));
    double lowB[SampleHull::kMaxEdges], lowS[SampleHull::kMaxEdges], upB[SampleHull::kMaxEdges],
        upS[SampleHull::kMaxEdges];
    int lower = 0, upper = 0;
    top_ = -1e300;
    bottom_ = 1e300;
    for (int i = 0; i < hull.count; ++i) {
        const SampleHull::Edge& e = hull.edges[i];
        // In pixel space: cx * X + cy * Y <= c.
        const double cx = e.nx * m.ia_ + e.ny * m.ib_, cy = e.nx * m.ic_ + e.ny * m.id_;
        const double c = e.h + grow - (e.nx * m.iu_ + e.ny * m.iv_);
        if (std::fabs(cx) >= 1e-9) {
            // A bound on X for each row; a hair's margin keeps rounding on the safe side.
            if (cx > 0) {
                upB[upper] = c / cx + 1e-3;
                upS[upper++] = -cy / cx;
            } else {
                lowB[lower] = c / cx - 1e-3;
                lowS[lower++] = -cy / cx;
            }
        } else if (std::fabs(cy) > 1e-300) {
            // Nearly level in pixel space: a bound on Y, loosened by what cx * X can add.
            const double limit = (c + std::fabs(cx) * reach) / cy;
            if (cy > 0) bottom_ = std::min(bottom_, limit + 1e-3);
            else top_ = std::max(top_, limit - 1e-3);
        }
    }
    left_.envelope(lowB, lowS, lower, true);
    right_.envelope(upB, upS, upper, false);
}

void RowTrim::apply(int y, RowSpan& s) const {
    if (s.empty()) return;
    const double Y = y + 0.5;
    double lo = s.x0 + 0.5, hi = s.x1 - 0.5;
    for (int j = 0; j < left_.count; ++j) lo = std::max(lo, left_.base[j] + left_.slope[j] * Y);
    for (int j = 0; j < right_.count; ++j) hi = std::min(hi, right_.base[j] + right_.slope[j] * Y);
    if (!(Y >= top_ && Y <= bottom_) || !(lo <= hi)) {
        s = RowSpan{};
        return;
    }
    // Pixels whose centre lies in [lo, hi], which stays inside the span.
    keep(s, ceilInt(lo - 0.5) - s.x0, floorInt(hi - 0.5) + 1 - s.x0);
}

void RowTrim::keep(RowSpan& s, int a, int n) const {
    if (n <= a) {
        s = RowSpan{};
        return;
    }
    // Moved along the row as the loops step, so every pixel kept samples as before.
    s.u = int32_t(uint32_t(s.u) + uint32_t(a) * uint32_t(du_));
    s.v = int32_t(uint32_t(s.v) + uint32_t(a) * uint32_t(dv_));
    s.x1 = s.x0 + n;
    s.x0 += a;
    s.i0 = std::clamp(s.i0 - a, 0, n - a);
    s.i1 = std::clamp(s.i1 - a, s.i0, n - a);
}

}  // namespace engine
