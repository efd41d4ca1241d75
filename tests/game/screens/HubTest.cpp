#include <gtest/gtest.h>

#include "game/localisation/LanguageSelection.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/MainScreen.h"
#include "game/shell/RoomRegistry.h"
#include "tests/game/shell/GameHarness.h"
#include "tests/engine/base/LogCheck.h"

namespace {

using engine::Vec2;

// Launches and goes through the title screen's play button into the hub.
LevelScreen* enterHub(GameHarness& game) {
    game.launchToTitle();
    game.run(1.0f);
    game.tap(GameHarness::centreOf(game.screen<MainScreen>()->playButton()));
    game.run(1.6f);
    return game.screen<LevelScreen>();
}

TEST(Hub, RoomTapSetsTheRoomAndOpensItAfterPointSevenSeconds) {
    struct Case { const char* family; int room; };
    for (Case c : {Case{"spa", 2}, Case{"makeup", 4}, Case{"hairDey", 3}, Case{"hairSalon", 1}, Case{"dressup", 5}}) {
        GameHarness game;
        LevelScreen* hub = enterHub(game);
        ASSERT_NE(hub, nullptr);
        game.run(2.0f);  // touch comes on 2 s after creation
        ASSERT_TRUE(hub->isTouchEnabled());
        game.tap(GameHarness::centreOf(hub->roomSprite(c.family, 0)));
        EXPECT_EQ(whichLevel, c.room) << c.family;
        EXPECT_TRUE(game.audio().wasStarted("particleSound.mp3"));
        EXPECT_FALSE(hub->isTouchEnabled());
        EXPECT_FALSE(hub->isKeypadEnabled());
        // A second tap on another room within the 0.7 s does nothing.
        const char* other = c.room == 2 ? "dressup" : "spa";
        game.tap(GameHarness::centreOf(hub->roomSprite(other, 0)));
        EXPECT_EQ(whichLevel, c.room);
        const uint64_t mark = engine::Log::sequence();
        game.run(0.7f);
        if (roomHooksFor(c.room)) {  // a built room takes the hub's place
            EXPECT_EQ(game.screen<LevelScreen>(), nullptr) << c.family;
            continue;
        }
        // No room is built in this program: the hub stays, usable, and says so.
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning shell"}) << c.family;
        EXPECT_EQ(game.screen<LevelScreen>(), hub);
        EXPECT_TRUE(hub->isTouchEnabled());
    }
}

TEST(Hub, BackKeyWaitsThreeSecondsThenGoesToTheTitle) {
    GameHarness game;
    LevelScreen* hub = enterHub(game);
    game.run(1.0f);
    game.back();
    game.run(1.6f);
    EXPECT_EQ(game.screen<LevelScreen>(), hub);
    game.back();  // now 4 s old
    game.run(1.6f);
    EXPECT_NE(game.screen<MainScreen>(), nullptr);
}

TEST(Hub, RoomThatCannotOpenKeepsTheBackKeyOffForTheFirstThreeSeconds) {
    // The spa, whether built or not, stands in for a room that yields no scene.
    struct Restore {
        RoomHooks saved = roomHooksFor(2) ? *roomHooksFor(2) : RoomHooks{};
        ~Restore() { registerRoom(2, saved); }
    } restore;
    RoomHooks none;
    none.scene = [] { return engine::RefPtr<engine::Scene>(); };
    registerRoom(2, none);
    GameHarness game;
    LevelScreen* hub = enterHub(game);  // 1.6 s old
    game.run(0.45f);                    // touch is on from 2 s
    ASSERT_TRUE(hub->isTouchEnabled());
    game.tap(GameHarness::centreOf(hub->roomSprite("spa", 0)));
    game.run(0.75f);  // the hub is 2.8 s old and still running
    ASSERT_EQ(game.screen<LevelScreen>(), hub);
    EXPECT_TRUE(hub->isTouchEnabled());
    game.back();
    game.run(0.1f);
    EXPECT_EQ(game.screen<LevelScreen>(), hub);
    game.run(0.2f);
    game.back();
    game.run(1.6f);
    EXPECT_NE(game.screen<MainScreen>(), nullptr);
}

TEST(Hub, HomeButtonGoesToTheTitle) {
    GameHarness game;
    LevelScreen* hub = enterHub(game);
    game.run(2.0f);
    game.tap(GameHarness::centreOf(hub->homeButton()));
    EXPECT_TRUE(game.audio().wasStarted("Other button.mp3"));
    game.run(1.6f);
    EXPECT_NE(game.screen<MainScreen>(), nullptr);
}

TEST(Hub, LanguagePopupClosesByBackThenBackLeaves) {
    GameHarness game;
    LevelScreen* hub = enterHub(game);
    game.run(3.0f);
    game.tap(GameHarness::centreOf(hub->languageButton()));
    ASSERT_TRUE(isMultiLanguagePopupOpen);
    ASSERT_NE(MultiLanguageLevel, nullptr);
    // While it is open the hub ignores its own touches. The list lies over every room, so
    // a plain tap would pick a language; a drag only scrolls the list.
    const engine::Vec2 spa = GameHarness::centreOf(hub->roomSprite("spa", 0));
    game.drag(spa, spa + engine::Vec2(0, 20), 2);
    EXPECT_EQ(whichLevel, 0);
    ASSERT_FALSE(MultiLanguageLevel->languageChosen());
    game.back();
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(MultiLanguageLevel, nullptr);
    game.run(1.6f);
    EXPECT_EQ(game.screen<LevelScreen>(), hub);
    game.back();
    game.run(1.6f);
    EXPECT_NE(game.screen<MainScreen>(), nullptr);
}

TEST(Hub, ClosingThePopupKeepsThePromotionFlagDownAndTheHubUsable) {
    GameHarness game;
    LevelScreen* hub = enterHub(game);
    game.run(2.0f);
    game.tap(GameHarness::centreOf(hub->languageButton()));
    ASSERT_NE(MultiLanguageLevel, nullptr);
    game.host().clear();
    game.tap(GameHarness::centreOf(MultiLanguageLevel->closeButton()));
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(game.host().count("setHomeScreenPromotion"), 0u);  // not from the hub
    game.tap(GameHarness::centreOf(hub->roomSprite("makeup", 0)));
    EXPECT_EQ(whichLevel, 4);
}

TEST(Hub, SpaTwoStaysOpaqueAfterTheFirstLoop) {
    GameHarness game;
    LevelScreen* hub = enterHub(game);
    engine::Sprite* spa2 = hub->roomSprite("spa", 2);
    EXPECT_LT(spa2->opacity(), 255);
    game.run(1.0f + 4.1f);  // ambient starts 1 s after creation; one loop takes 4 s
    EXPECT_EQ(spa2->opacity(), 255);
    game.run(8.0f);
    EXPECT_EQ(spa2->opacity(), 255);
}

}  // namespace

namespace {

// Squeezed for a banner, the hub leaves a strip of the frame empty (at the bottom when it
// hangs from the top, at the top when it stands on the bottom): nothing of the hub's
// pictures may show there.
TEST(Hub, TheStripASqueezeLeavesIsEmpty) {
    struct Case { const char* request; bool stripAtBottom; };
    for (Case c : {Case{"89", true}, Case{"-91", false}}) {
        GameHarness game;
        LevelScreen* hub = enterHub(game);
        ASSERT_NE(hub, nullptr);
        appScaleMyView(c.request);
        game.run(3.0f);  // past the squeeze and every ambient animation's start
        ASSERT_FLOAT_EQ(hub->scaleY(), 0.9f);
        const engine::Image& frame = engine::Director::instance().drawFrame();
        // The strip is 10 % of the height; a row's margin for the layer's soft edge.
        const int rows = int(frame.height() * 0.1f) - 2;
        const int first = c.stripAtBottom ? frame.height() - rows : 0;
        const engine::Color4B empty = frame.pixel(frame.width() / 2, first + rows / 2);
        int stray = 0, x0 = frame.width(), y0 = frame.height();
        for (int y = first; y < first + rows; ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixel(x, y) != empty) {
                    ++stray;
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                }
        EXPECT_EQ(stray, 0) << c.request << ": first at column " << x0 << ", row " << y0;
    }
}

}  // namespace
