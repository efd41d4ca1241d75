// Sprite: a node that draws a rectangle of a texture, tinted by its colour and faded by
// its opacity, with its own blend function. Content size is the texture rectangle's
// size; the anchor is the centre by default.
// Lifetime: the sprite holds its texture through RefPtr (shared with the texture cache
// and with every other sprite made from it); it lives in the scene tree like any node.
#pragma once
#include <string>

#include "engine/base/Rect.h"
#include "engine/draw/BlendFunc.h"
#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // A sprite of an image file, loaded through the texture cache (a missing file gives
    // the cache's placeholder).
    static RefPtr<Sprite> create(const std::string& file);
    // A sprite showing the whole of a texture (null: an empty sprite).
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
    // A sprite showing a rectangle (texture pixels, origin top left) of a texture.
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture, const Rect& rect);
    // A sprite sharing another sprite's texture and rectangle.
    static RefPtr<Sprite> createWithSpriteTexture(const Sprite& other);
    // A sprite with no texture (draws nothing until one is set).
    static RefPtr<Sprite> createEmpty();

    // Shows the whole of a new texture; the content size follows it.
    void setTexture(RefPtr<Texture> texture);
    // Shows the whole of an image file from the texture cache.
    void setTexture(const std::string& file);
    // The texture shown (null for an empty sprite).
    Texture* texture() const { return texture_.get(); }
    // The texture, as a shared handle.
    const RefPtr<Texture>& textureRef() const { return texture_; }

    // Shows only this rectangle of the texture (pixels, origin top left); the content
    // size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& textureRect() const { return rect_; }

    // How the sprite's pixels combine with what is under them (erasers included).
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    // Mirrors the picture left-right / top-bottom inside its content rectangle.
    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(Renderer& renderer, const Affine& transform) override;
    Picture picture() override;
    // Only the texture's changed texels (a canvas's new strokes), when the texture knows them.
    Rect changedBounds(const Picture& before) override;
    bool drawsNothingIn(const Rect& local) const override;

protected:
    Sprite();

private:
    // Texels [x0, x1) x [y0, y1) of the texture rectangle, in local units.
    Rect localRect(float x0, float y0, float x1, float y1) const;
    // The local rectangle that texels of `texels` (image rows) inside the texture rectangle
    // can touch when drawn; empty when none of them is shown.
    Rect reachOf(const PixelRect& texels) const;

    RefPtr<Texture> texture_;
    Rect rect_;
    BlendFunc blend_ = BlendFunc::normal();
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
