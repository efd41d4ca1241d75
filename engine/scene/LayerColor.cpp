/*
 * Fills the content rectangle with the node's colour and opacity, without a texture. picture()
 * describes the fill that draw() performs, so their tests for drawing nothing must agree.
 */
#include "engine/scene/LayerColor.h"

#include "engine/draw/Renderer.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(Color4B straight) {
    RefPtr<LayerColor> l(new LayerColor());
    l->setColor({straight.r, straight.g, straight.b});
    // Alpha 128 becomes node opacity 128, which a later setOpacity() replaces.
    l->setOpacity(straight.a);
    return l;
}

RefPtr<LayerColor> LayerColor::create(Color4B straight, Size size) {
    RefPtr<LayerColor> l = create(straight);
    l->setContentSize(size);
    return l;
}

Picture LayerColor::picture() {
    const Size size = contentSize();
    if (size.width <= 0 || size.height <= 0) return {};
    // At opacity 0 just the normal blend is skipped; another blend function may still change the
    // target.
    if (opacity() == 0 && blend_ == BlendFunc::normal()) return {};
    const Color3B c = color();
    const Rect whole(0, 0, size.width, size.height);
    // No filtering: a pixel is filled when its centre is inside, so the rectangle is the bound.
    Picture p{whole, 0, 0, Rect(), Color4B{c.r, c.g, c.b, opacity()}, pictureMode(blend_), {}, {}};
    // The cover is claimed for a solid fill alone; at opacity 254 what lies below still shows
    // through.
    if (opacity() == 255 && blend_ == BlendFunc::normal()) p.covers[0] = whole;
    return p;
}

void LayerColor::draw(Renderer& renderer, const Affine& transform) {
    const Size size = contentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const Color3B c = color();
    if (opacity() == 0 && blend_ == BlendFunc::normal()) return;
    renderer.fillRect(Rect(0, 0, size.width, size.height), transform, Color4B{c.r, c.g, c.b, opacity()}, blend_);
}

}  // namespace engine
