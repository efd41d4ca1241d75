#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/assets/TextureCache.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpanKernels.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Sprite> s(new Sprite());
    s->setTexture(file);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    RefPtr<Sprite> s(new Sprite());
    s->setTexture(std::move(texture));
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture, const Rect& rect) {
    RefPtr<Sprite> s = createWithTexture(std::move(texture));
    s->setTextureRect(rect);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteTexture(const Sprite& other) {
    return createWithTexture(other.texture_, other.rect_);
}

RefPtr<Sprite> Sprite::createEmpty() { return RefPtr<Sprite>(new Sprite()); }

void Sprite::setTexture(RefPtr<Texture> texture) {
    texture_ = std::move(texture);
    const Size size = texture_ ? Size(float(texture_->width()), float(texture_->height())) : Size();
    setTextureRect(Rect(Vec2(), size));
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::instance().load(file)); }

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

namespace {

// A fully faded sprite leaves the target alone unless its blend clears what is under it.
bool keepsTarget(BlendFunc blend) {
    return blend.dst == BlendFactor::One || blend.dst == BlendFactor::OneMinusSrcAlpha ||
           blend.dst == BlendFactor::OneMinusSrcColor;
}

}  // namespace

Rect Sprite::localRect(float x0, float y0, float x1, float y1) const {
    // Texture rows run down, local y up; a mirrored sprite mirrors inside its content.
    const Size size = contentSize();
    const float sx = size.width / rect_.size.width, sy = size.height / rect_.size.height;
    float lx0 = (x0 - rect_.minX()) * sx, lx1 = (x1 - rect_.minX()) * sx;
    float ly0 = (rect_.maxY() - y1) * sy, ly1 = (rect_.maxY() - y0) * sy;
    if (flipX_) std::tie(lx0, lx1) = std::pair(size.width - lx1, size.width - lx0);
    if (flipY_) std::tie(ly0, ly1) = std::pair(size.height - ly1, size.height - ly0);
    return Rect(lx0, ly0, lx1 - lx0, ly1 - ly0);
}

Picture Sprite::picture() {
    if (!texture_ || texture_->image().empty() || (opacity() == 0 && keepsTarget(blend_))) return {};
    const Size size = contentSize();
    const Color3B c = color();
    Picture p{quadBounds(size, rect_.size), texture_->revision(), 0, rect_, Color4B{c.r, c.g, c.b, opacity()},
              pictureMode(blend_, (flipX_ ? 1u : 0u) | (flipY_ ? 2u : 0u)), {}, {}};
    // Clear texels leave the target alone under most blends: the picture ends where its
    // last texel with anything in it reaches (the moving props are mostly clear margin).
    if (blendKeepsTargetUnderClear(blend_) && size.width > 0 && size.height > 0 && rect_.size.width > 0 &&
        rect_.size.height > 0) {
        p.quad = p.bounds;
        p.bounds = p.bounds.intersectionWith(reachOf(texture_->visibleArea()));
    }
    // Opaque texels drawn plainly over their whole rectangle hide what is under them.
    const bool inside = rect_.minX() >= 0 && rect_.minY() >= 0 && rect_.maxX() <= float(texture_->width()) &&
                        rect_.maxY() <= float(texture_->height());
    if (opacity() != 255 || blend_ != BlendFunc::normal() || !inside) return p;
    if (texture_->isOpaque()) {
        p.covers[0] = quadCover(size, rect_.size);
        return p;
    }
    if (!(rect_.size.width > 0 && rect_.size.height > 0)) return p;
    // The opaque middle of a picture with soft or rounded edges: its taps stay inside it one
    // texel in from its edges.
    const auto& interiors = texture_->opaqueInteriors();
    for (size_t i = 0; i < interiors.size() && i < p.covers.size(); ++i) {
        const PixelRect& in = interiors[i];
        const float x0 = std::max(float(in.x0 + 1), rect_.minX()), x1 = std::min(float(in.x1 - 1), rect_.maxX());
        const float y0 = std::max(float(in.y0 + 1), rect_.minY()), y1 = std::min(float(in.y1 - 1), rect_.maxY());
        if (x1 > x0 && y1 > y0) p.covers[i] = localRect(x0, y0, x1, y1);
    }
    return p;
}

Rect Sprite::changedBounds(const Picture& before) {
    const Picture now = picture();
    const std::optional<PixelRect> texels = texture_ ? texture_->changedSince(before.content) : std::nullopt;
    // Not known: anything on the quad may have changed.
    if (!texels) return now.quad.size.width != 0 ? now.quad : now.bounds;
    return reachOf(*texels);
}

Rect Sprite::reachOf(const PixelRect& texels) const {
    if (!(rect_.size.width > 0 && rect_.size.height > 0)) return quadBounds(contentSize(), rect_.size);
    // The texels inside the rectangle shown.
    const float x0 = std::max(float(texels.x0), rect_.minX()), x1 = std::min(float(texels.x1), rect_.maxX());
    const float y0 = std::max(float(texels.y0), rect_.minY()), y1 = std::min(float(texels.y1), rect_.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    const Size size = contentSize();
    const Rect local = localRect(x0, y0, x1, y1);
    // A texel reaches its neighbours' pixels through the filter: one texel more each side.
    const float gx = std::fabs(size.width / rect_.size.width), gy = std::fabs(size.height / rect_.size.height);
    return Rect(local.minX() - gx, local.minY() - gy, local.size.width + 2 * gx, local.size.height + 2 * gy);
}

bool Sprite::drawsNothingIn(const Rect& local) const {
    if (!texture_ || !blendKeepsTargetUnderClear(blend_)) return false;
    const Size size = contentSize();
    if (!(size.width > 0 && size.height > 0 && rect_.size.width > 0 && rect_.size.height > 0)) return false;
    // Back from local units to texels (localRect undone), mirrored like the picture.
    double lx0 = local.minX(), lx1 = local.maxX(), ly0 = local.minY(), ly1 = local.maxY();
    if (flipX_) std::tie(lx0, lx1) = std::pair(size.width - lx1, size.width - lx0);
    if (flipY_) std::tie(ly0, ly1) = std::pair(size.height - ly1, size.height - ly0);
    const double sx = rect_.size.width / size.width, sy = rect_.size.height / size.height;
    const double u0 = rect_.minX() + lx0 * sx, u1 = rect_.minX() + lx1 * sx;
    const double v0 = rect_.maxY() - ly1 * sy, v1 = rect_.maxY() - ly0 * sy;
    if (!(std::isfinite(u0) && std::isfinite(u1) && std::isfinite(v0) && std::isfinite(v1))) return false;
    // Bilinear taps reach a texel either side of where a pixel centre lands.
    const auto texel = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
    return texture_->isClearIn({texel(std::floor(u0)) - 1, texel(std::floor(v0)) - 1, texel(std::ceil(u1)) + 1,
                                texel(std::ceil(v1)) + 1});
}

void Sprite::draw(Renderer& renderer, const Affine& transform) {
    if (!texture_ || texture_->image().empty()) return;
    if (opacity() == 0 && keepsTarget(blend_)) return;
    const Size size = contentSize();
    Affine t = transform;
    if (flipX_ || flipY_) {
        // Mirror inside the content rectangle so the sprite keeps its place.
        t = t * Affine{flipX_ ? -1.0f : 1.0f, 0, 0, flipY_ ? -1.0f : 1.0f,
                       flipX_ ? size.width : 0.0f, flipY_ ? size.height : 0.0f};
    }
    const Color3B c = color();
    renderer.drawImage(texture_->image(), rect_, size, t, Color4B{c.r, c.g, c.b, opacity()}, blend_,
                       texture_->isOpaque());
}

}  // namespace engine
