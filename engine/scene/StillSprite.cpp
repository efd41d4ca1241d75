#include "engine/scene/StillSprite.h"

#include <algorithm>
#include <cstring>

#include "engine/draw/Renderer.h"

namespace engine {
namespace {

// True when the row holds no pixel other than clear ones from x0 to x1.
bool clearRun(const uint8_t* row, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        uint32_t p;
        std::memcpy(&p, row + x * 4, 4);
        if (p != 0) return false;
    }
    return true;
}

}  // namespace

RefPtr<StillSprite> StillSprite::create(const std::string& file) {
    RefPtr<StillSprite> s(new StillSprite());
    s->setTexture(file);
    return s;
}

StillSprite::Look StillSprite::lookFor(int targetWidth, int targetHeight, const Affine& t) const {
    return {t.a, t.b, t.c, t.d, t.tx, t.ty, targetWidth, targetHeight, texture(), textureRect(),
            contentSize(), color(), opacity(), isFlippedX(), isFlippedY()};
}

bool StillSprite::canKeep() const {
    // Kept pixels laid over the target blend as the sprite itself would only in the normal
    // blend (a clear pixel leaves the target, any other lands over it as drawn).
    return keeping_ && texture() && blendFunc() == BlendFunc::normal();
}

bool StillSprite::prepareToDraw(const Affine& transform, int targetWidth, int targetHeight) {
    if (!canKeep() || !texture()->isReady() || targetWidth <= 0 || targetHeight <= 0) return false;
    const Look look = lookFor(targetWidth, targetHeight, transform);
    if (keptValid_ && look == kept_) return false;
    keep(look, transform);
    return true;
}

void StillSprite::draw(Renderer& renderer, const Affine& transform) {
    drewKept_ = false;
    if (!canKeep()) return Sprite::draw(renderer, transform);
    // Asking for the target finishes a lazy clear; the room's backdrop has done that already.
    const Image& target = renderer.target();
    const Look look = lookFor(target.width(), target.height(), transform);
    if (!(keptValid_ && look == kept_)) {
        if (!(seenValid_ && look == seen_)) {
            // Changing (an animated squeeze, say): draw it as it is until it holds still.
            seen_ = look;
            seenValid_ = true;
            seenTexture_ = textureRef();
            return Sprite::draw(renderer, transform);
        }
        keep(look, transform);
    }
    drewKept_ = true;
    renderer.drawImage(pixels_, Rect(0, 0, float(pixels_.width()), float(pixels_.height())),
                       Size(float(pixels_.width()), float(pixels_.height())),
                       Affine::translation(float(boxX_), float(boxBottom_)), Color4B{255, 255, 255, 255},
                       BlendFunc::normal());
}

void StillSprite::keep(const Look& look, const Affine& transform) {
    // Drawn over clear pixels, every pixel is exactly what the sprite lays over anything.
    Image whole(look.targetWidth, look.targetHeight);
    {
        Renderer r(whole);
        Sprite::draw(r, transform);
    }
    int x0 = whole.width(), x1 = 0, y0 = whole.height(), y1 = 0;
    for (int y = 0; y < whole.height(); ++y) {
        const uint8_t* row = whole.row(y);
        if (clearRun(row, 0, whole.width())) continue;
        y0 = std::min(y0, y);
        y1 = y + 1;
        int a = 0, b = whole.width();
        while (a < b && clearRun(row, a, a + 1)) ++a;
        while (b > a && clearRun(row, b - 1, b)) --b;
        x0 = std::min(x0, a);
        x1 = std::max(x1, b);
    }
    if (x1 <= x0) {
        pixels_ = Image();
        boxX_ = boxBottom_ = 0;
    } else {
        pixels_ = Image(x1 - x0, y1 - y0);
        for (int y = y0; y < y1; ++y)
            std::memcpy(pixels_.row(y - y0), whole.row(y) + x0 * 4, size_t(x1 - x0) * 4);
        boxX_ = x0;
        boxBottom_ = whole.height() - y1;
    }
    kept_ = look;
    keptValid_ = true;
    keptTexture_ = textureRef();
}

}  // namespace engine
