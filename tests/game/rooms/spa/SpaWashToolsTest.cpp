#include <gtest/gtest.h>

#include "tests/game/rooms/spa/SpaFixture.h"

namespace {

using engine::Vec2;

class SpaWash : public SpaFixture {
protected:
    // The snapshot's alpha over a point of the body layer (canvas rows run top down).
    int snapshotAlpha(Vec2 bodyPoint) const {
        const engine::Image& im = room_->snapshot()->image();
        return im.pixel(int(bodyPoint.x), im.height() - 1 - int(bodyPoint.y)).a;
    }
    int drops() const {
        int n = 0;
        for (int i = 0; i < 11; ++i) n += room_->drop(i)->numberOfRunningActions() > 0;
        return n;
    }
};

TEST_F(SpaWash, FoamStopsAt200AndSoapingNeedsEveryFoamSprite) {
    ready();
    // Only over the lower-left cheek: those foam sprites fill up, the step waits.
    pick(room_->soapPick());
    sweep(under({{266, 419}}, {0, 40}), 150);
    lift();
    EXPECT_EQ(room_->foam(2)->opacity(), 200);
    EXPECT_EQ(room_->foam(22)->opacity(), 0);
    EXPECT_EQ(room_->soapStage(), 0);
    EXPECT_EQ(room_->completionCount(), 0);
    const size_t mark = game_.audio().mark();
    soapFace();
    EXPECT_EQ(room_->soapStage(), 1);
    EXPECT_EQ(room_->completionCount(), 1);
    EXPECT_EQ(started("GOOD JOB .mp3", mark), 1);
    // The soap is spent until the shower rinses it.
    EXPECT_EQ(room_->soapPick()->opacity(), 150);
    EXPECT_EQ(room_->icon(0)->opacity(), 150);
    pick(room_->soapPick());
    EXPECT_EQ(room_->whichTool(), SpaView::kNoTool);
    lift();
}

TEST_F(SpaWash, ShowerRinsesTheSoapAndLeavesDropsForTheTowel) {
    ready();
    soapFace();
    showerOver(1, points(spa::kFoamPoints), 110);
    EXPECT_EQ(room_->soapStage(), 2);
    EXPECT_EQ(room_->completionCount(), 2);
    EXPECT_EQ(room_->soapDust()->scaleX(), 0.0f);
    EXPECT_EQ(room_->icon(SpaView::Towel0)->opacity(), 255);
    EXPECT_EQ(room_->soapPick()->opacity(), 255);
    EXPECT_EQ(drops(), 11);
    const size_t mark = game_.audio().mark();
    towelDrops(SpaView::Towel0);
    EXPECT_EQ(drops(), 0);
    EXPECT_EQ(room_->soapStage(), 3);
    EXPECT_EQ(room_->completionCount(), 3);
    EXPECT_EQ(started("VERY NICE .mp3", mark), 1);
    EXPECT_EQ(room_->icon(SpaView::Towel0)->opacity(), 150);
}

TEST_F(SpaWash, TheCreamMaskIsWashedOnlyFromItsRightSideAndFasterTheMoreTheFingerMoves) {
    ready();
    nextPage();
    paintCream();
    ASSERT_EQ(room_->creamStage(), 1);
    ASSERT_TRUE(room_->maskPainted());
    struct Case { Vec2 finger; int washes; };
    const Case cases[] = {{{530, 600}, 0}, {{600, 460}, 0}, {{600, 500}, 3}};
    for (const Case& c : cases) {
        pick(room_->icon(4));
        sweep({c.finger, c.finger + Vec2(1, 0), c.finger});
        EXPECT_EQ(room_->showerProbe()->numberOfRunningActions(), c.washes) << c.finger.x << "," << c.finger.y;
        lift();
        EXPECT_EQ(room_->showerProbe()->numberOfRunningActions(), 0);
        settle();
    }
    EXPECT_EQ(room_->creamMask()->opacity(), 255);
    washMask();
    EXPECT_EQ(room_->creamStage(), 2);
    EXPECT_EQ(room_->maskDust()->scaleX(), 0.0f);
    EXPECT_EQ(room_->icon(SpaView::Towel1)->opacity(), 255);
    EXPECT_EQ(room_->creamMask()->zOrder(), -10);
    EXPECT_EQ(room_->completionCount(), 2);
}

TEST_F(SpaWash, CreamStrokesAddUpUnlessAWashLoweredTheMask) {
    ready();
    nextPage();
    // Half the check points, then the finger lifts: the next pick carries on.
    pick(room_->creamPick());
    const Vec2 at = screenOfBody(spa::kCheckPoints[0] - Vec2(-70, 190));
    sweep({at, at + Vec2(3, 0)});
    lift();
    settle();
    ASSERT_TRUE(room_->checkPointTouched(0));
    pick(room_->creamPick());
    lift();
    settle();
    EXPECT_TRUE(room_->checkPointTouched(0));
    // A wash under way restarts the mask from a fresh snapshot.
    pick(room_->icon(4));
    sweep({{600, 500}, {602, 500}});
    game_.run(1.2f);
    lift();
    settle();
    ASSERT_LT(room_->creamMask()->opacity(), 255);
    pick(room_->creamPick());
    EXPECT_FALSE(room_->checkPointTouched(0));
    EXPECT_EQ(room_->creamMask()->opacity(), 255);
    EXPECT_EQ(room_->creamMask()->zOrder(), 29);
    lift();
}

TEST_F(SpaWash, TheStampErasesTheSnapshotUnderItsPath) {
    ready();
    nextPage();
    const Vec2 spot{385, 505};  // body 4, drawn into the snapshot
    EXPECT_EQ(snapshotAlpha(spot), 0);  // nothing drawn before the first mask
    pick(room_->creamPick());
    EXPECT_GT(snapshotAlpha(spot), 0);
    EXPECT_GT(snapshotAlpha({279, 525}), 0);
    const Vec2 at = screenOfBody(spot - Vec2(-70, 190));
    sweep({at, at + Vec2(4, 0)});
    EXPECT_EQ(snapshotAlpha(spot + Vec2(2, 0)), 0);
    EXPECT_GT(snapshotAlpha({279, 525}), 0);  // far from the stroke
    lift();
}

TEST_F(SpaWash, TheSprayMaskMustBeRevealedInOneStroke) {
    ready();
    nextPage(5);
    pick(room_->icon(14));
    const Vec2 at = screenOfBody(spa::kCheckPoints[0] - Vec2(-50, 220));
    sweep({at, at + Vec2(3, 0)});
    ASSERT_TRUE(room_->checkPointTouched(0));
    lift();
    game_.run(1.1f);
    EXPECT_EQ(room_->sprayMask()->opacity(), 0);
    pick(room_->icon(14));
    EXPECT_FALSE(room_->checkPointTouched(0));
    lift();
    settle();
    const size_t mark = game_.audio().mark();
    paintSpray();
    EXPECT_EQ(room_->completionCount(), 1);
    EXPECT_EQ(started("FEELING FRESH .mp3", mark), 1);
}

TEST_F(SpaWash, SteamNeedsTwoSecondsOverTheFaceAndDriesWithItsTowel) {
    ready();
    nextPage(6);
    pick(room_->icon(15));
    move({386, 498});
    EXPECT_TRUE(room_->isSteamArmed());
    game_.run(1.5f);
    up({386, 498});
    EXPECT_FALSE(room_->isSteamArmed());
    game_.run(1.0f);
    EXPECT_EQ(room_->steamStage(), 0);
    EXPECT_EQ(room_->icon(SpaView::Towel6)->opacity(), 150);
    steamFace();
    EXPECT_EQ(room_->steamStage(), 1);
    EXPECT_EQ(room_->completionCount(), 1);
    EXPECT_TRUE(game_.audio().wasStarted("I LOVE THE STEAM .mp3"));
    EXPECT_EQ(room_->icon(SpaView::Towel6)->opacity(), 255);
    towelDrops(SpaView::Towel6);
    EXPECT_EQ(room_->steamStage(), 2);
    EXPECT_EQ(room_->completionCount(), 2);
}

// A rubbing clip's timer ends that clip only: the steamer's loop, picked while the
// towel's clip timer still runs, keeps sounding until the steamer is put back.
TEST_F(SpaWash, ARubbingClipsTimerStopsOnlyItsOwnClip) {
    ready();
    nextPage(6);
    steamFace();
    ASSERT_EQ(room_->icon(SpaView::Towel6)->opacity(), 255);
    const size_t mark = game_.audio().mark();
    pick(room_->icon(SpaView::Towel6));
    move({400, 350});  // the towel's stamp over the face: "towel.mp3" for 0.8 s
    game_.run(1.0f);
    // Held on: the clip's own timer ends it and opens the gate for the next rub.
    const auto towel = game_.audio().startedSince(mark);
    ASSERT_FALSE(towel.empty());
    EXPECT_EQ(towel.back().file, "towel.mp3");
    EXPECT_TRUE(towel.back().stopped);
    EXPECT_NEAR(towel.back().stopTime - towel.back().startTime, 0.8, 0.02);
    EXPECT_FALSE(room_->isSFX());
    // Rubbed again and put back with the new clip's timer still to run.
    move({404, 350});
    ASSERT_EQ(started("towel.mp3", mark), 2);
    lift();
    game_.run(0.55f);  // the next pick may come half a second after the lift
    const size_t steamMark = game_.audio().mark();
    pick(room_->icon(SpaView::Steamer));
    move({100, 900});  // away from the face: the steam step does not end it
    unsigned loop = 0;
    for (const auto& e : game_.audio().startedSince(steamMark))
        if (e.file == "steam machine.mp3") loop = e.id;
    ASSERT_NE(loop, 0u);
    game_.run(0.5f);  // past the towel clip's 0.8 s
    EXPECT_TRUE(game_.audio().isPlaying(loop));
    EXPECT_FALSE(room_->isSFX());
    lift();
    EXPECT_FALSE(game_.audio().isPlaying(loop));  // putting the steamer back ends it
}

// The soap is taken up again at once (it sets no pick lock): the second rub's clip runs
// its own 0.68 s, whatever the first clip's timer still had to run.
TEST_F(SpaWash, ARubStartedWhileAnEarlierClipsTimerRunsGetsItsWholeTime) {
    ready();
    const Vec2 overFoam = spa::kFoamPoints[0] - Vec2(0, 40);
    const size_t mark = game_.audio().mark();
    for (int rub = 0; rub < 2; ++rub) {
        pick(room_->soapPick());
        move(overFoam);
        if (rub == 0) {
            lift();  // the first clip stops with the lift; its timer runs on
            game_.run(0.2f);
        }
    }
    game_.run(1.0f);
    std::vector<engine::RecordedEffect> rubs;
    for (const auto& e : game_.audio().startedSince(mark))
        if (e.file == "soap rub.mp3") rubs.push_back(e);
    ASSERT_EQ(rubs.size(), 2u);
    ASSERT_TRUE(rubs[1].stopped);
    EXPECT_NEAR(rubs[1].stopTime - rubs[1].startTime, 0.68, 0.02);
    lift();
}

TEST_F(SpaWash, ATowelWithNoDropsLeftCompletesAtOnce) {
    ready();
    nextPage();
    paintCream();
    washMask();
    ASSERT_EQ(drops(), 11);
    // Picking the applier again stops the drops but leaves the towel ready.
    pick(room_->creamPick());
    lift();
    settle();
    ASSERT_EQ(drops(), 0);
    ASSERT_EQ(room_->icon(SpaView::Towel1)->opacity(), 255);
    pick(room_->icon(SpaView::Towel1));
    move({100, 900});
    EXPECT_EQ(room_->creamStage(), 3);
    EXPECT_EQ(room_->whichTool(), SpaView::kNoTool);
    lift();
}

}  // namespace
