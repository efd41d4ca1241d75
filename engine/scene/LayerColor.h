// LayerColor: a layer that fills its rectangle with one colour (its node colour, at
// its node opacity) before its children draw — a backdrop or a dimming veil.
// Lifetime: a layer like any other.
#pragma once
#include "engine/draw/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // A design-sized layer of one straight colour (alpha becomes the opacity).
    static RefPtr<LayerColor> create(Color4B straight);
    // The same with its own size.
    static RefPtr<LayerColor> create(Color4B straight, Size size);

    // How the fill combines with what is under it.
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Affine& transform) override;
    Picture picture() override;

protected:
    LayerColor() = default;

private:
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace engine
