#include "engine/scene/LayerColor.h"

#include "engine/draw/Renderer.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(Color4B straight) {
    RefPtr<LayerColor> l(new LayerColor());
    l->setColor({straight.r, straight.g, straight.b});
    l->setOpacity(straight.a);
    return l;
}

RefPtr<LayerColor> LayerColor::create(Color4B straight, Size size) {
    RefPtr<LayerColor> l = create(straight);
    l->setContentSize(size);
    return l;
}

void LayerColor::draw(Renderer& renderer, const Affine& transform) {
    const Size size = contentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const Color3B c = color();
    if (opacity() == 0 && blend_ == BlendFunc::normal()) return;
    renderer.fillRect(Rect(0, 0, size.width, size.height), transform, Color4B{c.r, c.g, c.b, opacity()}, blend_);
}

}  // namespace engine
