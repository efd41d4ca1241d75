#include "engine/scene/Sprite.h"

#include "engine/assets/TextureCache.h"
#include "engine/draw/Renderer.h"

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

void Sprite::draw(Renderer& renderer, const Affine& transform) {
    if (!texture_ || texture_->image().empty()) return;
    // A fully faded sprite leaves the target alone unless its blend clears what is under it.
    const bool keepsTarget = blend_.dst == BlendFactor::One || blend_.dst == BlendFactor::OneMinusSrcAlpha ||
                             blend_.dst == BlendFactor::OneMinusSrcColor;
    if (opacity() == 0 && keepsTarget) return;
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
