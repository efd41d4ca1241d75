// LockSprite: the sprite of one hair strand, drawn as a chain of pieces of its picture
// (root first), each turned a little further than the one before it, towards where the
// lock falls: down under its weight (less while the dryer's air holds it up), with a
// slight curl to its side. So a lock standing out sideways arcs over and falls instead
// of sticking out straight. Only the drawing bends: the sprite's rotation, scales,
// content size and box stay what the strand rules work with, and the first piece
// (past the root) keeps the strand's own rotation.
// The bend is worked out over kSteps steps; a lock that bends little is drawn in fewer
// pieces (each along the chord of its steps, so the lock ends where the steps end),
// since every piece costs a quad of its own.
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
    static constexpr int kSteps = 7;
    // At most this turn (degrees) between one piece and the next.
    static constexpr float kJointTurn = 9.0f;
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

    // The turn of each step from the sprite's rotation (degrees, clockwise), root first.
    std::array<float, kSteps> turns() const;
    // How many pieces the lock is drawn in now (0 when it shows nothing).
    int pieceCount() const;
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
    // The pieces as drawn now, root first (worked out again only when what shapes them
    // changed); their number (0 when the lock shows nothing: a zero scale or no picture).
    int pieces(const Piece*& out) const;
    int makePieces(std::array<Piece, kSteps>& out) const;
    // The turns and the joints (in the root's turned frame, parent units) of the steps.
    void chain(std::array<float, kSteps>& turns, std::array<engine::Vec2, kSteps + 1>& joints) const;
    bool swinging() const;

    float lift_ = 0;
    float drawnFor_ = -1, drawn_ = 0;
    std::array<const engine::Texture*, 3> swing_{};
    // What the kept pieces were worked out for.
    struct Shape {
        float rotation = 0, width = 0, length = 0, drawn = 0, lift = 0;
        bool mirrored = false, swinging = false;
        const engine::Texture* picture = nullptr;
        engine::Rect rect;
        engine::Vec2 anchor;
        float sizeW = 0, sizeH = 0;
        bool operator==(const Shape&) const = default;
    };
    Shape shapeNow() const;
    mutable Shape shape_;
    mutable bool kept_ = false;
    mutable int keptCount_ = 0;
    mutable std::array<Piece, kSteps> kept_pieces_{};
};
