/*
 * Drives the hair colouring room with touches, taps and elapsed time, then checks the resulting
 * nodes, started sounds and drawn or saved pixels. The fixture enters the room and notes the
 * director's clock at that moment, so tests name moments by the room's age; this matters because
 * touches and the back key are ignored during the first seconds. A typical test waits with
 * until(), acts through the panel or the brush, runs the animations out and compares what was
 * started since an audio mark. Another fixture writes make-up captures and sets globals before it
 * enters the room. The last test stands apart from both fixtures and swaps the content folder for
 * a pack with huge texts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/PropertyList.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/StillSprite.h"
#include "game/effects/ParticleSetup.h"
#include "game/rooms/haircolour/HairDayView.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/MakeUpCaptures.h"
#include "tests/game/rooms/haircolour/VisibleHair.h"
#include "tests/game/shell/GameHarness.h"
#include "tests/engine/base/LogCheck.h"

namespace {

using engine::Vec2;

// The room as a player meets it, driven through the director with the real content.
class HairColourRoom : public ::testing::Test {
protected:
    void SetUp() override {
        game_.launchToTitle();
        enter();
    }
    // Can be called again in the middle of a test: it builds a new room and refreshes room_ and
    // born_. Pointers and references taken from the earlier room must not be used afterwards. The
    // one frame lets the director switch scenes before the room is looked up.
    void enter() {
        // Set on each entry and before scene() builds the room, so nothing depends on what an
        // earlier screen left in it.
        whichLevel = 3;
        engine::Director::instance().replaceScene(HairDayView::scene());
        game_.frame();
        room_ = game_.screen<HairDayView>();
        // ASSERT_NE returns from this helper only. A failure during SetUp makes gtest skip the
        // test body, but a failure in a later enter() does not by itself stop the test that called
        // it.
        ASSERT_NE(room_, nullptr);
        // Taken after the first frame, so a room's age counts from there and not from the
        // replaceScene call.
        born_ = engine::Director::instance().elapsed();
    }
    // Runs until the room is `seconds` old.
    void until(double seconds) { game_.run(float(seconds - (engine::Director::instance().elapsed() - born_))); }
    // A room point as the finger touches it (the same unless the host squeezed the room).
    Vec2 world(Vec2 p) const { return room_->convertToWorldSpace(p); }
    // Aims at the node itself, so tests hold no fixed coordinates for buttons and swatches.
    void tapNode(const engine::Node* n) { game_.tap(GameHarness::centreOf(n)); }
    // The 1.1 s outlast the second for which the room stays busy after a change of region; a brush
    // grabbed sooner would be refused.
    void tab(int t) {
        tapNode(room_->panel().tabItem(t));
        game_.run(1.1f);
    }
    // Grabs the brush at home and drags it so that the probe passes over every dot,
    // then lets the room settle for `settle` seconds.
    void paintAll(float settle = 1.0f) {
        game_.touch(engine::TouchPhase::Began, world(HairDayView::kBrushHome));
        // The probe rides 10 right of and 60 above the finger, so the finger aims that far below
        // and to the left of each dot. For a dot at (300, 500) the finger goes to (290, 440).
        for (int i = 0; i < kDotCount; ++i)
            game_.touch(engine::TouchPhase::Moved, world(room_->painting().dot(i)->position() - Vec2(10, 60)));
        // Lifts at the place of the last move, so the end of the stroke adds no further movement.
        game_.touch(engine::TouchPhase::Ended, world(room_->painting().dot(kDotCount - 1)->position() - Vec2(10, 60)));
        game_.run(settle);
    }
    // A short stroke over the first dot of the current region.
    void dab() {
        // Uses the same finger offset as paintAll(), but hands room points to the harness
        // unconverted, so it suits a room at scale 1.
        const Vec2 p = room_->painting().dot(0)->position() - Vec2(10, 60);
        game_.drag(HairDayView::kBrushHome, p, 4);
        game_.run(1.0f);
    }
    // Counts starts after the mark, so comparing with 1 catches a sound that is missing as well as
    // one played twice.
    int started(const std::string& file, size_t mark) const {
        int n = 0;
        for (const auto& e : game_.audio().startedSince(mark)) n += e.file == file;
        return n;
    }
    // Accepts whichever clip of the praise list was started, so a test need not know the choice.
    // The set gives 0 or 1 for each start, even if the list names a clip twice.
    int praised(size_t mark) const {
        const auto& clips = hairColourPraise();
        const std::set<std::string> praise(clips.begin(), clips.end());
        int n = 0;
        for (const auto& e : game_.audio().startedSince(mark)) n += int(praise.count(e.file));
        return n;
    }

    // Mutable so that const helpers such as started() can ask for the audio log whether or not
    // audio() is const.
    mutable GameHarness game_;
    // Borrowed from the running scene and valid until that scene is replaced; enter() sets it
    // again.
    HairDayView* room_ = nullptr;
    // The director's elapsed seconds when the room was entered, the zero point for until().
    double born_ = 0;
};

// Checks the opening state twice, with a turned page in between, and then walks through the
// start-up locks by testing just before and just after each limit that matters for the brush.
TEST_F(HairColourRoom, OpensOnTheRightHairWithItsBrushPulsingAndWaitsForTheOpeningClip) {
    // The same opening on every visit: a page turned on the visit before is not carried over.
    const auto opening = [this] {
        // The global has to follow the newest room; after the second entry a pointer to the panel
        // of the room just left would fail here.
        EXPECT_EQ(settingHD, room_->settingPanel());
        EXPECT_EQ(game_.audio().music(), HairDayView::kTrack);
        EXPECT_FLOAT_EQ(room_->scaleY(), 1.0f);
        HairColourPanel& panel = room_->panel();
        EXPECT_EQ(panel.currentTab(), 1);
        EXPECT_EQ(panel.tabItem(1)->normalSprite()->texture()->name(), "HD_Panel_Button_1_1.png");
        EXPECT_EQ(panel.tabItem(2)->normalSprite()->texture()->name(), "HD_Panel_Button_2_0.png");
        // The menus of the panel are shown and hidden by scale, 1 or 0, so the scale is what tells
        // which one is open.
        EXPECT_EQ(panel.colourMenu(1)->scale(), 1.0f);
        EXPECT_EQ(panel.colourMenu(2)->scale(), 0.0f);
        EXPECT_EQ(panel.glitterMenu()->scale(), 0.0f);
        // The chosen swatch stands out at 1.1. Swatch 5 is the first one of page 2 and therefore
        // has scale 0 here.
        EXPECT_FLOAT_EQ(panel.swatch(1, 0)->scale(), 1.1f);
        EXPECT_EQ(panel.swatch(1, 5)->scale(), 0.0f);
        // Opacity 150 marks a dimmed button and 255 a lit one; the page and reset buttons share
        // this convention.
        EXPECT_EQ(panel.previousButton()->opacity(), 150);
        EXPECT_EQ(panel.nextButton()->opacity(), 255);
        EXPECT_EQ(room_->resetButton()->opacity(), 150);
        EXPECT_EQ(room_->marker()->opacity(), 0);
        // The marker is already in place while still invisible, so it appears at the right spot on
        // the first grab.
        EXPECT_EQ(room_->marker()->position(), hairRegionRow(1).hint);
        EXPECT_EQ(room_->painting().dot(0)->position(), hairRegionDots(1)[0]);
        EXPECT_GT(room_->brush(1)->numberOfRunningActions(), 0);
        // The brush in use pulses at home, while the brush of another region waits beyond the left
        // edge, at a negative x.
        EXPECT_LT(room_->brush(2)->position().x, 0);
    };
    opening();
    // Called directly, since the room is one frame old and would still ignore a tap.
    room_->panel().NextButtonAction();
    ASSERT_EQ(room_->panel().previousButton()->opacity(), 255) << "the page turned";
    enter();
    opening();

    until(1.05);
    EXPECT_TRUE(game_.audio().wasStarted(HairDayView::kOpeningClip));
    // At 1.9 s both locks are still on, the one for touches by 0.1 s. The refused touch is lifted
    // again so that the next Began starts a touch of its own.
    until(1.9);
    game_.touch(engine::TouchPhase::Began, HairDayView::kBrushHome);
    EXPECT_FALSE(room_->isPainting()) << "touches are off for 2 s";
    game_.touch(engine::TouchPhase::Ended, HairDayView::kBrushHome);
    game_.back();
    EXPECT_EQ(game_.screen<HairDayView>(), room_) << "and the back key for 3 s";
    until(2.1);
    // Marked after the locks have ended, so the single grab sound counted below belongs to the
    // accepted grab.
    const size_t mark = game_.audio().mark();
    game_.touch(engine::TouchPhase::Began, HairDayView::kBrushHome);
    EXPECT_TRUE(room_->isPainting());
    // The brush tilts by -40 while it is held and returns to 0 at home.
    EXPECT_EQ(room_->brush(1)->rotation(), -40.0f);
    EXPECT_EQ(started(HairDayView::kGrabSound, mark), 1);
    EXPECT_FALSE(room_->settingPanel()->menu()->isVisible());
    EXPECT_EQ(room_->marker()->opacity(), 255);
}

// A touch the system takes away ends like a lifted finger: the brush goes home and
// the settings panel comes back, rather than the brush staying in the air.
TEST_F(HairColourRoom, ACancelledDragPutsTheBrushBackAsALiftDoes) {
    until(2.1);
    game_.touch(engine::TouchPhase::Began, world(HairDayView::kBrushHome));
    // Takes the brush well away from home first, so finding it there later proves that it
    // travelled back.
    game_.touch(engine::TouchPhase::Moved, world(HairDayView::kBrushHome + Vec2(150, 250)));
    ASSERT_TRUE(room_->isPainting());
    game_.touch(engine::TouchPhase::Cancelled, world(HairDayView::kBrushHome + Vec2(150, 250)));
    EXPECT_FALSE(room_->isPainting());
    EXPECT_TRUE(room_->settingPanel()->menu()->isVisible());
    // The painting state and the settings menu change at once, but the brush needs time to fly
    // home, so its position is checked a second later.
    game_.run(1.0f);
    EXPECT_EQ(room_->brush(1)->position(), design(HairDayView::kBrushHome));
}

// The region, dots, marker and menus switch as soon as the tab is tapped, whereas the brushes take
// about a second to change places. The checks before and after run(1.0f) keep these two stages
// apart.
TEST_F(HairColourRoom, ATabMovesTheBrushesAndDotsAndTheRoomPausesForASecond) {
    until(2.1);
    size_t mark = game_.audio().mark();
    tapNode(room_->panel().tabItem(2));
    EXPECT_EQ(started(kButtonClick, mark), 1);
    EXPECT_EQ(room_->currentRegion(), 2);
    EXPECT_TRUE(room_->isBusy());
    EXPECT_EQ(room_->painting().dot(0)->position(), hairRegionDots(2)[0]);
    EXPECT_EQ(room_->marker()->position(), hairRegionRow(2).hint);
    EXPECT_EQ(room_->panel().colourMenu(1)->scale(), 0.0f);
    EXPECT_EQ(room_->panel().colourMenu(2)->scale(), 1.0f);
    EXPECT_EQ(room_->panel().tabItem(2)->normalSprite()->texture()->name(), "HD_Panel_Button_2_1.png");
    // The incoming brush has not arrived yet; a grab at home must be refused until the change is
    // over.
    game_.touch(engine::TouchPhase::Began, HairDayView::kBrushHome);
    EXPECT_FALSE(room_->isPainting()) << "busy";
    game_.touch(engine::TouchPhase::Ended, HairDayView::kBrushHome);
    game_.run(1.0f);
    EXPECT_FALSE(room_->isBusy());
    EXPECT_EQ(room_->brush(2)->position(), HairDayView::kBrushHome);
    EXPECT_LT(room_->brush(1)->position().x, 0);
    EXPECT_EQ(room_->handHint()->opacity(), 255);

    // The current tab again: nothing, not even a click.
    mark = game_.audio().mark();
    // tab() also runs 1.1 s, so a sound started with a delay would be noticed too.
    tab(2);
    EXPECT_TRUE(game_.audio().startedSince(mark).empty());
    // The glitter tab shows the glitter buttons instead of colours and pages.
    tab(3);
    EXPECT_EQ(room_->panel().glitterMenu()->scale(), 1.0f);
    EXPECT_EQ(room_->panel().pageMenu()->scale(), 0.0f);
    EXPECT_EQ(room_->panel().colourMenu(2)->scale(), 0.0f);
    EXPECT_EQ(room_->currentRegion(), 2) << "the glitter tab paints no region";
}

TEST_F(HairColourRoom, ColoursAndPages) {
    until(2.1);
    HairColourPanel& panel = room_->panel();
    size_t mark = game_.audio().mark();
    // Picking the current colour counts as no choice at all, so there is no click.
    tapNode(panel.swatch(1, 0));  // the colour already chosen
    EXPECT_TRUE(game_.audio().startedSince(mark).empty());
    tapNode(panel.swatch(1, 2));
    game_.run(0.7f);
    EXPECT_EQ(started(kButtonClick, mark), 1);
    // Swatches count from 0 and colours from 1, so swatch 2 stands for colour 3.
    EXPECT_EQ(room_->painting().chosenColour(1), 3);
    // The new colour is only noted at this point: the brush shows it, while the hair layer keeps
    // colour 1 until the brush is grabbed and the layer is baked.
    EXPECT_TRUE(room_->painting().colourChanged(1));
    EXPECT_EQ(room_->brush(1)->color(), hairPaintColour(3));
    EXPECT_EQ(room_->painting().colourLayer(1)->color(), hairPaintColour(1)) << "the hair changes at the next grab";
    EXPECT_FLOAT_EQ(panel.swatch(1, 2)->scale(), 1.1f);
    EXPECT_FLOAT_EQ(panel.swatch(1, 0)->scale(), 1.0f);

    // Page 2: the previous button lights up and the next button dims, and a dim one does nothing.
    tapNode(panel.nextButton());
    game_.run(0.7f);
    EXPECT_EQ(panel.page(1), 2);
    EXPECT_EQ(panel.nextButton()->opacity(), 150);
    EXPECT_EQ(panel.previousButton()->opacity(), 255);
    // Page 2 begins at swatch 5, which is colour 6. Swatches of the page that was left go to scale
    // 0, as swatch 2 does.
    EXPECT_FLOAT_EQ(panel.swatch(1, 5)->scale(), 1.0f);
    EXPECT_EQ(panel.swatch(1, 2)->scale(), 0.0f);
    mark = game_.audio().mark();
    tapNode(panel.nextButton());
    game_.run(0.7f);
    EXPECT_TRUE(game_.audio().startedSince(mark).empty());
    EXPECT_EQ(panel.page(1), 2);
    // Swatch 8 is on page 2 and gives colour 9; this shows that picking works on a turned page as
    // well.
    tapNode(panel.swatch(1, 8));
    game_.run(0.7f);
    EXPECT_EQ(room_->brush(1)->color(), hairPaintColour(9));
    // Another region's panel keeps its own page.
    tab(2);
    // The right panel was left on page 2, the left one was never turned. The buttons must be lit
    // for the panel on show, so they change with the tab although no page button was pressed.
    EXPECT_EQ(panel.page(2), 1);
    EXPECT_EQ(panel.previousButton()->opacity(), 150);
    tab(1);
    EXPECT_EQ(panel.previousButton()->opacity(), 255);
    EXPECT_EQ(panel.nextButton()->opacity(), 150);

    // A tab changed while the pressed page button still pops: the new tab's page decides.
    // The right panel back to page 1, then the left tab at once; the left panel is on page 1.
    tapNode(panel.previousButton());
    // 0.05 s is much shorter than the 0.7 s other taps are given, so the tab changes while the
    // button's animation is still running. If the late end of that animation set the buttons for
    // the old panel, the checks below would fail.
    game_.run(0.05f);
    tab(2);
    EXPECT_EQ(panel.page(2), 1);
    EXPECT_EQ(panel.previousButton()->opacity(), 150);
    EXPECT_EQ(panel.nextButton()->opacity(), 255) << "colours 6 to 10 stay in reach";
    tapNode(panel.nextButton());
    game_.run(0.05f);
    // The opposite case: the left panel has just turned to page 2, but tab 4 opens a panel still
    // on page 1, so the next button must be lit and the previous one dim.
    tab(4);
    EXPECT_EQ(panel.previousButton()->opacity(), 150);
    EXPECT_EQ(panel.nextButton()->opacity(), 255);
    tab(2);
    // The interrupted page turn was still recorded for the left panel.
    EXPECT_EQ(panel.page(2), 2);
    EXPECT_EQ(panel.previousButton()->opacity(), 255);
    EXPECT_EQ(panel.nextButton()->opacity(), 150);
}

TEST_F(HairColourRoom, AFullyPaintedRegionCelebratesAndTheBrushGoesHome) {
    until(2.1);
    const size_t mark = game_.audio().mark();
    paintAll();
    HairPainting& paint = room_->painting();
    EXPECT_TRUE(paint.done(1));
    // done() describes the current colour and is lost when a new one is baked; everDone() stays
    // once it has been reached.
    EXPECT_TRUE(paint.everDone(1));
    EXPECT_NE(room_->getChildByTag(HairDayView::kRegionBurstTag), nullptr);
    // A long sweep may start the paint sound more than once, so at least one start is asked for,
    // while praise must come exactly once.
    EXPECT_EQ(started(HairDayView::kPaintSound, mark) >= 1, true);
    EXPECT_EQ(praised(mark), 1);
    EXPECT_EQ(room_->resetButton()->opacity(), 255);
    EXPECT_FALSE(room_->isPainting());
    EXPECT_EQ(room_->brush(1)->position(), HairDayView::kBrushHome);
    EXPECT_EQ(room_->brush(1)->rotation(), 0.0f);
    // After the stroke the probe is parked away from the dots, so it cannot go on touching them.
    EXPECT_EQ(paint.probe()->position(), HairPainting::kParked);
    EXPECT_FALSE(room_->isRoomComplete());
    // The whole region shows the colour, gaps included.
    const engine::Image& shot = paint.snapshot(1)->image();
    // A point 12 to the right of dot 30, beside the dot itself, to show that finishing a region
    // fills the spaces between dots.
    const Vec2 gap = hairRegionDots(1)[30] + Vec2(12, 0);
    const engine::Color3B c = hairPaintColour(1);
    // Image rows count down from the top while room heights count up from the bottom, hence 1023 -
    // y: a point at height 600 is read from row 423.
    const engine::Color4B px = shot.pixel(int(gap.x), 1023 - int(gap.y));
    EXPECT_EQ(px.a, 255);
    // Alpha has to be full, but red may differ from the chosen colour by up to 60.
    EXPECT_NEAR(px.r, c.r, 60);
}

// A child paints each region by sweeping the brush over the hair she sees of it, row by
// row from the top; before the sweep ends the region has its celebration.
TEST_F(HairColourRoom, ASweepOverTheHairARegionShowsCelebratesIt) {
    until(2.1);
    for (int region = 1; region <= kHairRegionCount; ++region) {
        // Region 1 is open from the start. The tab comes from the region's row because the numbers
        // differ: region 3 is on tab 4, as tab 3 holds the glitters.
        if (region > 1) tab(hairRegionRow(region).tab);
        const size_t mark = game_.audio().mark();
        const auto path = visiblehair::ordered(visiblehair::points(room_->painting(), region, 8),
                                               visiblehair::Sweep::TopDown);
        game_.touch(engine::TouchPhase::Began, world(HairDayView::kBrushHome));
        for (Vec2 p : path) game_.touch(engine::TouchPhase::Moved, world(p));
        game_.touch(engine::TouchPhase::Ended, world(path.back()));
        // Asked straight after the lift, before any waiting, so the sweep itself must have
        // completed the region.
        EXPECT_TRUE(room_->painting().done(region)) << region;
        EXPECT_EQ(started(ParticleSetup::kBurstSound, mark), 1) << region;
        // Lets the celebration pass before the next tab is tapped.
        game_.run(4.0f);
    }
}

TEST_F(HairColourRoom, ANewColourOnAPaintedRegionMustBePaintedAgainAndCelebratesAgain) {
    until(2.1);
    paintAll();
    game_.run(4.0f);
    // Swatch 3 is colour 4. The pick alone leaves the painted region as it is; the grab below
    // bakes the colour in and clears the touched dots.
    tapNode(room_->panel().swatch(1, 3));
    game_.run(0.7f);
    game_.touch(engine::TouchPhase::Began, HairDayView::kBrushHome);
    HairPainting& paint = room_->painting();
    EXPECT_FALSE(paint.done(1));
    EXPECT_FALSE(paint.touched(1, 10));
    // The region is open for painting again, yet it still counts as finished once, which is what
    // the end of the room relies on.
    EXPECT_TRUE(paint.everDone(1));
    EXPECT_EQ(paint.colourLayer(1)->color(), hairPaintColour(4));
    game_.touch(engine::TouchPhase::Ended, HairDayView::kBrushHome);
    game_.run(1.0f);
    const size_t mark = game_.audio().mark();
    paintAll();
    EXPECT_TRUE(paint.done(1));
    EXPECT_EQ(started(ParticleSetup::kBurstSound, mark), 1);
    // Counts the children carrying the burst tag; a second burst added beside the first would give
    // 2.
    int bursts = 0;
    for (const auto& child : room_->children()) bursts += child->tag() == HairDayView::kRegionBurstTag;
    EXPECT_EQ(bursts, 1) << "the region's earlier celebration made way";
}

TEST_F(HairColourRoom, AColourPickedForAnotherRegionLeavesTheDotsOnTheRegionInHand) {
    until(2.1);
    // Leaves region 1 with a colour chosen but not yet baked when the tab changes.
    tapNode(room_->panel().swatch(1, 4));
    tab(2);
    game_.touch(engine::TouchPhase::Began, HairDayView::kBrushHome);
    EXPECT_TRUE(room_->isPainting());
    // Grabbing the brush of region 2 also bakes the colour waiting for region 1. That bake must
    // not pull the dots or the marker back to region 1.
    EXPECT_FALSE(room_->painting().colourChanged(1)) << "baked";
    EXPECT_EQ(room_->painting().dotsRegion(), 2);
    EXPECT_EQ(room_->marker()->position(), hairRegionRow(2).hint);
}

TEST_F(HairColourRoom, TheRoomEndsWithTheLastRegionAfterAGlitterAndResetKeepsThatEnd) {
    until(2.1);
    // The glitter comes first, so that the last painted region is what completes the room.
    tab(3);
    tapNode(room_->panel().glitterItem(2));
    game_.run(0.6f);
    EXPECT_TRUE(room_->isGlitterUsed());
    EXPECT_EQ(room_->glitterSprite()->opacity(), 255);
    EXPECT_EQ(room_->glitterSprite()->texture()->name(), "HD_Glitter_Use_2.png");
    EXPECT_TRUE(game_.audio().wasStarted(HairDayView::kGlitterSound));
    EXPECT_FALSE(room_->isRoomComplete());
    tab(1);
    paintAll();
    tab(2);
    paintAll();
    EXPECT_FALSE(room_->isRoomComplete());
    tab(4);
    const size_t mark = game_.audio().mark();
    // Settles for just 0.5 s because the room is complete at once but the closing clip follows
    // later. It must be absent here and present after another 1.1 s.
    paintAll(0.5f);
    EXPECT_TRUE(room_->isRoomComplete());
    EXPECT_GT(room_->settingPanel()->item(SettingPanel::kNext)->numberOfRunningActions(), 0);
    EXPECT_EQ(started(HairDayView::kClosingClip, mark), 0);
    game_.run(1.1f);
    EXPECT_EQ(started(HairDayView::kClosingClip, mark), 1);
    EXPECT_EQ(started(ParticleSetup::kShowerSound, mark), 1);

    // Reset: bare hair again, no glitter, but the room stays finished and says so once.
    room_->reSetAllHairRT();
    EXPECT_EQ(room_->glitterSprite()->opacity(), 0);
    EXPECT_EQ(room_->panel().glitter(), 0);
    EXPECT_EQ(room_->resetButton()->opacity(), 150);
    // Reset empties the hair but keeps the record of finished regions.
    EXPECT_TRUE(room_->painting().everDone(3));
    game_.run(4.0f);
    tab(1);
    paintAll();
    game_.run(2.0f);
    // Counted from the same mark as before, so 1 means that repainting a region after the reset
    // did not start the closing clip again. The 3 s since the last stroke exceed the time it took
    // the first time.
    EXPECT_EQ(started(HairDayView::kClosingClip, mark), 1);
}

TEST_F(HairColourRoom, ASqueezedRoomPaintsUnderTheFingerToo) {
    // Set before enter(), since the room that SetUp opened has scale 1 and the squeeze is checked
    // on a newly built one.
    ScalePixels = -90;  // the host made room for a banner at the top
    enter();
    EXPECT_FLOAT_EQ(room_->scaleY(), 0.9f);
    until(2.1);
    paintAll();
    // Every dot was found under the finger, in room units.
    EXPECT_TRUE(room_->painting().done(1));
    // The brush's position is in room units, so home is the same value as in an unsqueezed room.
    EXPECT_EQ(room_->brush(1)->position(), HairDayView::kBrushHome);
}

// The hair layers and the girl lay down the pixels they kept while they hold still; the
// frame that gives is the frame drawing each of them afresh gives: at rest, after a bake
// has tinted a layer anew, and in a squeezed room.
TEST_F(HairColourRoom, TheBigPicturesKeepTheirPixelsWhileStillAndTheFrameStaysTheSame) {
    // Collected anew for each check, because entering the room again replaces the sprites. A
    // sprite that is not a StillSprite becomes null through the cast and is caught by the ASSERT
    // in check.
    const auto stills = [this] {
        std::vector<engine::StillSprite*> out;
        for (int k = 1; k <= kHairRegionCount; ++k)
            for (engine::Sprite* s : {room_->painting().colourLayer(k), room_->painting().baseLayer(k)})
                out.push_back(dynamic_cast<engine::StillSprite*>(s));
        out.push_back(dynamic_cast<engine::StillSprite*>(room_->face().part(HairDayFace::kBody)));
        out.push_back(dynamic_cast<engine::StillSprite*>(room_->face().part(HairDayFace::kHead)));
        return out;
    };
    // The frame with every still picture drawn as a plain sprite, then frames they draw
    // from kept pixels: all the same.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<engine::StillSprite*> all = stills();
        for (engine::StillSprite* s : all) ASSERT_NE(s, nullptr);
        // The switch is static and affects every still picture, so it is turned on again right
        // after the plain frame.
        engine::StillSprite::setKeeping(false);
        // Held by value, so the frames drawn below cannot change it. No game_.frame() runs between
        // these draws, so a difference points to the way of drawing and not to an animation.
        const engine::Image drawn = engine::Director::instance().drawFrame();
        engine::StillSprite::setKeeping(true);
        for (int i = 0; i < 3; ++i) {
            const engine::Image& kept = engine::Director::instance().drawFrame();
            if (i == 0) continue;  // the first draws them afresh, the next from kept pixels
            for (engine::StillSprite* s : all) EXPECT_TRUE(s->drewKeptPixels());
            ASSERT_EQ(kept.width(), drawn.width());
            ASSERT_EQ(kept.height(), drawn.height());
            // Compares the whole frame byte for byte, four bytes to a pixel; not even a rounding
            // difference is allowed.
            EXPECT_EQ(std::memcmp(kept.data(), drawn.data(), size_t(kept.width()) * size_t(kept.height()) * 4), 0);
        }
    };
    until(2.1);
    // Whole frames, so every picture is drawn each time (damage tracking would draw none).
    engine::Director::instance().setDamageTracking(false);
    check("at rest");
    dab();
    // Swatch 1 is colour 2. The grab that follows tints the layer, so pixels kept from the old
    // colour would show up as a difference; the brush stays in hand during the check.
    tapNode(room_->panel().swatch(1, 1));
    game_.run(0.7f);
    game_.touch(engine::TouchPhase::Began, world(HairDayView::kBrushHome));
    ASSERT_TRUE(room_->isPainting());
    ASSERT_EQ(room_->painting().colourLayer(1)->color(), hairPaintColour(2));
    check("after a bake");

    ScalePixels = -90;
    enter();
    until(2.1);
    ASSERT_FLOAT_EQ(room_->scaleY(), 0.9f);
    engine::Director::instance().setDamageTracking(false);
    check("squeezed");
}

// Faded in from the hub, the room's first frame already lays down every big picture from
// kept pixels, made ready while the hub faded out; the frames are those the plain
// sprites draw.
TEST_F(HairColourRoom, FadedInItsFirstFrameLaysDownTheBigPicturesReadiedDuringTheFade) {
    engine::Director& director = engine::Director::instance();
    // Goes to the hub first, so that the room is entered by a real fade and not by the direct
    // switch enter() makes.
    director.replaceScene(LevelScreen::scene());
    game_.run(3.0f);
    director.setDamageTracking(false);
    director.replaceScene(HairDayView::scene(), engine::Director::Transition::Fade);
    game_.frame();
    ASSERT_TRUE(director.isInTransition());
    // Steps the fade up to the moment the hub is no longer the scene on show, so the next drawing
    // is the room's first.
    while (director.showsOutgoingScene()) {
        director.drawFrame();
        game_.frame();
    }
    // Fetched by hand because enter() was not used. born_ still belongs to the room SetUp opened,
    // so until() would count from the wrong moment here.
    room_ = game_.screen<HairDayView>();
    ASSERT_NE(room_, nullptr);
    std::vector<engine::StillSprite*> stills;
    for (int k = 1; k <= kHairRegionCount; ++k)
        for (engine::Sprite* s : {room_->painting().colourLayer(k), room_->painting().baseLayer(k)})
            stills.push_back(dynamic_cast<engine::StillSprite*>(s));
    stills.push_back(dynamic_cast<engine::StillSprite*>(room_->face().part(HairDayFace::kBody)));
    stills.push_back(dynamic_cast<engine::StillSprite*>(room_->face().part(HairDayFace::kHead)));
    // Kept pixels are drawn first here, the reverse of the test above: there one fresh drawing is
    // allowed beforehand, here the very first frame must already use them. It is a copy because
    // another frame is drawn before the comparison.
    const engine::Image kept = director.drawFrame();
    for (engine::StillSprite* s : stills) {
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->drewKeptPixels()) << s->texture()->name() << " filtered in the room's first frame";
    }
    engine::StillSprite::setKeeping(false);
    const engine::Image& drawn = director.drawFrame();
    engine::StillSprite::setKeeping(true);
    ASSERT_EQ(kept.width(), drawn.width());
    EXPECT_EQ(std::memcmp(kept.data(), drawn.data(), size_t(kept.width()) * size_t(kept.height()) * 4), 0);
}

// The glitters start decoding when their tab opens (not before: five whole-screen
// pictures), so the pick a second later finds its picture made and shows exactly it.
TEST_F(HairColourRoom, TheGlitterTabStartsItsPicturesDecodingBeforeAPick) {
    until(2.1);
    engine::TextureCache& cache = engine::TextureCache::instance();
    // Counts the glitter pictures the cache already holds, without asking it to load one.
    const auto loaded = [&] {
        int n = 0;
        for (int g = 1; g <= HairColourPanel::kGlitterCount; ++g) n += cache.find(HairDayView::glitterPicture(g)) != nullptr;
        return n;
    };
    // Asks for fewer than all and not for none, so a glitter picture that is already cached does
    // no harm.
    EXPECT_LT(loaded(), HairColourPanel::kGlitterCount) << "all decoded before anyone asked";
    tab(HairColourPanel::kGlitterTab);
    EXPECT_EQ(loaded(), HairColourPanel::kGlitterCount);
    tapNode(room_->panel().glitterItem(5));
    // Compares the texture objects, not their names, and does so with no time run after the tap:
    // the sprite must show the cached picture at once.
    EXPECT_EQ(room_->glitterSprite()->texture(), cache.find(HairDayView::glitterPicture(5)).get());
    // Rules out that the shared texture is just a placeholder.
    EXPECT_FALSE(cache.isPlaceholder(HairDayView::glitterPicture(5)));
}

TEST_F(HairColourRoom, TheSameGlitterTwiceTakesItOff) {
    until(2.1);
    tab(3);
    tapNode(room_->panel().glitterItem(4));
    game_.run(0.6f);
    EXPECT_EQ(room_->panel().glitter(), 4);
    EXPECT_FLOAT_EQ(room_->panel().glitterItem(4)->scale(), 1.1f);
    tapNode(room_->panel().glitterItem(4));
    game_.run(0.6f);
    EXPECT_EQ(room_->panel().glitter(), 0);
    EXPECT_EQ(room_->glitterSprite()->opacity(), 0);
    EXPECT_FLOAT_EQ(room_->panel().glitterItem(4)->scale(), 1.0f);
    // The used flag stays although no glitter is worn any more, so taking it off does not undo
    // this step towards the end of the room.
    EXPECT_TRUE(room_->isGlitterUsed()) << "it was used once";
    // The celebration layer of each pick goes once its burst is over.
    const auto celebrations = [this] {
        // Recognises celebration layers by their type, since they are children of the room among
        // many others.
        int n = 0;
        for (const auto& child : room_->children()) n += dynamic_cast<ParticleSetup*>(child.get()) != nullptr;
        return n;
    };
    EXPECT_EQ(celebrations(), 1);
    game_.run(3.5f);
    EXPECT_EQ(celebrations(), 0);
}

TEST_F(HairColourRoom, TheResetQuestionOpensOnlyAfterPaintingAndTheBackKeyOnlyClosesIt) {
    // Waits 3.1 s and not 2.1 s because this test also uses the back key, which is locked for 3 s.
    until(3.1);
    const Vec2 reset = GameHarness::centreOf(room_->resetButton());
    game_.tap(reset);
    EXPECT_FALSE(room_->resetPopup().isOpen()) << "nothing painted yet";
    dab();
    EXPECT_EQ(room_->resetButton()->opacity(), 255);
    // One short stroke is enough to light the reset button; the region need not be finished.
    EXPECT_TRUE(room_->painting().touched(1, 0));
    game_.tap(reset);
    EXPECT_TRUE(room_->resetPopup().isOpen());
    game_.run(0.6f);
    EXPECT_FLOAT_EQ(room_->resetPopup().popup()->scale(), 1.0f);
    // Its two questions, each with its shadow, shown whole (every language's fit is
    // HairResetPopupTexts' business).
    int texts = 0;
    for (const auto& child : room_->resetPopup().popup()->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
            ++texts;
            // Whole strings are compared, so a text cut short would fail. Two lines with a shadow
            // each make the four labels counted below.
            EXPECT_TRUE(label->string() == "Are you sure" || label->string() == "you want to reset?") << label->string();
        }
    EXPECT_EQ(texts, 4);
    game_.back();
    EXPECT_FALSE(room_->resetPopup().isOpen());
    game_.run(0.6f);
    // The back key closes the question and goes no further; a second effect of the same key press
    // would have left the room.
    EXPECT_EQ(game_.screen<HairDayView>(), room_);
    EXPECT_EQ(room_->resetPopup().dimmer()->scale(), 0.0f);
    EXPECT_TRUE(room_->painting().touched(1, 0)) << "closing is not resetting";

    game_.tap(reset);
    game_.run(0.6f);
    // While open, the dimmed screen takes the touches: the brush stays where it is.
    game_.touch(engine::TouchPhase::Began, HairDayView::kBrushHome);
    EXPECT_FALSE(room_->isPainting());
    game_.touch(engine::TouchPhase::Ended, HairDayView::kBrushHome);
    // Done is the button that confirms: the touched dots are cleared and the reset button goes dim
    // again.
    tapNode(room_->resetPopup().button(HairResetPopup::kDone));
    game_.run(0.6f);
    EXPECT_FALSE(room_->resetPopup().isOpen());
    EXPECT_FALSE(room_->painting().touched(1, 0));
    EXPECT_EQ(room_->resetButton()->opacity(), 150);
}

TEST_F(HairColourRoom, PraiseWaitsFourSecondsAfterTheLastOne) {
    until(2.1);
    size_t mark = game_.audio().mark();
    room_->randAprs();
    game_.run(3.9f);
    // At 3.9 s the call must stay silent. The next one comes at 4.1 s and succeeds, which also
    // shows that a refused call does not restart the wait: otherwise just 0.2 s would have passed.
    room_->randAprs();
    EXPECT_EQ(praised(mark), 1);
    game_.run(0.2f);
    room_->randAprs();
    EXPECT_EQ(praised(mark), 2);
}

TEST_F(HairColourRoom, ASharedPictureShowsTheHairWithoutTheBrushesAndControls) {
    until(3.1);
    SettingPanel* panel = room_->settingPanel();
    tapNode(panel->item(SettingPanel::kToggle));
    // Gives the settings panel time to open before its share button is tapped.
    game_.run(2.1f);
    // Both points are taken before sharing, so the same places are read on screen and in the saved
    // picture.
    const Vec2 brush = GameHarness::centreOf(room_->brush(1));
    const Vec2 swatch = GameHarness::centreOf(room_->panel().swatch(1, 1));
    const engine::Image& frame = engine::Director::instance().drawFrame();
    // The pixels are copied out now because the frame is held by reference and sharing goes on
    // drawing.
    const engine::Color4B brushOnScreen = frame.pixel(int(brush.x), 1023 - int(brush.y));
    const engine::Color4B swatchOnScreen = frame.pixel(int(swatch.x), 1023 - int(swatch.y));
    tapNode(panel->item(SettingPanel::kShare));
    game_.runUntilShared();
    const engine::Image saved = engine::loadPngFile((game_.writable() / SettingPanel::kShareFile).string());
    ASSERT_FALSE(saved.empty());
    // A pixel equal to the one on screen would mean that the brush or the swatch had been saved
    // along with the hair.
    EXPECT_NE(saved.pixel(int(brush.x), 1023 - int(brush.y)), brushOnScreen);
    EXPECT_NE(saved.pixel(int(swatch.x), 1023 - int(swatch.y)), swatchOnScreen);
    // And they are back for the player.
    EXPECT_TRUE(room_->brush(1)->isVisible());
    EXPECT_TRUE(room_->panel().colourMenu(1)->isVisible());
    EXPECT_TRUE(room_->resetButton()->isVisible());
}

TEST_F(HairColourRoom, TheBackKeyLeavesForTheHubAfterThreeSeconds) {
    until(3.1);
    game_.back();
    // Leaves time for the change of scene before the hub is looked up.
    game_.run(1.6f);
    EXPECT_NE(game_.screen<LevelScreen>(), nullptr);
}

// --- the look carried over from the make-up room ---

class CarriedLook : public HairColourRoom {
protected:
    // Stops at the title without entering, so a test can write captures and set the globals first.
    // room_ is null until the test calls enter() itself.
    void SetUp() override { game_.launchToTitle(); }
    // A capture of one flat colour, of the size the make-up room cuts it at.
    void writeCapture(const char* name, engine::Color4B colour = {200, 40, 90, 255}) {
        const engine::Size size = makeUpCaptureSize(name);
        engine::Image im(int(size.width), int(size.height));
        im.fill(colour);
        ASSERT_TRUE(engine::savePngFile(im, (game_.writable() / name).string(), true));
    }
    // The flags say that a layer was painted, not that its file can be read; the test with missing
    // captures relies on setting them alone.
    void setAllPaintedFlags() {
        isEyeBrowSet = isLipsticSet = isBlushSet = isEyeShadowSet = true;
    }
};

TEST_F(CarriedLook, ThePaintedLayersAndChosenItemsAreWorn) {
    writeCapture(HairDayFace::kBrowCapture);
    writeCapture(HairDayFace::kLipsCapture);
    writeCapture(HairDayFace::kBlushCapture);
    writeCapture(HairDayFace::kShadowCapture);
    setAllPaintedFlags();
    eyeBallNo = 3;
    eyeLinerNo = 2;
    eyeLashNo = 4;
    eyeLashColorNo = 2;
    enter();
    HairDayFace& face = room_->face();
    // The default brows are a different picture, so the size of the capture, together with the
    // scale of 1.2, shows that the capture is worn.
    EXPECT_EQ(face.part(HairDayFace::kBrows)->contentSize(), makeUpCaptureSize(HairDayFace::kBrowCapture));
    EXPECT_FLOAT_EQ(face.part(HairDayFace::kBrows)->scale(), 1.2f);
    EXPECT_FLOAT_EQ(face.part(HairDayFace::kBrows)->position().y, 724.12f - 3);
    EXPECT_EQ(face.part(HairDayFace::kLips)->contentSize(), makeUpCaptureSize(HairDayFace::kLipsCapture));
    ASSERT_NE(face.blush(), nullptr);
    EXPECT_EQ(face.blush()->position(), face.part(HairDayFace::kLips)->position() - Vec2(5, 20));
    ASSERT_NE(face.eyeShadow(), nullptr);
    EXPECT_EQ(face.eyeShadow()->anchorPoint(), Vec2(0.5f, 0.9f));
    // The item numbers are part of the file names: eyeBallNo 3 gives lens 3 for both eyes, and
    // lash 4 in colour 2 gives "4_2" further down.
    EXPECT_EQ(face.part(HairDayFace::kLeftEye)->texture()->name(), "Makeup_Lence 3_Use.png");
    EXPECT_EQ(face.part(HairDayFace::kRightEye)->texture()->name(), "Makeup_Lence 3_Use.png");
    EXPECT_EQ(face.part(HairDayFace::kLiner)->texture()->name(), "Eye Liner Use_2.png");
    EXPECT_EQ(face.part(HairDayFace::kOpenEyes)->texture()->name(), "Makeup_Eye Lash 4_2.png");
    // A capture written again is read afresh on the next visit.
    writeCapture(HairDayFace::kLipsCapture, {20, 40, 220, 255});
    game_.run(0.1f);
    enter();
    // The first lips capture had red 200 and blue 90. Finding the new colour shows that the
    // texture cached under the same path was not used again.
    EXPECT_EQ(room_->face().part(HairDayFace::kLips)->texture()->image().pixel(0, 0), (engine::Color4B{20, 40, 220, 255}));
}

// Covers three ways to fail in one entry: brows and shadow have no file, the blush file is not a
// picture, and the lips are one pixel too wide. Each must cost one log line and leave the rest of
// the face intact.
TEST_F(CarriedLook, AMissingOrBrokenCaptureLeavesThatLayerBareWithOneLogLine) {
    setAllPaintedFlags();
    {
        // The inner block closes the stream, so the text is on disk before the room tries to read
        // it.
        std::ofstream broken(game_.writable() / HairDayFace::kBlushCapture, std::ios::binary);
        broken << "not a picture";
    }
    {
        // A picture, but wider than the make-up room cuts the lips.
        const engine::Size cut = makeUpCaptureSize(HairDayFace::kLipsCapture);
        engine::Image wide(int(cut.width) + 1, int(cut.height));
        wide.fill({200, 40, 90, 255});
        ASSERT_TRUE(engine::savePngFile(wide, (game_.writable() / HairDayFace::kLipsCapture).string(), true));
    }
    const uint64_t mark = engine::Log::sequence();
    enter();
    HairDayFace& face = room_->face();
    // Brows and lips fall back to the face's own pictures at normal scale, whereas blush and eye
    // shadow have no default and simply get no node.
    EXPECT_EQ(face.part(HairDayFace::kBrows)->texture()->name(), "HD_Character_4.png");
    EXPECT_FLOAT_EQ(face.part(HairDayFace::kBrows)->scale(), 1.0f);
    EXPECT_EQ(face.part(HairDayFace::kLips)->texture()->name(), "HD_Character_6.png");
    EXPECT_EQ(face.blush(), nullptr);
    EXPECT_EQ(face.eyeShadow(), nullptr);
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems(4, "warning shell"));  // one for each capture
    // A failed capture must not leave a placeholder in the cache under its path.
    for (const char* name : {HairDayFace::kBrowCapture, HairDayFace::kLipsCapture, HairDayFace::kBlushCapture,
                             HairDayFace::kShadowCapture})
        EXPECT_FALSE(engine::TextureCache::instance().isPlaceholder((game_.writable() / name).string())) << name;
}

}  // namespace

namespace {

// The content pack with every text of the reset question 160,000 characters long.
struct PackWithHugeResetTexts {
    // Named after the process id, so test processes running side by side do not share or delete
    // each other's pack.
    std::filesystem::path folder;
    PackWithHugeResetTexts() {
        namespace fs = std::filesystem;
        folder = fs::temp_directory_path() / ("tressaly-huge-texts-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left; creating a link over an
        // existing one would fail.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& entry : fs::recursive_directory_iterator(TRESSALY_CONTENT_DIR)) {
            const fs::path relative = fs::relative(entry.path(), TRESSALY_CONTENT_DIR);
            // A directory is visited before its contents, so the parent exists when a file is
            // linked. The text table is left out because a changed copy is written instead of a
            // link to the real one.
            if (entry.is_directory()) fs::create_directories(folder / relative);
            else if (relative != "MultiLanguage.plist") fs::create_symlink(entry.path(), folder / relative);
        }
        std::string huge;
        while (huge.size() < 160000) huge += "Are you sure you want to ";
        // The phrase has 25 characters, so 6,400 repeats give exactly 160,000; the resize keeps
        // the length right if the phrase is changed.
        huge.resize(160000);
        engine::PlistValue table = engine::loadPropertyListFile(std::string(TRESSALY_CONTENT_DIR) + "/MultiLanguage.plist");
        // Each key holds an array of texts; every entry is replaced, so the test does not depend
        // on the language in use.
        for (const char* key : {"are you sure", "want to reset?"})
            for (engine::PlistValue& text : table.mutableDict()[key].mutableArray()) text = engine::PlistValue::makeString(huge);
        // The stream is a temporary and closes at the end of this statement, before the engine is
        // pointed at the folder.
        std::ofstream(folder / "MultiLanguage.plist") << engine::writePropertyList(table);
        engine::FileUtils::instance().setContentFolder(folder.string());
    }
    ~PackWithHugeResetTexts() {
        // The overload with an error code reports failure without throwing, as suits a destructor.
        // Links are removed themselves, not the content files they point to.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

TEST(HairColourRoomTexts, HugeLocalisedTextsAreCutAndTheRoomStillOpensAtOnce) {
    GameHarness game;
    game.launchToTitle();
    // Created after the title has opened, so the launch uses the ordinary content and the huge
    // texts come into play with the room.
    PackWithHugeResetTexts pack;
    const uint64_t mark = engine::Log::sequence();
    // The measured time covers building the scene and running its first frame, where laying out an
    // uncut text would cost the most.
    const auto started = std::chrono::steady_clock::now();
    whichLevel = 3;
    engine::Director::instance().replaceScene(HairDayView::scene());
    game.frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_NE(game.screen<HairDayView>(), nullptr);
    EXPECT_LT(seconds, 10.0) << "the room took this long to build";
    // The question has four labels but two texts, so exactly two lines mean the shadows add no
    // warnings.
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems(2, "warning assets"));  // one for each text of the question
}
