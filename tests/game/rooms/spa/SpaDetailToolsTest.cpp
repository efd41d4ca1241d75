#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/game/rooms/spa/SpaFixture.h"

namespace {

using engine::Vec2;

using SpaDetail = SpaFixture;

TEST_F(SpaDetail, ASliceGoesOnEitherEyeButNeverOnOneAlreadyCovered) {
    ready();
    nextPage(2);
    // The second slice onto the left eye first.
    layEyeItem(room_->slicePick(1), {50, 60}, {279, 425});
    EXPECT_TRUE(room_->sliceOnEye(0));
    EXPECT_FALSE(room_->sliceOnEye(1));
    EXPECT_EQ(room_->body(7)->opacity(), 255);  // the covered eyes stay closed
    // The first slice over the same eye stays in the hand and goes back to its plate.
    layEyeItem(room_->slicePick(0), {}, {279, 425});
    EXPECT_FALSE(room_->sliceOnEye(1));
    EXPECT_EQ(room_->sliceInHand(0)->position(), SpaView::kParked);
    EXPECT_EQ(room_->slicePick(0)->scaleX(), 1.0f);
    EXPECT_EQ(room_->completionCount(), 0);
    layEyeItem(room_->slicePick(0), {}, {497, 425});
    EXPECT_TRUE(room_->bothSlicesOnEyes());
    EXPECT_EQ(room_->cucumberStage(), 1);
    EXPECT_EQ(room_->completionCount(), 1);
    EXPECT_EQ(room_->cucumberDust(0)->scaleX(), 0.0f);
    // The slice stays where it was laid, over the body layer's eye area.
    EXPECT_EQ(room_->sliceInHand(1)->position(), room_->body(2)->position() - Vec2(0, 100));
    // The page-2 shower washes them off and counts.
    washSlices();
    EXPECT_EQ(room_->cucumberStage(), 2);
    EXPECT_EQ(room_->completionCount(), 2);
    EXPECT_TRUE(game_.audio().wasStarted("GOOD JOB .mp3"));
    game_.run(0.2f);  // the slices slide away for 0.7 s
    EXPECT_EQ(room_->sliceInHand(0)->position(), SpaView::kParked);
    EXPECT_EQ(room_->icon(SpaView::Towel2)->opacity(), 255);
}

TEST_F(SpaDetail, EachPatchSticksOnlyToItsOwnEyeAndBothComeOffTogether) {
    ready();
    nextPage(4);
    layEyeItem(room_->patchPick(0), {}, {497, 325});  // the left patch over the right eye
    EXPECT_FALSE(room_->patchOnEye(0) || room_->patchOnEye(1));
    EXPECT_EQ(room_->patchInHand(0)->position(), SpaView::kParked);
    layEyeItem(room_->patchPick(0), {}, {279, 325});
    EXPECT_TRUE(room_->patchOnEye(0));
    EXPECT_EQ(room_->patchOnFace(0)->position(), room_->body(2)->position() + Vec2(-7, -35));
    const size_t mark = game_.audio().mark();
    layEyeItem(room_->patchPick(1), {30, 60}, {497, 325});
    EXPECT_EQ(room_->completionCount(), 1);
    EXPECT_EQ(started("PERFECT .mp3", mark), 1);
    EXPECT_EQ(room_->eyeDust(0)->scaleX(), 0.0f);
    EXPECT_EQ(room_->eyeDust(1)->position(), SpaView::kParked);
    // The pair is done with: free for another go, sliding off after a second.
    EXPECT_FALSE(room_->patchOnEye(0) || room_->patchOnEye(1));
    game_.run(1.6f);
    EXPECT_EQ(room_->patchOnFace(1)->position(), SpaView::kParked);
    EXPECT_EQ(room_->patchPick(1)->scaleX(), 1.0f);
    layPatches();
    EXPECT_EQ(room_->completionCount(), 1);
}

// The pimple remover and the cotton bud clear their six blemishes the same way.
TEST_F(SpaDetail, PimplesAndTracesGoOneByOneAndTheLastOneCounts) {
    ready();
    nextPage(3);
    struct Tool {
        const char* name;
        std::function<const engine::Node*()> pickSprite;
        Vec2 reach;
        const char* clip;
        const char* praise;
        std::function<engine::Sprite*(int)> blemish, marker;
    };
    const Tool tools[] = {
        {"pimple remover", [&] { return room_->icon(9); }, {-100, 200}, "pimple remove.mp3", "NO PIMPLES .mp3",
         [&](int k) { return room_->pimple(k); }, [&](int k) { return room_->pimpleMarker(k); }},
        {"cotton bud", [&] { return room_->budPick(); }, {-20, 180}, "Cotton bud clean.mp3", "WONDERFUL .mp3",
         [&](int k) { return room_->trace(k); }, [&](int k) { return room_->traceMarker(k); }},
    };
    int counted = 0;
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        size_t mark = game_.audio().mark();
        pick(t.pickSprite());
        for (int k = 0; k < 6; ++k) EXPECT_TRUE(t.marker(k)->isVisible());
        sweep(under({spa::kBlemishPoints[0], spa::kBlemishPoints[1]}, t.reach));
        EXPECT_EQ(t.blemish(0)->scaleX(), 0.0f);
        EXPECT_EQ(t.blemish(1)->position(), SpaView::kParked);
        EXPECT_FALSE(t.marker(0)->isVisible());
        EXPECT_TRUE(t.marker(2)->isVisible());
        EXPECT_EQ(started(t.clip, mark), 2);
        lift();
        settle();
        // Markers come back only for what is left.
        pick(t.pickSprite());
        EXPECT_FALSE(t.marker(0)->isVisible());
        EXPECT_TRUE(t.marker(5)->isVisible());
        mark = game_.audio().mark();
        sweep(under(points(spa::kBlemishPoints), t.reach));
        EXPECT_EQ(room_->completionCount(), ++counted);
        EXPECT_EQ(started(t.praise, mark), 1);
        EXPECT_EQ(room_->whichTool(), SpaView::kNoTool);
        lift();
        settle();
    }
}

TEST_F(SpaDetail, TheTweezerLiftsThePatchesAndPlucksHairBySide) {
    ready();
    nextPage(4);
    layEyeItem(room_->patchPick(0), {}, {279, 325});
    ASSERT_TRUE(room_->patchOnEye(0));
    pick(room_->icon(12));
    EXPECT_FALSE(room_->patchOnEye(0));
    EXPECT_TRUE(room_->eyebrowMarker(0)->isVisible());
    EXPECT_TRUE(room_->eyebrowMarker(1)->isVisible());
    // One left hair: the left marker hides though nine left hairs remain.
    sweep(under({spa::kEyebrowPairs[0].left}, {-130, 180}));
    EXPECT_EQ(room_->eyebrowHair(0)->scaleX(), 0.0f);
    EXPECT_GT(room_->eyebrowHair(14)->scaleX(), 0.0f);
    EXPECT_FALSE(room_->eyebrowMarker(0)->isVisible());
    EXPECT_TRUE(room_->eyebrowMarker(1)->isVisible());
    // The tweezer snaps shut and open again.
    EXPECT_GT(room_->tweezer()->numberOfRunningActions(), 0);
    lift();
    game_.run(0.7f);
    EXPECT_EQ(room_->patchOnFace(0)->position(), SpaView::kParked);
    pluckEyebrows();
    EXPECT_EQ(room_->completionCount(), 1);
    for (int n = 0; n < 20; ++n) EXPECT_EQ(room_->eyebrowHair(n)->scaleX(), 0.0f) << n;
    EXPECT_TRUE(game_.audio().wasStarted("THAT'S NICE .mp3"));
}

TEST_F(SpaDetail, TheNoseStripIsLaidOncePulledAndCounted) {
    ready();
    nextPage(5);
    layNoseStrip();
    EXPECT_EQ(room_->stripPick()->opacity(), 0);
    EXPECT_EQ(room_->stripOnFace()->position(), room_->noseDots()->position() + Vec2(-10, 0));
    EXPECT_EQ(room_->stripMarker()->position(), room_->noseDots()->position());
    EXPECT_EQ(room_->noseMarker()->position(), SpaView::kParked);
    EXPECT_EQ(room_->completionCount(), 0);
    // There is no second strip in the box.
    pick(room_->stripPick());
    EXPECT_EQ(room_->whichTool(), SpaView::kNoTool);
    lift();
    settle();
    // The strip is pulled where it is drawn: the bridge of the nose above it is not it.
    const Vec2 strip = centre(room_->stripOnFace());
    game_.tap({390, 425});
    EXPECT_EQ(room_->noseDots()->scaleX(), room_->noseDots()->scaleY());
    EXPECT_NE(room_->noseDots()->scaleX(), 0.0f);
    game_.run(0.6f);
    game_.tap(strip);
    EXPECT_EQ(room_->noseDots()->scaleX(), 0.0f);
    EXPECT_EQ(room_->completionCount(), 0);
    game_.run(0.6f);
    EXPECT_EQ(room_->completionCount(), 1);
    EXPECT_EQ(room_->icon(13)->opacity(), 150);
    EXPECT_TRUE(game_.audio().wasStarted("HMM ALL THE BLACKHEADS ARE REMOVED .mp3"));
    // The pull point is gone with the strip.
    game_.run(1.0f);
    game_.tap(strip);
    game_.run(0.6f);
    EXPECT_EQ(room_->completionCount(), 1);
}

TEST_F(SpaDetail, TheDotCleanerFadesBothSpotsAndCountsOnce) {
    ready();
    nextPage(7);
    pick(room_->tubePick());
    EXPECT_TRUE(room_->creamDirtMarker(0)->isVisible());
    EXPECT_FALSE(room_->tubePick()->isVisible());
    sweep({{281, 276}});
    EXPECT_EQ(room_->creamDirt(0)->opacity(), 251);
    EXPECT_FALSE(room_->creamDirtMarker(0)->isVisible());
    EXPECT_TRUE(room_->creamDirtMarker(1)->isVisible());
    sweep({{281, 276}}, 60);
    EXPECT_EQ(room_->creamDirt(0)->opacity(), 0);
    EXPECT_EQ(room_->completionCount(), 0);
    sweep({{493, 276}}, 60);
    EXPECT_EQ(room_->completionCount(), 1);
    EXPECT_EQ(room_->creamDirt(1)->position(), SpaView::kParked);
    lift();
    EXPECT_TRUE(room_->tubePick()->isVisible());
    settle();
    cleanCreamDirt();
    EXPECT_EQ(room_->completionCount(), 1);
}

TEST_F(SpaDetail, PowderSetsOnlyWhenHeldOverTheFaceForLongEnough) {
    ready();
    nextPage(7);
    struct Pass { Vec2 finger; float hold; bool counted; };
    const Pass passes[] = {
        {{386, 600}, 0.5f, false},  // lifted too soon
        {{386, 520}, 1.5f, false},  // over the face but too low
        {{386, 600}, 1.1f, true},
    };
    for (const Pass& p : passes) {
        pick(room_->powderPick());
        move(p.finger);
        game_.run(p.hold);
        up(p.finger);
        settle();
        EXPECT_EQ(room_->completionCount(), p.counted ? 1 : 0) << p.finger.y << " " << p.hold;
        EXPECT_EQ(room_->isPowderDone(), p.counted);
    }
    powderFace();
    EXPECT_EQ(room_->completionCount(), 1);
}

TEST_F(SpaDetail, APowderPassCutShortLeavesNoReturnPendingForTheNextTool) {
    ready();
    nextPage(7);
    pick(room_->powderPick());
    move({386, 600});
    game_.run(0.3f);
    up({386, 600});
    // The powder sets no pick lock, so the tube can be taken at once and kept.
    pick(room_->tubePick());
    game_.run(1.0f);
    EXPECT_EQ(room_->whichTool(), SpaView::DotCleaner);
    EXPECT_FALSE(room_->tubePick()->isVisible());
    lift();
}

}  // namespace
