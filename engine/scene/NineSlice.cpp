#include "engine/scene/NineSlice.h"

#include <algorithm>

#include "engine/assets/TextureCache.h"
#include "engine/draw/Renderer.h"

namespace engine {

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

void NineSlice::draw(Renderer& renderer, const Affine& transform) {
    if (!texture_ || texture_->image().empty()) return;
    const float tw = float(texture_->width()), th = float(texture_->height());
    const Size size = contentSize();
    if (size.width <= 0 || size.height <= 0) return;

    // Source columns and rows (texture pixels; rows counted from the top).
    const float sx[4] = {0, insets_.minX(), insets_.maxX(), tw};
    const float sy[4] = {0, insets_.minY(), insets_.maxY(), th};
    // Destination columns and rows (local units; rows counted from the top too, then
    // flipped below). Caps keep their size unless the content is too small for them.
    auto layout = [](const float* s, float total, float* d) {
        const float lead = s[1] - s[0], trail = s[3] - s[2];
        const float k = (lead + trail > total && lead + trail > 0) ? total / (lead + trail) : 1.0f;
        d[0] = 0;
        d[1] = lead * k;
        d[2] = total - trail * k;
        d[3] = total;
    };
    float dx[4], dy[4];
    layout(sx, size.width, dx);
    layout(sy, size.height, dy);

    const Color3B c = color();
    const Color4B tint{c.r, c.g, c.b, opacity()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
            const float dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            // Local y grows upwards, so the top row of the texture goes to the top.
            const Affine place = Affine::translation(dx[col], size.height - dy[row + 1]);
            renderer.drawImage(texture_->image(), Rect(sx[col], sy[row], sw, sh), Size(dw, dh),
                               transform * place, tint, blend_, texture_->isOpaque());
        }
    }
}

}  // namespace engine
