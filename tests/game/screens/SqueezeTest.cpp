/*
 * Checks how a request from the host shortens the scene vertically and which edge stays fixed.
 * appScaleMyView hands over the text, a following frame starts the change on the running scene,
 * and a scene entered later takes the same fit at once. The tests read the result from the layer's
 * anchor point and scale, including for a request made in mid-fade and for text that must change
 * nothing.
 */
#include <gtest/gtest.h>

#include "game/screens/LevelScreen.h"
#include "game/screens/MainScreen.h"
#include "game/shell/SceneSqueeze.h"
#include "tests/game/shell/GameHarness.h"

namespace {

TEST(Squeeze, HostValuesOnTheRunningSceneAndTheNext) {
    struct Case { const char* text; float anchorY; float scaleY; };
    // The sign picks the anchored edge and the magnitude the height. Both 89 and 91 end at 0.9 and
    // 99 at 1.0, as rounding to the nearest ten percent gives.
    for (Case c : {Case{"89", 1, 0.9f}, Case{"-91", 0, 0.9f}, Case{"99", 1, 1.0f}}) {
        GameHarness game;
        game.launchToTitle();
        MainScreen* title = game.screen<MainScreen>();
        EXPECT_FLOAT_EQ(title->scaleY(), 1.0f);  // no host call yet: full size
        appScaleMyView(c.text);
        game.frame();
        EXPECT_FLOAT_EQ(title->anchorPoint().y, c.anchorY) << c.text;
        game.run(0.5f);
        EXPECT_FLOAT_EQ(title->scaleY(), c.scaleY) << c.text;
        EXPECT_FLOAT_EQ(title->scaleX(), 1.0f);
        EXPECT_FALSE(IsScaleWithAnimation);

        // The next scene starts squeezed, without an animation.
        game.run(0.5f);
        // The title accepts touches from 1 s on. It is 0.1 s old after launch, and the two
        // half-second runs plus a frame carry it past that.
        game.tap(GameHarness::centreOf(title->playButton()));
        game.frame();
        LevelScreen* hub = game.screen<LevelScreen>();
        ASSERT_NE(hub, nullptr);
        EXPECT_FLOAT_EQ(hub->scaleY(), c.scaleY) << c.text;
        EXPECT_FLOAT_EQ(hub->anchorPoint().y, c.anchorY) << c.text;
        EXPECT_EQ(hub->numberOfRunningActions(), 0) << c.text;
    }
}

TEST(Squeeze, TheHairSalonFormHangsFromTheTopAtMostEightyFivePercent) {
    struct Case { float pixels; float scaleY; };
    // Only the full-size value 100 becomes 0.85 and logs it. 90 stays 0.9, and -90 still hangs
    // from the top, unlike a negative value elsewhere.
    for (Case c : {Case{100, 0.85f}, Case{90, 0.9f}, Case{-90, 0.9f}}) {
        GameHarness game;
        My_ScreenSize = {768, 1024};
        ScalePixels = c.pixels;
        engine::RefPtr<engine::Layer> room = engine::Layer::create();
        const uint64_t mark = engine::Log::sequence();
        fitSceneAtOnce(room.get(), FitForm::HairSalon);
        EXPECT_FLOAT_EQ(room->scaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(room->anchorPoint().y, 1.0f);
        EXPECT_EQ(engine::Log::containsSince(mark, "value of scale is=0.85"), c.pixels == 100);
    }
}

TEST(Squeeze, BadHostTextLeavesTheSceneAlone) {
    GameHarness game;
    game.launchToTitle();
    // Text that is no number, and heights that would leave less than half the screen.
    for (const char* bad : {"", "abc", "89%", "12345678901234567890", "0", "-0", "-2", "30", "-50"}) {
        appScaleMyView(bad);
        game.run(0.6f);
        EXPECT_FLOAT_EQ(game.screen<MainScreen>()->scaleY(), 1.0f) << bad;
    }
    EXPECT_EQ(ScalePixels, 100);
}

}  // namespace

namespace {

TEST(Squeeze, RequestDuringAFadeGoesToTheIncomingScene) {
    GameHarness game;
    game.launchToTitle();
    game.run(1.0f);
    game.tap(GameHarness::centreOf(game.screen<MainScreen>()->playButton()));
    game.run(0.1f);
    ASSERT_TRUE(engine::Director::instance().isInTransition());
    // In mid-fade the running scene is already the incoming one, so the hub can be found here.
    LevelScreen* hub = game.screen<LevelScreen>();
    ASSERT_NE(hub, nullptr);
    appScaleMyView("-91");
    game.run(0.6f);
    EXPECT_FLOAT_EQ(hub->anchorPoint().y, 0.0f);
    EXPECT_FLOAT_EQ(hub->scaleY(), 0.9f);
}

}  // namespace
