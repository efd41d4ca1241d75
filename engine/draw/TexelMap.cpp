#include "engine/draw/TexelMap.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kFixed = 65536.0;
// A texel step above this per pixel means the quad is thinner than 1/4096 of a pixel in
// some direction: invisible, and it would overflow the 16.16 stepping.
constexpr double kMaxStep = 4096.0;

// Narrows [xlo, xhi] to the X where lo <= a*X + b <= hi.
void narrow(double a, double b, double lo, double hi, double& xlo, double& xhi) {
    if (std::fabs(a) < 1e-12) {
        if (b < lo || b > hi) xhi = xlo - 1;  // constant along the row
        return;
    }
    double p = (lo - b) / a, q = (hi - b) / a;
    if (p > q) std::swap(p, q);
    xlo = std::max(xlo, p);
    xhi = std::min(xhi, q);
}

// Floor and ceiling of n / d for d > 0.
int64_t floorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
int64_t ceilDiv(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

// Narrows [i0, i1) to the integers i with lo <= f + i*df <= hi.
void narrowFixed(int64_t f, int64_t df, int64_t lo, int64_t hi, int64_t& i0, int64_t& i1) {
    if (df == 0) {
        if (f < lo || f > hi) i1 = i0;
        return;
    }
    int64_t a, b;  // first and last allowed i
    if (df > 0) {
        a = ceilDiv(lo - f, df);
        b = floorDiv(hi - f, df);
    } else {
        a = ceilDiv(f - hi, -df);
        b = floorDiv(f - lo, -df);
    }
    i0 = std::max(i0, a);
    i1 = std::min(i1, b + 1);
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

RowSpan TexelMap::rowSpan(int y, int x0, int x1) const {
    RowSpan s;
    if (!valid_ || x1 <= x0) return s;
    const double Y = y + 0.5;
    const double bu = ic_ * Y + iu_, bv = id_ * Y + iv_;
    double xlo = x0 + 0.5, xhi = x1 - 0.5;
    narrow(ia_, bu, u0_, u1_, xlo, xhi);
    narrow(ib_, bv, v0_, v1_, xlo, xhi);
    if (!(xlo <= xhi)) return s;
    // Pixels whose centre k + 0.5 lies in [xlo, xhi].
    s.x0 = std::max(x0, static_cast<int>(std::ceil(xlo - 0.5)));
    s.x1 = std::min(x1, static_cast<int>(std::floor(xhi - 0.5)) + 1);
    if (s.empty()) return s;
    const double X = s.x0 + 0.5;
    // Clamped so that rounding at the region's edge can never push the fixed-point values far.
    const double u = std::clamp(ia_ * X + bu, u0_ - 1, u1_ + 1);
    const double v = std::clamp(ib_ * X + bv, v0_ - 1, v1_ + 1);
    s.u = static_cast<int32_t>(std::llround(u * kFixed));
    s.v = static_cast<int32_t>(std::llround(v * kFixed));
    return s;
}

void TexelMap::innerRun(const RowSpan& s, int& i0, int& i1) const {
    // Taps floor(c - 0.5) and the one after must both lie in [t0, t1): in 16.16 terms
    // c - 0.5 runs from t0 << 16 up to ((t1 - 1) << 16) - 1.
    int64_t a = 0, b = s.x1 - s.x0;
    const int64_t half = 1 << 15;
    narrowFixed(int64_t(s.u) - half, du_, int64_t(tx0_) << 16, (int64_t(tx1_ - 1) << 16) - 1, a, b);
    narrowFixed(int64_t(s.v) - half, dv_, int64_t(ty0_) << 16, (int64_t(ty1_ - 1) << 16) - 1, a, b);
    if (b <= a) a = b = 0;  // no clean run: the whole span takes the checked path
    i0 = static_cast<int>(a);
    i1 = static_cast<int>(b);
}

}  // namespace engine
