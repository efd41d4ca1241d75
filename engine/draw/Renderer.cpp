#include "engine/draw/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/draw/SpanKernels.h"
#include "engine/draw/TexelMap.h"

namespace engine {
namespace {

// Kinds of bad input, one bit each.
enum : uint32_t { kBadTransform = 1, kBadSource = 2, kBadRect = 4, kBadScissor = 8, kUnmatchedPop = 16 };

bool finite(const Affine& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}
bool finite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

// A whole-valued double as an int, clamped so later arithmetic on pixel indices stays in int.
int toPixel(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

uint32_t pack(Color4B c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

}  // namespace

Renderer::Renderer(Image& target) : target_(target) {}

Renderer::~Renderer() { flushClear(); }

void Renderer::logOnce(uint32_t kind, const char* line) {
    if (logged_ & kind) return;
    logged_ |= kind;
    log(LogLevel::Warning, "draw", line);
}

void Renderer::clearLazily(Color4B straight) {
    if (!clips_.empty() || target_.empty()) return clear(straight);  // kept to whole rows
    // Every row is written again, so an older pending clear is simply replaced.
    pendingRows_.assign(static_cast<size_t>(target_.height()), 1);
    clearColor_ = pack(premultiply(straight));
}

void Renderer::flushClear(int y0, int y1) {
    if (pendingRows_.empty()) return;
    PendingClear{pendingRows_.data(), clearColor_}.flush(target_, y0, y1);
}

void Renderer::flushClear() {
    flushClear(0, target_.height());
    pendingRows_.clear();
}

void Renderer::clear(Color4B straight) {
    flushClear();
    const Clip c = clip();
    if (c.x1 <= c.x0) return;
    const uint32_t p = pack(premultiply(straight));
    for (int y = c.y0; y < c.y1; ++y) {
        uint8_t* row = target_.row(y);
        for (int x = c.x0; x < c.x1; ++x) std::memcpy(row + x * 4, &p, 4);
    }
}

void Renderer::drawImage(const Image& image, const Rect& source, Size size, const Affine& transform,
                         Color4B color, BlendFunc blend, bool imageOpaque) {
    if (image.empty() || target_.empty()) return;
    if (!finite(transform) || !finite(source) || !std::isfinite(size.width) ||
        !std::isfinite(size.height)) {
        logOnce(kBadTransform, "renderer: skipped an image with a non-finite transform, source or size");
        return;
    }
    if (color.a == 0 && blendKeepsTargetUnderClear(blend)) return;
    const Clip c = clip();
    if (c.x1 <= c.x0 || c.y1 <= c.y0 || !mayReach(source, size, transform, c)) return;

    // Texels that exist: the source rectangle's texels, inside the image.
    const int tx0 = std::max(0, toPixel(std::floor(source.minX())));
    const int ty0 = std::max(0, toPixel(std::floor(source.minY())));
    const int tx1 = std::min(image.width(), toPixel(std::ceil(source.maxX())));
    const int ty1 = std::min(image.height(), toPixel(std::ceil(source.maxY())));
    if (tx1 <= tx0 || ty1 <= ty0) return;
    // Texel coordinates are stepped in 16.16 fixed point; nothing real reaches this far.
    constexpr float kReach = 16384;
    if (source.minX() < -kReach || source.minY() < -kReach || source.maxX() > kReach || source.maxY() > kReach) {
        logOnce(kBadSource, "renderer: skipped an image whose source rectangle reaches past 16384 texels");
        return;
    }

    // Half a texel of transparent border around the quad fades its edges out smoothly.
    const TexelMap map(source, size, transform, target_.height(), tx0, ty0, tx1, ty1, 0.5);
    if (!map.valid()) return;
    SpanPaint paint = makeSpanPaint(color.r, color.g, color.b, color.a, blend);
    paint.plain = !fastPaths_;

    if (fastPaths_ && map.aligned() && blendKeepsTargetUnderClear(blend)) {
        // Texels land on pixel centres: no filtering, and plain copies where nothing blends.
        const int x0 = std::max(c.x0, map.alignedX0() - map.offsetX());
        const int x1 = std::min(c.x1, map.alignedX1() - map.offsetX());
        const int y0 = std::max(c.y0, map.alignedY0() - map.offsetY());
        const int y1 = std::min(c.y1, map.alignedY1() - map.offsetY());
        if (x1 <= x0) return;
        const bool copy = imageOpaque && !paint.tinted && blend == BlendFunc::normal();
        if (copy && x0 == 0 && x1 == target_.width() && !pendingRows_.empty()) {
            // Rows the copy replaces whole need no clear first.
            for (int y = std::max(y0, 0); y < y1; ++y) pendingRows_[size_t(y)] = 0;
        } else {
            flushClear(y0, y1);
        }
        const TexelRowFn blit = texelRowFor(paint);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* from = image.row(y + map.offsetY()) + (x0 + map.offsetX()) * 4;
            uint8_t* to = target_.row(y) + x0 * 4;
            if (copy) std::memcpy(to, from, static_cast<size_t>(x1 - x0) * 4);
            else blit(to, from, x1 - x0, paint);
        }
        return;
    }

    const SpanSource src{image.data(), image.width() * 4, tx0, ty0, tx1, ty1, &image};
    int y0 = c.y0, y1 = c.y1;
    map.clipRows(y0, y1);
    if (fastPaths_ && map.axisAligned() && blendKeepsTargetUnderClear(blend)) {
        // Scaled but upright (a layer's scale): taps per column and per row, not per pixel.
        PendingClear pending{pendingRows_.data(), clearColor_};
        axisQuad(map, target_, y0, y1, c.x0, c.x1, src, paint, imageOpaque, pendingRows_.empty() ? nullptr : &pending);
        return;
    }
    flushClear(y0, y1);
    sampledQuadFor(paint)(map, target_, y0, y1, c.x0, c.x1, src, paint);
}

bool Renderer::mayReach(const Rect& source, Size size, const Affine& t, const Clip& c) const {
    // The quad and a texel around it (its faded edge), mapped into rows and columns.
    const double gx = source.size.width != 0 ? std::fabs(size.width / source.size.width) : 0;
    const double gy = source.size.height != 0 ? std::fabs(size.height / source.size.height) : 0;
    const double lx[2] = {std::min(0.0, double(size.width)) - gx, std::max(0.0, double(size.width)) + gx};
    const double ly[2] = {std::min(0.0, double(size.height)) - gy, std::max(0.0, double(size.height)) + gy};
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (double x : lx)
        for (double y : ly) {
            const double X = t.a * x + t.c * y + t.tx, Y = t.b * x + t.d * y + t.ty;
            x0 = std::min(x0, X), x1 = std::max(x1, X), y0 = std::min(y0, Y), y1 = std::max(y1, Y);
        }
    // A pixel of slack for the rounding of pixel centres; rows count down from the top.
    const double h = target_.height();
    return x1 + 1 >= c.x0 && x0 - 1 <= c.x1 && h - y0 + 1 >= c.y0 && h - y1 - 1 <= c.y1;
}

void Renderer::fillRect(const Rect& rect, const Affine& transform, Color4B straight, BlendFunc blend) {
    if (target_.empty()) return;
    if (!finite(transform) || !finite(rect)) {
        logOnce(kBadRect, "renderer: skipped a rectangle with a non-finite transform or size");
        return;
    }
    const Color4B color = premultiply(straight);
    if (color == Color4B{} && blendKeepsTargetUnderClear(blend)) return;
    const Clip c = clip();
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return;
    const Size size(rect.size.width, rect.size.height);
    const Affine t = transform * Affine::translation(rect.minX(), rect.minY());
    // No filtering here: a pixel belongs to the rectangle when its centre does.
    const TexelMap map(Rect(0, 0, size.width, size.height), size, t, target_.height(), 0, 0, 1, 1, 0.0);
    if (!map.valid()) return;
    const uint32_t p = pack(color);
    int y0 = c.y0, y1 = c.y1;
    map.clipRows(y0, y1);
    flushClear(y0, y1);
    for (int y = y0; y < y1; ++y) {
        const RowSpan s = map.coverage(y, c.x0, c.x1);
        if (!s.empty()) fillSpan(target_.row(y) + s.x0 * 4, s.x1 - s.x0, p, blend);
    }
}

void Renderer::pushScissor(const Rect& r) {
    Clip next{0, 0, 0, 0};
    if (!finite(r)) {
        logOnce(kBadScissor, "renderer: a non-finite scissor rectangle clips everything");
    } else if (r.size.width > 0 && r.size.height > 0) {
        // Pixels whose centre lies inside; rows count down from the top.
        const double h = target_.height();
        next = {toPixel(std::ceil(r.minX() - 0.5)), toPixel(std::floor(h - r.maxY() - 0.5) + 1),
                toPixel(std::ceil(r.maxX() - 0.5)), toPixel(std::floor(h - r.minY() - 0.5) + 1)};
    }
    pushScissor(PixelRect{next.x0, next.y0, next.x1, next.y1});
}

void Renderer::pushScissor(const PixelRect& p) {
    Clip next{p.x0, p.y0, p.x1, p.y1};
    if (!clips_.empty()) {
        const Clip& o = clips_.back();
        next = {std::max(next.x0, o.x0), std::max(next.y0, o.y0), std::min(next.x1, o.x1),
                std::min(next.y1, o.y1)};
    }
    clips_.push_back(next);
}

void Renderer::popScissor() {
    if (clips_.empty()) {
        logOnce(kUnmatchedPop, "renderer: popScissor without a matching pushScissor");
        return;
    }
    clips_.pop_back();
}

Renderer::Clip Renderer::clip() const {
    Clip c{0, 0, target_.width(), target_.height()};
    if (!clips_.empty()) {
        const Clip& o = clips_.back();
        c = {std::max(c.x0, o.x0), std::max(c.y0, o.y0), std::min(c.x1, o.x1), std::min(c.y1, o.y1)};
    }
    if (c.x1 <= c.x0 || c.y1 <= c.y0) c = {0, 0, 0, 0};
    return c;
}

}  // namespace engine
