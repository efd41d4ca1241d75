// LockSprite: the sprite of one hair strand, drawn as a chain of pieces of its picture
// (root first), each turned a little further than the one before it, towards where the
// lock falls: down under its weight (less while the dryer's air holds it up), with a
// slight curl to its side. So a lock standing out sideways arcs over and falls instead
// of sticking out straight. Only the drawing bends: the sprite's rotation, scales,
// content size and box stay what the strand rules work with, and the first piece
// (past the root) keeps the strand's own rotation.
// The side a lock curls to is its mirror flag (the strand code sets it from where the
// lock points); the picture itself is drawn unmirrored.
// Lifetime: a node of the scene tree like any sprite; it holds its texture.
#pragma once
#include <array>

#include "engine/base/Affine.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/draw/Texture.h"
#include "engine/scene/Sprite.h"

class LockSprite : public engine::Sprite {
public:
    static constexpr int kPieces = 7;
    // The picture's middle columns that hold the lock (of a picture 56 wide; narrower
    // pictures are drawn whole).
    static constexpr float kBandWidth = 32.0f;

    // A lock showing the whole of `texture`.
    static engine::RefPtr<LockSprite> create(engine::RefPtr<engine::Texture> texture);

    // How much the dryer's air holds the lock up: 0 (still) .. 1 (blowing).
    void setLift(float lift);
    float lift() const { return lift_; }
    // Pictures that show the lock swung by the air (the flutter's second frames): while
    // one of them shows, the lock bends a little further.
    void setSwingPictures(const std::array<const engine::Texture*, 3>& pictures) { swing_ = pictures; }
    // Draws the lock `drawn` long (vertical scale) while its length is `forLength`;
    // at any other length it is drawn as long as it is.
    void setDrawnLength(float forLength, float drawn);
    // The vertical scale the lock is drawn at.
    float drawnLength() const;

    // The turn of each piece from the sprite's rotation (degrees, clockwise), root first.
    std::array<float, kPieces> turns() const;
    // Where the drawn lock ends, in the parent's space.
    engine::Vec2 drawnTip() const;

    void draw(engine::Renderer& renderer, const engine::Affine& transform) override;
    engine::Picture picture() override;
    engine::Rect changedBounds(const engine::Picture& before) override;
    bool drawsNothingIn(const engine::Rect& local) const override;

protected:
    LockSprite() = default;

private:
    struct Piece {
        engine::Rect source;  // texels
        engine::Size size;    // the quad, texel units
        engine::Affine local;  // quad -> the sprite's local space
    };
    // The pieces as drawn now; false when the lock shows nothing (zero scale, no picture).
    bool pieces(std::array<Piece, kPieces>& out) const;
    // The turns and the joints (in the root's turned frame, parent units) of the chain.
    void chain(std::array<float, kPieces>& turns, std::array<engine::Vec2, kPieces + 1>& joints) const;
    bool swinging() const;

    float lift_ = 0;
    float drawnFor_ = -1, drawn_ = 0;
    std::array<const engine::Texture*, 3> swing_{};
};
