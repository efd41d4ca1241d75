#include "engine/draw/TexelMap.h"

#include <algorithm>
#include <cmath>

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
        band = {0, 0, 0, true, c, b, min, max};
        return band;
    }
    const double r = 1 / a;
    band.lo = (min - b) * r;
    band.hi = (max - b) * r;
    if (r < 0) std::swap(band.lo, band.hi);
    band.slope = -c * r;
    return band;
}

void TexelMap::Band::narrow(double Y, double& xlo, double& xhi) const {
    if (flat) {
        const double v = c * Y + b;
        if (v < min || v > max) xhi = xlo - 1;
        return;
    }
    xlo = std::max(xlo, lo + slope * Y);
    xhi = std::min(xhi, hi + slope * Y);
}

RowSpan TexelMap::coverage(int y, int x0, int x1) const {
    RowSpan s;
    if (!valid_ || x1 <= x0) return s;
    const double Y = y + 0.5;
    double xlo = x0 + 0.5, xhi = x1 - 0.5;
    coverU_.narrow(Y, xlo, xhi);
    coverV_.narrow(Y, xlo, xhi);
    if (!(xlo <= xhi)) return s;
    // Pixels whose centre k + 0.5 lies in [xlo, xhi]; xlo and xhi are inside the columns.
    s.x0 = std::max(x0, ceilInt(xlo - 0.5));
    s.x1 = std::min(x1, floorInt(xhi - 0.5) + 1);
    return s;
}

RowSpan TexelMap::rowSpan(int y, int x0, int x1) const {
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
    double lo = X, hi = s.x1 - 0.5;
    cleanU_.narrow(Y, lo, hi);
    cleanV_.narrow(Y, lo, hi);
    if (!(lo <= hi)) return s;
    const int64_t uLo = int64_t(tx0_) << 16, uHi = (int64_t(tx1_ - 1) << 16) - 1;
    const int64_t vLo = int64_t(ty0_) << 16, vHi = (int64_t(ty1_ - 1) << 16) - 1;
    const int64_t u0 = int64_t(s.u) - 0x8000, v0 = int64_t(s.v) - 0x8000;
    const auto clean = [&](int i) {
        const int64_t uu = u0 + int64_t(i) * du_, vv = v0 + int64_t(i) * dv_;
        return uu >= uLo && uu <= uHi && vv >= vLo && vv <= vHi;
    };
    const int n = s.x1 - s.x0;
    int a = std::max(0, ceilInt(lo - X)), b = std::min(n - 1, floorInt(hi - X));
    while (a <= b && !clean(a)) ++a;
    while (b >= a && !clean(b)) --b;
    if (a <= b) {
        s.i0 = a;
        s.i1 = b + 1;
    }
    return s;
}

}  // namespace engine
