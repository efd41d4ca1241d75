/*
 * Maps window pixels back to frame pixels and blends them bilinearly. resize() has to come first:
 * it fills one tap per window column and row, and both windowArea() and scale() work from those
 * tables. A caller turns a changed frame rectangle into window pixels with windowArea(), then
 * hands the result to scale().
 */
#include "hosts/desktop/FrameScaler.h"

#include <algorithm>
#include <cmath>

namespace desktop {

// With 768 frame columns over 576 window columns the step is 4/3. Window column 1 then lands at
// 1.5 * 4/3 - 0.5 = 1.5, so it mixes frame columns 1 and 2 with weight 128 each.
std::vector<FrameScaler::Tap> FrameScaler::taps(int from, int to) {
    std::vector<Tap> out(size_t(std::max(to, 0)));
    if (from <= 0) return out;
    const double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        // The window pixel's centre in frame pixels, kept inside the frame.
        const double c = std::clamp((i + 0.5) * step - 0.5, 0.0, double(from - 1));
        const int i0 = int(std::floor(c));
        const uint32_t w = uint32_t(std::lround((c - i0) * 256));
        // A fraction that rounds up to 256 means the next pixel alone, so both indices move there
        // with weight 0. The min() keeps the second index inside the frame at the last pixel.
        out[size_t(i)] = w >= 256 ? Tap{std::min(i0 + 1, from - 1), std::min(i0 + 1, from - 1), 0}
                                  : Tap{i0, std::min(i0 + 1, from - 1), w};
    }
    return out;
}

void FrameScaler::resize(int frameW, int frameH, int windowW, int windowH) {
    frameW_ = frameW;
    frameH_ = frameH;
    cols_ = taps(frameW, windowW);
    rows_ = taps(frameH, windowH);
}

engine::PixelRect FrameScaler::windowArea(const engine::PixelRect& changed) const {
    if (changed.empty() || cols_.empty() || rows_.empty()) return {};
    // The taps grow with the index, so the window pixels that read a frame pixel of the
    // rectangle form one run each way.
    const auto run = [](const std::vector<Tap>& t, int lo, int hi) {
        // In the 768 to 576 case the first taps read (0,1), (1,2), (2,3) and (4,5). A change of
        // frame column 2 alone (lo 2, hi 3) therefore gives window columns 1 and 2.
        const auto first = std::partition_point(t.begin(), t.end(), [lo](const Tap& k) { return k.i1 < lo; });
        const auto last = std::partition_point(first, t.end(), [hi](const Tap& k) { return k.i0 < hi; });
        return std::pair<int, int>(int(first - t.begin()), int(last - t.begin()));
    };
    const auto [x0, x1] = run(cols_, changed.x0, changed.x1);
    const auto [y0, y1] = run(rows_, changed.y0, changed.y1);
    return {x0, y0, x1, y1};
}

void FrameScaler::scale(const engine::Image& frame, const engine::PixelRect& area, uint8_t* pixels, int pitch,
                        const Layout& layout) const {
    // The taps index a frame of the size given to resize(), so a smaller one would be read out of
    // bounds.
    if (frame.width() != frameW_ || frame.height() != frameH_) return;
    const engine::PixelRect r = area.intersect({0, 0, windowWidth(), windowHeight()});
    if (r.empty()) return;
    const uint32_t opaque = layout.hasAlpha ? 0xffu << layout.alpha : 0;
    // The weights add up to 256 and the 128 rounds to nearest, so 255 mixed with 255 stays 255.
    const auto mix = [](uint32_t a, uint32_t b, uint32_t w) { return (a * (256 - w) + b * w + 128) >> 8; };
    for (int y = r.y0; y < r.y1; ++y) {
        const Tap& ty = rows_[size_t(y)];
        const uint8_t* top = frame.row(ty.i0);
        const uint8_t* bottom = frame.row(ty.i1);
        auto* out = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(pitch));
        for (int x = r.x0; x < r.x1; ++x) {
            const Tap& tx = cols_[size_t(x)];
            const uint8_t *a = top + tx.i0 * 4, *b = top + tx.i1 * 4, *c = bottom + tx.i0 * 4, *d = bottom + tx.i1 * 4;
            uint32_t ch[3];
            for (int k = 0; k < 3; ++k) ch[k] = mix(mix(a[k], b[k], tx.w), mix(c[k], d[k], tx.w), ty.w);
            out[x] = ch[0] << layout.red | ch[1] << layout.green | ch[2] << layout.blue | opaque;
        }
    }
}

}  // namespace desktop
