#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "tests/game/rooms/hairsalon/HairFixture.h"
#include "tests/engine/base/LogCheck.h"

namespace {

using engine::Vec2;
using HairStrandRules = HairFixture;

TEST_F(HairStrandRules, PointInsideFollowsTheStrandsTurnAndLength) {
    // Pointing right from (100, 100): the strand covers x 90..290 (texture 200 long,
    // the root 10 units up it), y 90..110.
    strand(HairLayer::Front, {100, 100}, 90, 1);
    struct Case { Vec2 p; bool inside; };
    // The points probe both edges: (285, 105) is just inside the tip at 290 and the side at 110,
    // while (295, 100) and (200, 115) are each 5 units past one of them.
    for (Case c : {Case{{200, 100}, true}, Case{{285, 105}, true}, Case{{100, 200}, false},
                   Case{{295, 100}, false}, Case{{200, 115}, false}}) {
        EXPECT_EQ(hair_->contains(HairLayer::Front, 0, c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    // Half as long: the far half no longer counts.
    front(0)->setScaleY(0.5f);
    // Scaling works from the root, so the covered x range shrinks to 95..195: 5 units behind the
    // root and 95 ahead of it.
    EXPECT_TRUE(hair_->contains(HairLayer::Front, 0, {150, 100}));
    EXPECT_FALSE(hair_->contains(HairLayer::Front, 0, {250, 100}));
    // A strand cut to nothing is never hit (and the test does not blow up).
    front(0)->setScaleY(0);
    // The root point itself is asked here, which lies inside the strand at the lengths tested
    // above.
    EXPECT_FALSE(hair_->contains(HairLayer::Front, 0, {100, 100}));
}

TEST_F(HairStrandRules, APictureWiderThanTheLockKeepsTheLocksOwnRectangle) {
    // The lock pictures leave room beside the lock for its bend: on a 56-wide picture
    // only the middle 28 (x 86..114 for a strand pointing up from (100, 100)) is hit.
    auto& cache = engine::TextureCache::instance();
    engine::Image wide(56, kTexH);
    wide.fill({255, 255, 255, 255});
    cache.add("Straight_Hair_1.png", engine::makeRef<engine::Texture>(std::move(wide), "Straight_Hair_1.png"));
    hair_ = std::make_unique<HairStrands>(room_.get());
    strand(HairLayer::Front, {100, 100}, 0, 1);
    struct Case { Vec2 p; bool inside; };
    for (Case c : {Case{{100, 200}, true}, Case{{113, 200}, true}, Case{{87, 200}, true},
                   Case{{116, 200}, false}, Case{{84, 200}, false}, Case{{126, 200}, false}}) {
        EXPECT_EQ(hair_->contains(HairLayer::Front, 0, c.p), c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST_F(HairStrandRules, CutShortensOnlyTowardsTheRootAndNeverBelowTheFloor) {
    struct Case {
        const char* what;
        float length;
        Vec2 p;          // the strand grows straight up from (100, 100)
        float expected;  // length afterwards
    };
    // The new length is the whole-number distance from the root divided by the 200 unit texture,
    // so 50.9 becomes 50 and gives 0.25. The floor of 0.2 applies to the length before the cut,
    // not to the result: 0.6 may drop to 0.1 and 0.21 to 0.05, but a strand already at 0.2 or less
    // is left alone. A ratio above the present length, such as 210 / 200 = 1.05, changes nothing
    // either.
    const Case cases[] = {
        {"beyond the tip", 1.0f, {100, 310}, 1.0f},
        {"half way", 1.0f, {100, 200}, 0.5f},
        {"distance truncated", 1.0f, {100, 150.9f}, 0.25f},
        {"at the root", 1.0f, {100, 100}, 0.0f},
        {"near the root, below the floor", 0.6f, {100, 120}, 0.1f},
        {"just above the floor", 0.21f, {100, 110}, 0.05f},
        {"at the floor", 0.2f, {100, 110}, 0.2f},
        {"below the floor", 0.1f, {100, 102}, 0.1f},
    };
    for (const Case& c : cases) {
        hair_ = std::make_unique<HairStrands>(room_.get());
        room_->removeAllChildren();
        strand(HairLayer::Front, {100, 100}, 0, c.length);
        const bool applied = hair_->cut(HairLayer::Front, 0, c.p);
        EXPECT_FLOAT_EQ(front(0)->scaleY(), c.expected) << c.what;
        // The return value must say whether the length really changed, so refused cuts report
        // false.
        EXPECT_EQ(applied, c.expected != c.length) << c.what;
    }
}

TEST_F(HairStrandRules, CutDropsTheCutOffPieceWhenTheLowestRandomBitIsSet) {
    int dropped = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        room_->removeAllChildren();
        hair_ = std::make_unique<HairStrands>(room_.get());
        strand(HairLayer::Front, {100, 100}, 0, 1.0f);
        front(0)->setColor({1, 2, 3});
        // Seeding twice with the same value lets the test peek at the number cut() is about to
        // draw. This holds as long as the drop decision uses the first number drawn after seeding.
        engine::seedRandom(seed);
        const bool odd = engine::random32() & 1u;
        engine::seedRandom(seed);
        hair_->cut(HairLayer::Front, 0, {100, 160});  // ratio 0.3
        ASSERT_EQ(extraChildren(), odd ? 1 : 0) << seed;
        if (!odd) continue;
        ++dropped;
        // The dropped piece is expected as the last child of the room, behind the strand in the
        // list.
        const auto* piece = dynamic_cast<engine::Sprite*>(room_->children().back().get());
        ASSERT_NE(piece, nullptr);
        EXPECT_FLOAT_EQ(piece->scaleY(), 0.7f);  // the part beyond the cut
        EXPECT_EQ(piece->color(), (engine::Color3B{1, 2, 3}));
        EXPECT_EQ(piece->position(), Vec2(100, 160));
    }
    // Guards against a run of seeds that all give the same bit, which would leave one of the two
    // outcomes untested.
    EXPECT_GT(dropped, 0);
    EXPECT_LT(dropped, 12);
}

TEST_F(HairStrandRules, FallingPieceFallsFadesTurnsAndGoesAfterHalfASecond) {
    strand(HairLayer::Front, {300, 300}, 45, 0.8f);
    room_->reorderChild(front(0), 1400);
    front(0)->setScaleX(0.5f);
    // The last argument is the length left on the strand, so the piece gets 0.8 - 0.3 = 0.5 as its
    // own length, while width, texture and z-order are taken over from the strand.
    hair_->ParticleGenerator(front(0), {320, 330}, 0.3f);
    ASSERT_EQ(extraChildren(), 1);
    auto* piece = dynamic_cast<engine::Sprite*>(room_->children().back().get());
    ASSERT_NE(piece, nullptr);
    // The extra reference keeps the piece alive once the room has let go of it; without it the
    // reads after the second step would touch a destroyed sprite.
    engine::RefPtr<engine::Sprite> keep(piece);
    EXPECT_EQ(piece->zOrder(), 1400);
    EXPECT_EQ(piece->texture(), front(0)->texture());
    EXPECT_FLOAT_EQ(piece->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(piece->scaleY(), 0.5f);
    step(0.25f);
    // The fall is 100 units in half a second, so half of the time brings it from 330 to about 280.
    EXPECT_NEAR(piece->position().y, 280, 2);
    EXPECT_LT(piece->opacity(), 255);
    step(0.3f);
    EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_EQ(extraChildren(), 0);
    // The clock has run to 0.55 s, but the fall ends at 330 - 100 = 230 and does not overshoot.
    EXPECT_NEAR(piece->position().y, 230, 0.01);
}

TEST_F(HairStrandRules, StubIsTinyUnusableAndUncuttable) {
    strand(HairLayer::Front, {100, 100}, 0, 1.0f);
    EXPECT_TRUE(hair_->isUsable(HairLayer::Front, 0));
    hair_->stub(HairLayer::Front, 0);
    EXPECT_FLOAT_EQ(front(0)->scaleX(), 0.04f);
    EXPECT_FLOAT_EQ(front(0)->scaleY(), 0.04f);
    EXPECT_FALSE(hair_->isUsable(HairLayer::Front, 0));
    // A cut at the root has ratio 0, which would shorten a full strand to nothing; the stub
    // refuses it and keeps its 0.04.
    EXPECT_FALSE(hair_->cut(HairLayer::Front, 0, {100, 100}));
    EXPECT_FLOAT_EQ(front(0)->scaleY(), 0.04f);
}

TEST_F(HairStrandRules, RegrowAddsATenthPerStepUntilFullLength) {
    // The final length is compared only in rows with no steps; the others are held to a range
    // because of float rounding.
    struct Case { const char* what; float width, length; bool hidden; int steps; float final; };
    // Growth continues while the length is below 1, so the last tenth may carry past it: 0.04
    // takes ten steps to 1.04, and 0.15 takes nine to 1.05.
    const Case cases[] = {
        {"stub", 0.04f, 0.04f, false, 10, 1.04f},
        {"removed short strand", 1.0f, 0.15f, true, 9, 1.05f},
        {"cut to nothing", 1.0f, 0.0f, false, 10, 1.0f},
        {"full", 1.0f, 1.0f, false, 0, 1.0f},
        {"beyond full", 1.0f, 1.08f, false, 0, 1.08f},
    };
    for (const Case& c : cases) {
        room_->removeAllChildren();
        hair_ = std::make_unique<HairStrands>(room_.get());
        strand(HairLayer::Back, {100, 100}, 0, c.length);
        back(0)->setScaleX(c.width);
        back(0)->setVisible(!c.hidden);
        int steps = 0;
        for (int k = 0; k < 20; ++k) {
            const float before = back(0)->scaleY();
            hair_->regrow(HairLayer::Back, 0);
            // An unchanged length is the sign that the strand is full. The bound of 20 rounds ends
            // the loop even if growth never stops.
            if (back(0)->scaleY() == before) break;
            ++steps;
            // The first step already gives the width back and shows the strand.
            EXPECT_FLOAT_EQ(back(0)->scaleX(), 1.0f) << c.what;
            EXPECT_TRUE(back(0)->isVisible()) << c.what;
        }
        // Float sums may land a hair under 1.0 and take one more tenth; never past 1.1.
        EXPECT_NEAR(steps, c.steps, 1) << c.what;
        EXPECT_GE(back(0)->scaleY(), 1.0f - 1e-6f) << c.what;
        EXPECT_LT(back(0)->scaleY(), 1.1f + 1e-5f) << c.what;
        if (c.steps == 0) {
            EXPECT_FLOAT_EQ(back(0)->scaleY(), c.final) << c.what;
        }
    }
}

TEST_F(HairStrandRules, RestyleChangesTexturesAndKeepsTintLengthTurnAndWidth) {
    strand(HairLayer::Front, {200, 200}, 130, 0.45f);
    hair_->tint(HairLayer::Front, 0, {10, 20, 30});
    for (int style : {2, 3, 1, 2}) {
        hair_->restyle(HairLayer::Front, 0, style);
        EXPECT_EQ(hair_->style(HairLayer::Front, 0), style);
        EXPECT_EQ(front(0)->texture(), hair_->styleTexture(style, 1));
        EXPECT_EQ(front(0)->color(), (engine::Color3B{10, 20, 30}));
        EXPECT_FLOAT_EQ(front(0)->scaleY(), 0.45f);
        EXPECT_FLOAT_EQ(front(0)->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(front(0)->rotation(), 130.0f);
    }
    // If these two styles shared a picture, the texture checks above could pass without any
    // restyling.
    EXPECT_NE(hair_->styleTexture(1, 1), hair_->styleTexture(2, 1));
}

TEST_F(HairStrandRules, RelativeTurnFollowsTheStrokeAndCarriesAStaleSnapshot) {
    strand(HairLayer::Front, {100, 100}, 30, 1);
    strand(HairLayer::Front, {110, 100}, -60, 1);
    strand(HairLayer::Back, {120, 100}, 10, 1);
    // A turn adds the difference between the present rotation and the snapshot to the stroke
    // angle, so the snapshot is taken first to make that difference zero.
    hair_->SetPreviousRotation();
    // A stroke straight down lays the strand at 180; every snapshot is retaken.
    hair_->relativeTurn(HairLayer::Front, 0, {0, 0}, {0, -10});
    EXPECT_FLOAT_EQ(front(0)->rotation(), 180);
    EXPECT_FLOAT_EQ(hair_->previousRotation(HairLayer::Front, 0), 180);
    EXPECT_FLOAT_EQ(hair_->previousRotation(HairLayer::Front, 1), -60);
    EXPECT_FLOAT_EQ(hair_->previousRotation(HairLayer::Back, 0), 10);
    // Turned again in the same step it takes exactly the stroke angle (to the right: 90).
    hair_->relativeTurn(HairLayer::Front, 0, {0, 0}, {10, 0});
    EXPECT_FLOAT_EQ(front(0)->rotation(), 90);
    hair_->relativeTurn(HairLayer::Front, 1, {0, 0}, {10, 0});
    EXPECT_FLOAT_EQ(front(1)->rotation(), 90);
    // A turn made without a snapshot (the dryer) is carried into the next stroke.
    front(0)->setRotation(50);
    // The snapshot still holds 90 from the last stroke, so the result is 90 + (50 - 90) = 50.
    hair_->relativeTurn(HairLayer::Front, 0, {0, 0}, {10, 0});
    EXPECT_FLOAT_EQ(front(0)->rotation(), 50);
    hair_->relativeTurn(HairLayer::Back, 0, {0, 0}, {-10, 0});
    // A stroke to the left gives -90, not 270; the angle is not brought into 0..360.
    EXPECT_FLOAT_EQ(back(0)->rotation(), -90);
}

TEST_F(HairStrandRules, BlowTurnsUsableStrandsAwayAndRestacksTheFrontByDistance) {
    strand(HairLayer::Front, {100, 100}, 0, 1);  // p straight above: points down
    strand(HairLayer::Front, {400, 500}, 0, 1);  // p to its left: points right
    strand(HairLayer::Front, {300, 300}, 15, 1); // a stub: not turned, still restacked
    hair_->stub(HairLayer::Front, 2);
    strand(HairLayer::Front, {200, 600}, 25, 1); // hidden: not turned
    front(3)->setVisible(false);
    strand(HairLayer::Back, {0, 500}, 0, 1);     // p to its right: points left
    const int backZ = back(0)->zOrder();
    const Vec2 p(100, 500);
    // The vector runs from the root to p. For the strand at (400, 500) it is (-300, 0), whose
    // angle is 180, giving a turn of 90. Where fmod is used below, only the direction matters, not
    // the number of full turns.
    hair_->blow(p);
    // 270 - atan2(dy, dx): away from p.
    EXPECT_FLOAT_EQ(std::fmod(front(0)->rotation() + 360, 360), 180);
    EXPECT_FLOAT_EQ(front(1)->rotation(), 270 - 180);
    EXPECT_FLOAT_EQ(front(2)->rotation(), 15);
    EXPECT_FLOAT_EQ(front(3)->rotation(), 25);
    EXPECT_FLOAT_EQ(std::fmod(back(0)->rotation(), 360), 270);
    // A front strand's z-order is 1800 minus its distance to p, cut to a whole number: 400 units
    // away gives 1400, 300 gives 1500.
    EXPECT_EQ(front(0)->zOrder(), 1400);
    EXPECT_EQ(front(1)->zOrder(), 1500);
    EXPECT_EQ(front(2)->zOrder(), int(1800 - std::sqrt(200.0f * 200 + 200 * 200)));
    EXPECT_EQ(front(3)->zOrder(), int(1800 - std::sqrt(100.0f * 100 + 100 * 100)));
    // Back strands are turned but keep their place in the stack.
    EXPECT_EQ(back(0)->zOrder(), backZ);
    // The nearer strand is drawn later.
    const auto& kids = room_->children();
    auto at = [&](engine::Node* n) { return std::find_if(kids.begin(), kids.end(), [n](auto& c) { return c.get() == n; }); };
    EXPECT_LT(at(front(0)), at(front(1)));
    // Too far away for a z-order of at least 1: the z-order stays.
    hair_->blow({100, 100 + 1799.5f});
    // The distance is 1799.5, which leaves 0.5 and truncates to 0, so the earlier value is kept.
    EXPECT_EQ(front(0)->zOrder(), 1400);
}

TEST_F(HairStrandRules, TurnedLocksMirrorSoTheirBendFallsDownOrCurlsUnderHerFace) {
    // The picture bends off to its right: unmirrored that is downwards for a lock
    // pointing right, so one pointing left is mirrored; hanging down, the locks on her
    // left side (left of x 387) are mirrored so both sides curl in under her face.
    strand(HairLayer::Front, {100, 500}, 0, 1);  // blown from its right: points left
    strand(HairLayer::Front, {600, 500}, 0, 1);  // blown from its left: points right
    strand(HairLayer::Back, {200, 400}, 0, 1);
    strand(HairLayer::Back, {600, 400}, 0, 1);
    hair_->blow({350, 500});
    EXPECT_TRUE(front(0)->isFlippedX());
    EXPECT_FALSE(front(1)->isFlippedX());
    hair_->hangWet(HairLayer::Back, 0);
    hair_->hangWet(HairLayer::Back, 1);
    EXPECT_TRUE(back(0)->isFlippedX());
    EXPECT_FALSE(back(1)->isFlippedX());
    // Turned by a stroke to point left, the right-hand one mirrors too.
    hair_->SetPreviousRotation();
    hair_->relativeTurn(HairLayer::Back, 1, {600, 400}, {500, 400});
    EXPECT_TRUE(back(1)->isFlippedX());
}

TEST_F(HairStrandRules, HangWetPointsStraightDown) {
    strand(HairLayer::Back, {100, 100}, -140, 0.7f);
    hair_->hangWet(HairLayer::Back, 0);
    EXPECT_FLOAT_EQ(back(0)->rotation(), 180);
    EXPECT_FLOAT_EQ(back(0)->scaleY(), 0.7f);
}

TEST_F(HairStrandRules, FlutterSwapsTheStylesTwoPicturesUntilStopped) {
    strand(HairLayer::Front, {100, 100});
    strand(HairLayer::Back, {200, 100});
    // Restyling comes before startFlutter(), so the swapping pair checked below is that of style
    // 2.
    hair_->restyle(HairLayer::Back, 0, 2);
    strand(HairLayer::Front, {300, 100});
    hair_->stub(HairLayer::Front, 1);
    hair_->startFlutter();
    EXPECT_EQ(front(0)->numberOfRunningActions(), 1);
    EXPECT_EQ(back(0)->numberOfRunningActions(), 1);
    EXPECT_EQ(front(1)->numberOfRunningActions(), 0);  // stubs stay still
    // Seeing the first picture again after the second proves a repeating swap; a single change
    // would not satisfy both flags.
    bool sawSecond = false, sawFirstAgain = false;
    for (int f = 0; f < 40; ++f) {
        step();
        const engine::Texture* t = back(0)->texture();
        EXPECT_TRUE(t == hair_->styleTexture(2, 1) || t == hair_->styleTexture(2, 2));
        if (t == hair_->styleTexture(2, 2)) sawSecond = true;
        else if (sawSecond) sawFirstAgain = true;
    }
    EXPECT_TRUE(sawSecond);
    EXPECT_TRUE(sawFirstAgain);
    hair_->stopAllActions();
    // Either picture may be showing when the flutter stops, so the test notes the current one and
    // expects it to stay.
    const engine::Texture* shown = front(0)->texture();
    step(0.5f);
    EXPECT_EQ(front(0)->numberOfRunningActions(), 0);
    EXPECT_EQ(front(0)->texture(), shown);
}

TEST_F(HairStrandRules, FullLayerRefusesMoreRootsWithOneLogLine) {
    for (int i = 0; i < HairStrands::kCapacity; ++i) ASSERT_TRUE(hair_->addStrand(HairLayer::Back, {1, 1}));
    const uint64_t mark = engine::Log::sequence();
    EXPECT_FALSE(hair_->addStrand(HairLayer::Back, {2, 2}));
    EXPECT_EQ(hair_->count(HairLayer::Back), HairStrands::kCapacity);
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning hair salon"});
}

}  // namespace

namespace {

using engine::Vec2;
using HairDrawing = HairFixture;

TEST_F(HairDrawing, ACutLockIsDrawnEvenedWithTheCutLocksBesideIt) {
    // Five locks hanging down side by side, 10 apart; the scissors leave them ragged.
    const float cutAt[] = {150, 120, 160, 125, 140};  // y of each cut, roots at y 300
    for (int i = 0; i < 5; ++i) strand(HairLayer::Front, {100.0f + 10 * i, 300}, 180, 1);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(hair_->cut(HairLayer::Front, i, {100.0f + 10 * i, cutAt[i]}));
    float spreadBefore = 0, spreadAfter = 0;
    for (int i = 1; i < 5; ++i) {
        const LockSprite* a = hair_->lock(HairLayer::Front, i - 1);
        const LockSprite* b = hair_->lock(HairLayer::Front, i);
        spreadBefore += std::fabs(a->scaleY() - b->scaleY());
        spreadAfter += std::fabs(a->drawnLength() - b->drawnLength());
    }
    // A neater line, and each lock within its allowance of where it was cut.
    EXPECT_LT(spreadAfter, 0.6f * spreadBefore);
    for (int i = 0; i < 5; ++i) {
        const LockSprite* s = hair_->lock(HairLayer::Front, i);
        EXPECT_GE(s->drawnLength(), s->scaleY() - HairStrands::kEvenLess - 1e-6f) << i;
        EXPECT_LE(s->drawnLength(), s->scaleY() + HairStrands::kEvenMore + 1e-6f) << i;
    }
    // The rules still see the cut where it was made.
    EXPECT_FLOAT_EQ(front(1)->scaleY(), 180.0f / kTexH);
    // A lock that grows again hangs at its own length; an uncut one is never pulled.
    hair_->regrow(HairLayer::Front, 2);
    EXPECT_FLOAT_EQ(hair_->lock(HairLayer::Front, 2)->drawnLength(), front(2)->scaleY());
    strand(HairLayer::Front, {150, 300}, 180, 1);
    hair_->evenCutsNear(HairLayer::Front, 5);
    EXPECT_FLOAT_EQ(hair_->lock(HairLayer::Front, 5)->drawnLength(), 1.0f);
    // The cut next to the tall one is not lengthened by it either.
    EXPECT_LE(hair_->lock(HairLayer::Front, 4)->drawnLength(), front(4)->scaleY() + HairStrands::kEvenMore + 1e-6f);
}

TEST_F(HairDrawing, TheScalpUnderEachPartOfTheHeadTakesItsOwnLocksColour) {
    auto& cache = engine::TextureCache::instance();
    engine::Image scalp(384, 264);
    scalp.fill({255, 255, 255, 255});
    cache.add("Hairsalon_Scalp.png", engine::makeRef<engine::Texture>(std::move(scalp), "Hairsalon_Scalp.png"));
    const StrandRow rows[] = {{{220, 650}, 180, 1, 1}, {{380, 800}, 180, 1, 1}, {{550, 650}, 180, 1, 1}};
    hair_->addStrands(rows, 3, rows, 0);
    // The bands lie side by side where the whole picture lay, centred on the crown.
    float left = 1e9f, right = -1e9f;
    for (int k = 0; k < HairStrands::kScalpBands; ++k) {
        const engine::Rect b = hair_->scalp(k)->boundingBox();
        left = std::min(left, b.minX()), right = std::max(right, b.maxX());
        if (k > 0) {
            EXPECT_NEAR(b.minX(), hair_->scalp(k - 1)->boundingBox().maxX(), 0.01f);
        }
    }
    EXPECT_NEAR(left, 387 - 192, 0.01f);
    EXPECT_NEAR(right, 387 + 192, 0.01f);
    EXPECT_EQ(hair_->scalp(HairStrands::kScalpBands), nullptr);
    // Colouring her left lock colours her left side only; the right one its own band.
    hair_->tint(HairLayer::Front, 0, {200, 0, 0});
    const int leftBand = HairStrands::scalpBand(220), rightBand = HairStrands::scalpBand(550);
    EXPECT_EQ(leftBand, 0);
    EXPECT_EQ(rightBand, HairStrands::kScalpBands - 1);
    EXPECT_EQ(hair_->scalp(leftBand)->color(), (engine::Color3B{200, 0, 0}));
    for (int k = 1; k < HairStrands::kScalpBands; ++k) EXPECT_EQ(hair_->scalp(k)->color(), HairStrands::kStartTint) << k;
    hair_->tint(HairLayer::Front, 2, {0, 0, 200});
    EXPECT_EQ(hair_->scalp(rightBand)->color(), (engine::Color3B{0, 0, 200}));
    EXPECT_EQ(hair_->scalp(leftBand)->color(), (engine::Color3B{200, 0, 0}));
}

TEST_F(HairDrawing, TheDryerHoldsTheLocksUpWhileItBlows) {
    strand(HairLayer::Front, {100, 100}, 90, 1);
    strand(HairLayer::Back, {200, 100}, 90, 1);
    hair_->startFlutter();
    EXPECT_FLOAT_EQ(hair_->lock(HairLayer::Front, 0)->lift(), 1);
    EXPECT_FLOAT_EQ(hair_->lock(HairLayer::Back, 0)->lift(), 1);
    hair_->stopAllActions();
    EXPECT_FLOAT_EQ(hair_->lock(HairLayer::Front, 0)->lift(), 0);
    EXPECT_FLOAT_EQ(hair_->lock(HairLayer::Back, 0)->lift(), 0);
}

}  // namespace
