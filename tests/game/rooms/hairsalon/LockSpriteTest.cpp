#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Texture.h"
#include "game/rooms/hairsalon/LockSprite.h"

namespace {

using engine::Vec2;

// A lock picture as the room's are laid out: 56 x 220, solid in its middle 24 columns.
engine::RefPtr<engine::Texture> lockPicture() {
    engine::Image im(56, 220);
    for (int y = 0; y < 220; ++y)
        for (int x = 16; x < 40; ++x) std::memcpy(im.row(y) + x * 4, "\xff\xff\xff\xff", 4);
    return engine::makeRef<engine::Texture>(std::move(im), "lock");
}

engine::RefPtr<LockSprite> lockAt(Vec2 root, float rotation, bool mirrored = false) {
    auto s = LockSprite::create(lockPicture());
    s->setAnchorPoint({0.5f, 0.05f});
    s->setPosition(root);
    s->setRotation(rotation);
    s->setFlippedX(mirrored);
    return s;
}

// Where the tip of the same lock would be if it did not bend.
Vec2 straightTip(const LockSprite& s) {
    const float r = s.rotation() * 3.14159265f / 180.0f, reach = 0.95f * 220 * s.scaleY();
    return s.position() + Vec2(reach * std::sin(r), reach * std::cos(r));
}

TEST(LockSprite, FallsWhereItStandsOutAndHangsNearlyStraight) {
    struct Case {
        const char* what;
        float rotation;
        bool mirrored;
        float leastDrop, mostDrop;  // how far below the unbent tip it ends (units)
        int leastPieces;
    };
    // Mirrored locks curl to their left, the others to their right (the strand code
    // mirrors the ones pointing left so they curl downwards).
    const Case cases[] = {
        {"sideways, right", 90, false, 60, 140, 4},
        {"sideways, left", 270, true, 60, 140, 4},
        {"standing up, flops to its side", 0, false, 30, 200, 4},
        {"resting slant", 135, false, 5, 60, 2},
        {"hanging down, only curls", 180, false, -5, 5, 1},
    };
    for (const Case& c : cases) {
        auto s = lockAt({300, 300}, c.rotation, c.mirrored);
        const Vec2 tip = s->drawnTip(), straight = straightTip(*s);
        const float drop = straight.y - tip.y;
        EXPECT_GE(drop, c.leastDrop) << c.what;
        EXPECT_LE(drop, c.mostDrop) << c.what;
        EXPECT_GE(s->pieceCount(), c.leastPieces) << c.what;
        // The bend keeps the lock's length (within the chord's shortening).
        EXPECT_NEAR(tip.distance(s->position()), straight.distance(s->position()), 0.25f * 209) << c.what;
        // The root end follows the strand's own rotation.
        EXPECT_FLOAT_EQ(s->turns()[0], 0) << c.what;
    }
    // Hanging down it curls clockwise (towards the left of the screen), or the other way
    // when mirrored.
    EXPECT_LT(lockAt({300, 300}, 180, false)->drawnTip().x, 300 - 5);
    EXPECT_GT(lockAt({300, 300}, 180, true)->drawnTip().x, 300 + 5);
}

TEST(LockSprite, TheDryersAirHoldsItUpUntilItStops) {
    auto s = lockAt({300, 300}, 90);
    const float resting = s->drawnTip().y;
    const int restingPieces = s->pieceCount();
    s->setLift(1);
    EXPECT_GT(s->drawnTip().y, resting + 30);
    EXPECT_LT(s->pieceCount(), restingPieces);
    s->setLift(0);
    EXPECT_FLOAT_EQ(s->drawnTip().y, resting);
}

TEST(LockSprite, DrawnLengthHoldsOnlyForTheLengthItWasGivenFor) {
    auto s = lockAt({300, 300}, 180);
    s->setScaleY(0.6f);
    const float own = s->position().distance(s->drawnTip());
    s->setDrawnLength(0.6f, 0.5f);
    EXPECT_FLOAT_EQ(s->drawnLength(), 0.5f);
    EXPECT_NEAR(s->position().distance(s->drawnTip()), own * 0.5f / 0.6f, 0.5f);
    // Cut again: drawn as long as it now is until it is evened again.
    s->setScaleY(0.4f);
    EXPECT_FLOAT_EQ(s->drawnLength(), 0.4f);
}

TEST(LockSprite, DrawsAlongItsBendInsideThePictureItReports) {
    // Pointing right from (150, 300): the bent lock ends well below its unbent tip.
    auto s = lockAt({150, 300}, 90);
    engine::Image frame(500, 500);
    {
        engine::Renderer r(frame);
        s->draw(r, s->nodeToParentTransform());
    }
    const auto alphaAt = [&](Vec2 p) { return frame.row(500 - 1 - int(p.y))[int(p.x) * 4 + 3]; };
    // Just short of the drawn tip, on the lock; where the unbent tip would be, nothing.
    const Vec2 tip = s->drawnTip();
    const Vec2 in = tip + (s->position() - tip) * (15.0f / tip.distance(s->position()));
    EXPECT_EQ(alphaAt(in), 255);
    EXPECT_EQ(alphaAt(straightTip(*s) - Vec2(10, 0)), 0);
    // Near the root it runs the strand's own way: along y = 300.
    EXPECT_EQ(alphaAt({190, 300}), 255);
    EXPECT_EQ(alphaAt({190, 320}), 0);
    // Every pixel it touched lies in its picture's bounds (the painter damages those).
    const engine::Rect box = s->nodeToParentTransform().applyRect(s->picture().bounds);
    int outside = 0, drawn = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            if (frame.row(y)[x * 4 + 3] == 0) continue;
            ++drawn;
            const float cx = float(x) + 0.5f, cy = float(500 - y) - 0.5f;
            if (!box.containsPoint({cx, cy})) ++outside;
        }
    EXPECT_GT(drawn, 200 * 20);
    EXPECT_EQ(outside, 0);
}

TEST(LockSprite, NothingShowsAtZeroScaleOrWithoutAPicture) {
    auto s = lockAt({300, 300}, 90);
    s->setScaleY(0);
    EXPECT_EQ(s->pieceCount(), 0);
    EXPECT_EQ(s->picture().bounds.size.width, 0);
    auto empty = LockSprite::create(nullptr);
    EXPECT_EQ(empty->pieceCount(), 0);
    engine::Image frame(64, 64);
    engine::Renderer r(frame);
    empty->draw(r, empty->nodeToParentTransform());  // draws nothing, and does not fail
    s->draw(r, s->nodeToParentTransform());
}

}  // namespace
