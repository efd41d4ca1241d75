// StillSprite: a sprite for big pictures that hardly ever change (the hair-colour room's
// six hair layers and the girl's body are ones). Each such picture covers most of the
// screen under a squashed, off-grid placement, so drawing it filters some 600 000 texels
// a frame. Once
// it has been drawn the same way two frames running it keeps the pixels it drew (the
// covered box only) and from then on lays those down one to one, which gives the very
// same pixels. Any change to how it is drawn (tint, opacity, texture, placement, the
// squeeze of the room, the target) draws it afresh. A scene that is about to show can
// have its still sprites keep their pixels ahead (prepareToDraw), so its first frame
// lays them down instead of filtering them.
// Only for content pictures: a change to the pixels of the texture itself is not seen.
// Lifetime: a node like any sprite; it owns its kept pixels.
#pragma once
#include <string>

#include "engine/base/Affine.h"
#include "engine/base/Ref.h"
#include "engine/draw/Image.h"
#include "engine/scene/Sprite.h"

namespace engine {

class StillSprite : public Sprite {
public:
    static RefPtr<StillSprite> create(const std::string& file);

    void draw(Renderer& renderer, const Affine& transform) override;
    // Keeps the pixels of a draw with this transform now, unless they are kept already or
    // the texture is still decoding (a scene fading in gets its sprites ready this way).
    bool prepareToDraw(const Affine& transform, int targetWidth, int targetHeight) override;

    // True when the last draw laid down the kept pixels.
    bool drewKeptPixels() const { return drewKept_; }
    // Off: every still sprite draws afresh each time, as a plain sprite (to compare with).
    static void setKeeping(bool on) { keeping_ = on; }

private:
    StillSprite() = default;

    // Everything that decides the pixels of a draw.
    struct Look {
        float a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
        int targetWidth = 0, targetHeight = 0;
        const Texture* texture = nullptr;
        Rect rect;
        Size size;
        Color3B color;
        uint8_t opacity = 0;
        bool flipX = false, flipY = false;
        bool operator==(const Look&) const = default;
    };
    Look lookFor(int targetWidth, int targetHeight, const Affine& transform) const;
    // True when a draw can lay down kept pixels at all.
    bool canKeep() const;
    // Draws the sprite into a clear picture of the target's size and keeps the covered box.
    void keep(const Look& look, const Affine& transform);

    Look seen_;            // how the last draw went
    bool seenValid_ = false;
    Look kept_;            // how the kept pixels were drawn
    bool keptValid_ = false;
    // The textures those looks name stay alive, so no new texture at a freed one's address
    // can pass for them.
    RefPtr<Texture> seenTexture_, keptTexture_;
    Image pixels_;  // the covered box of the kept drawing
    int boxX_ = 0, boxBottom_ = 0;  // its lower-left corner in target pixels (y up)
    bool drewKept_ = false;
    static inline bool keeping_ = true;
};

}  // namespace engine
