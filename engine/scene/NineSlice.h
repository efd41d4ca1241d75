// NineSlice: a texture stretched to any content size in nine pieces. The cap insets
// rectangle (texture pixels, origin top left) marks the centre piece; the four corners
// outside it keep their pixel size, the edges stretch along one axis and the centre
// along both. When the content is smaller than the two caps together, the caps shrink
// in proportion so the pieces never overlap.
// The stretched picture is composed once per content size (each piece sampled only
// from its own texels, so no seams show between pieces) and then drawn as one quad.
// Lifetime: holds its texture through RefPtr, like a sprite, and its composed picture.
#pragma once
#include <string>

#include "engine/base/Rect.h"
#include "engine/draw/BlendFunc.h"
#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class NineSlice : public Node {
public:
    // A nine-slice of an image file (through the texture cache) with its cap insets; an
    // empty insets rectangle uses the middle third of the texture in each direction.
    static RefPtr<NineSlice> create(const std::string& file, const Rect& capInsets = Rect());
    // The same for a texture already loaded.
    static RefPtr<NineSlice> createWithTexture(RefPtr<Texture> texture, const Rect& capInsets = Rect());

    // Changes the centre piece (texture pixels, origin top left).
    void setCapInsets(const Rect& capInsets);
    const Rect& capInsets() const { return insets_; }
    Texture* texture() const { return texture_.get(); }

    // How the pixels combine with what is under them.
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Affine& transform) override;
    Picture picture() override;

protected:
    NineSlice();

private:
    // Composes the stretched picture for a whole-pixel size.
    void compose(int width, int height);

    RefPtr<Texture> texture_;
    Rect insets_;
    BlendFunc blend_ = BlendFunc::normal();
    Image composed_;
    bool composedOpaque_ = false;
    bool dirty_ = true;
};

}  // namespace engine
