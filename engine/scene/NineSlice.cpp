#include "engine/scene/NineSlice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"

namespace engine {
namespace {

// Larger boxes than this are a layout fault; the picture is stretched from this size.
constexpr int kMaxSide = 4096;

// One destination column (or row): the two texels it blends and the weight of the second.
struct Tap {
    int i0, i1;
    int w1;  // 0..256
};

// Maps `count` destination pixels onto the source texels [0, texels) split at s[1], s[2]
// (caps keep their size unless the destination is too small for both), sampling each
// piece only inside its own texels.
std::vector<Tap> taps(const float s[4], int count) {
    const float lead = s[1] - s[0], trail = s[3] - s[2];
    const float k = (lead + trail > float(count) && lead + trail > 0) ? float(count) / (lead + trail) : 1.0f;
    const float d[4] = {0, lead * k, float(count) - trail * k, float(count)};
    std::vector<Tap> out(size_t(std::max(count, 0)));
    for (int x = 0; x < count; ++x) {
        const float c = float(x) + 0.5f;
        int piece = c < d[1] ? 0 : c < d[2] ? 1 : 2;
        if (d[piece + 1] <= d[piece]) piece = std::min(piece + 1, 2);  // empty piece: its neighbour
        const float sw = s[piece + 1] - s[piece], dw = d[piece + 1] - d[piece];
        const float lo = s[piece], hi = s[piece + 1];
        // The texel coordinate of this pixel's centre, kept inside the piece's texels.
        float u = dw > 0 ? lo + (c - d[piece]) * (sw / dw) - 0.5f : lo;
        u = std::clamp(u, lo, std::max(lo, hi - 1.0f));
        const int i0 = int(std::floor(u));
        const int i1 = std::min(i0 + 1, std::max(int(std::ceil(hi)) - 1, i0));
        out[size_t(x)] = {i0, i1, int((u - float(i0)) * 256.0f + 0.5f)};
    }
    return out;
}

}  // namespace

NineSlice::NineSlice() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<NineSlice> NineSlice::create(const std::string& file, const Rect& capInsets) {
    return createWithTexture(TextureCache::instance().load(file), capInsets);
}

RefPtr<NineSlice> NineSlice::createWithTexture(RefPtr<Texture> texture, const Rect& capInsets) {
    RefPtr<NineSlice> n(new NineSlice());
    n->texture_ = std::move(texture);
    if (n->texture_) n->setContentSize(Size(float(n->texture_->width()), float(n->texture_->height())));
    n->setCapInsets(capInsets);
    return n;
}

void NineSlice::setCapInsets(const Rect& capInsets) {
    dirty_ = true;
    const float w = texture_ ? float(texture_->width()) : 0, h = texture_ ? float(texture_->height()) : 0;
    if (capInsets.size.width <= 0 && capInsets.size.height <= 0 && capInsets.origin == Vec2()) {
        insets_ = Rect(w / 3, h / 3, w / 3, h / 3);
        return;
    }
    // Keep the centre inside the texture whatever the caller passed.
    const float x0 = std::clamp(capInsets.minX(), 0.0f, w), y0 = std::clamp(capInsets.minY(), 0.0f, h);
    const float x1 = std::clamp(capInsets.maxX(), x0, w), y1 = std::clamp(capInsets.maxY(), y0, h);
    insets_ = Rect(x0, y0, x1 - x0, y1 - y0);
}

void NineSlice::compose(int width, int height) {
    const Image& src = texture_->image();
    const float sx[4] = {0, insets_.minX(), insets_.maxX(), float(src.width())};
    const float sy[4] = {0, insets_.minY(), insets_.maxY(), float(src.height())};
    const std::vector<Tap> cols = taps(sx, width), rows = taps(sy, height);
    composed_ = Image(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& r = rows[size_t(y)];
        const uint8_t* row0 = src.row(r.i0);
        const uint8_t* row1 = src.row(r.i1);
        uint8_t* out = composed_.row(y);
        for (int x = 0; x < width; ++x, out += 4) {
            const Tap& c = cols[size_t(x)];
            const uint8_t *a = row0 + c.i0 * 4, *b = row0 + c.i1 * 4, *p = row1 + c.i0 * 4, *q = row1 + c.i1 * 4;
            for (int ch = 0; ch < 4; ++ch) {
                const int top = a[ch] * (256 - c.w1) + b[ch] * c.w1;
                const int bottom = p[ch] * (256 - c.w1) + q[ch] * c.w1;
                out[ch] = uint8_t((top * (256 - r.w1) + bottom * r.w1 + (1 << 15)) >> 16);
            }
        }
    }
    composedOpaque_ = texture_->isOpaque();
    dirty_ = false;
}

Picture NineSlice::picture() {
    if (!texture_ || texture_->image().empty()) return {};
    const Size size = contentSize();
    if (!(size.width > 0 && size.height > 0)) return {};
    // The composed picture is whole pixels a side (at most kMaxSide), stretched over the content.
    const Size texels(std::min(std::ceil(size.width), float(kMaxSide)), std::min(std::ceil(size.height), float(kMaxSide)));
    const Color3B c = color();
    Picture p{quadBounds(size, texels), texture_->revision(), 0, insets_, Color4B{c.r, c.g, c.b, opacity()},
              pictureMode(blend_), {}, {}};
    if (texture_->isOpaque() && opacity() == 255 && blend_ == BlendFunc::normal()) p.covers[0] = quadCover(size, texels);
    return p;
}

void NineSlice::draw(Renderer& renderer, const Affine& transform) {
    if (!texture_ || texture_->image().empty()) return;
    const Size size = contentSize();
    if (!(size.width > 0 && size.height > 0)) return;
    int w = int(std::ceil(size.width)), h = int(std::ceil(size.height));
    if (w > kMaxSide || h > kMaxSide) {
        if (dirty_) logf(LogLevel::Warning, "scene", "nine-slice %s: %d x %d is too large, composed at most %d a side",
                         texture_->name().c_str(), w, h, kMaxSide);
        w = std::min(w, kMaxSide);
        h = std::min(h, kMaxSide);
    }
    if (dirty_ || composed_.width() != w || composed_.height() != h) compose(w, h);
    const Color3B c = color();
    renderer.drawImage(composed_, Rect(0, 0, float(w), float(h)), size, transform,
                       Color4B{c.r, c.g, c.b, opacity()}, blend_, composedOpaque_);
}

}  // namespace engine
