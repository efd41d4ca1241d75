#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/hairsalon/HairSalon.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/EntryPoints.h"
#include "game/shell/RoomRegistry.h"
#include "game/shell/SceneMaker.h"
#include "tests/game/shell/GameHarness.h"
#include "tests/engine/base/LogCheck.h"

namespace {

using engine::Vec2;

// A stand-in room: a full-screen picture, a hint on top, and the panel as rooms set it up.
class StandInRoom : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene() { return sceneWithLayer<StandInRoom>(); }
    static engine::RefPtr<StandInRoom> create() { return createLayer<StandInRoom>(); }
    bool init() {
        engine::RefPtr<engine::Sprite> bg = engine::Sprite::create("LS_bg.png");
        bg->setPosition(384, 512);
        addChild(bg);
        hint = engine::Sprite::create("MS_play.png");
        hint->setPosition(384, 100);
        addChild(hint, 5);
        panel = SettingPanel::create();
        // As the rooms do: spa-like in 2, hair-colour-like in 3, dress-up-like in 5.
        if (whichLevel == 3) panel->setSettingPanel(true, true, 1);
        else if (whichLevel == 5) panel->setSettingPanel(true, false, 4);
        else panel->setSettingPanel(true, true, 0);
        addChild(panel, 100);
        scheduleOnce([] {}, 60, "SomeRoomTimer");
        return true;
    }
    void HideOnShare() { hint->setOpacity(0); ++hides; }
    void ShowOnShare() { hint->setOpacity(255); ++shows; }

    engine::RefPtr<engine::Sprite> hint;
    engine::RefPtr<SettingPanel> panel;
    int hides = 0, shows = 0;
};

// Puts the room table back as it was, whatever rooms the game has built by now.
class RoomTableGuard {
public:
    RoomTableGuard() {
        for (int n = 1; n <= 5; ++n) saved_[n] = roomHooksFor(n) ? *roomHooksFor(n) : RoomHooks{};
    }
    ~RoomTableGuard() {
        for (int n = 1; n <= 5; ++n) registerRoom(n, saved_[n]);
    }

private:
    RoomHooks saved_[6];
};

class SettingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stand-ins in 2, 3 and 5; room 4 is not built.
        for (int room : {2, 3, 5}) registerRoom(room, roomHooks<StandInRoom>());
        registerRoom(4, RoomHooks{});
        game.launchToTitle();
        open(2);
    }
    void open(int room) {
        whichLevel = room;
        engine::Director::instance().replaceScene(sceneForRoom(room));
        game.frame();
        ASSERT_NE(this->room(), nullptr);
    }
    StandInRoom* room() { return game.screen<StandInRoom>(); }
    SettingPanel* panel() { return room()->panel.get(); }
    Vec2 at(int tag) { return GameHarness::centreOf(panel()->item(tag)); }

    RoomTableGuard rooms;
    GameHarness game;
};

TEST_F(SettingPanelTest, FoldOutEnablesItemsOnlyAfterItsDelay) {
    EXPECT_FALSE(panel()->item(SettingPanel::kHome)->isEnabled());
    game.tap(at(SettingPanel::kToggle));
    EXPECT_TRUE(panel()->isOpen());
    game.run(0.5f);
    game.tap(at(SettingPanel::kHome));  // still disabled: nothing
    game.run(1.6f);
    EXPECT_NE(room(), nullptr);
    EXPECT_TRUE(panel()->item(SettingPanel::kHome)->isEnabled());
    // Variant 0 folds downwards: item k sits k steps below the toggle.
    const Vec2 toggle = panel()->item(SettingPanel::kToggle)->position();
    const Vec2 share = panel()->item(SettingPanel::kShare)->position();
    EXPECT_FLOAT_EQ(share.x, toggle.x);
    EXPECT_LT(share.y, toggle.y);
    game.tap(at(SettingPanel::kHome));
    EXPECT_FALSE(room()->isScheduled("SomeRoomTimer"));  // the room's timers end first
    game.run(1.6f);
    EXPECT_NE(game.screen<LevelScreen>(), nullptr);
}

TEST_F(SettingPanelTest, FoldingInDisablesAtOnceAndCancelsThePendingEnable) {
    game.tap(at(SettingPanel::kToggle));
    game.run(0.3f);
    game.tap(at(SettingPanel::kToggle));
    EXPECT_FALSE(panel()->isOpen());
    game.run(2.0f);
    EXPECT_FALSE(panel()->item(SettingPanel::kHome)->isEnabled());
    EXPECT_EQ(panel()->item(SettingPanel::kShare)->position(), panel()->item(SettingPanel::kToggle)->position());
}

TEST_F(SettingPanelTest, FoldOutPlacesItemsByTheirOwnSizeEvenMidPulse) {
    game.tap(at(SettingPanel::kToggle));
    game.run(1.1f);
    const Vec2 settled = panel()->item(SettingPanel::kMusic)->position();
    // Music pressed (its pulse runs 0.2 s), then folded in and out again at once.
    game.tap(at(SettingPanel::kMusic));
    game.tap(at(SettingPanel::kToggle));
    game.tap(at(SettingPanel::kToggle));
    game.run(1.5f);
    EXPECT_EQ(panel()->item(SettingPanel::kMusic)->position(), settled);
}

// After a room is complete the next button's pulse is its only "go on" cue: the toggle
// puts the button back to its resting scale but must not end that pulse.
TEST_F(SettingPanelTest, ToggleResetsTheNextButtonsScaleAndLetsACompletionPulseGoOn) {
    engine::MenuItemImage* next = panel()->item(SettingPanel::kNext);
    // No pulse: the toggle leaves the button at rest, with nothing running on it.
    game.tap(at(SettingPanel::kToggle));
    game.run(0.5f);
    EXPECT_FLOAT_EQ(next->scaleX(), 1.0f);  // the design size: POSX is 1
    EXPECT_EQ(next->numberOfRunningActions(), 0u);
    game.tap(at(SettingPanel::kToggle));
    struct Pulse {
        const char* what;
        float half, grown;  // seconds each way, the grown scale
    };
    for (const Pulse& pulse : {Pulse{"a room's completion pulse", 0.5f, 1.1f}, Pulse{"OpenSettingPanel", 0.3f, 0.9f}}) {
        SCOPED_TRACE(pulse.what);
        next->stopAllActions();
        next->setScale(1.0f);
        if (pulse.grown > 1) panel()->pulseNext(pulse.half, {pulse.grown, pulse.grown}, {1, 1});
        else panel()->OpenSettingPanel();
        game.run(pulse.half * 0.6f);
        ASSERT_GT(std::abs(next->scaleX() - 1.0f), 0.02f);  // well under way
        game.tap(at(SettingPanel::kToggle));
        EXPECT_NEAR(next->scaleX(), 1.0f, 0.02f);  // back at rest at once
        EXPECT_NEAR(next->scaleY(), 1.0f, 0.02f);
        // ... and pulsing again from there: at its grown scale half a cycle later, for good.
        game.run(pulse.half);
        EXPECT_NEAR(next->scaleX(), pulse.grown, 0.02f);
        game.run(10 * pulse.half);
        EXPECT_GT(next->numberOfRunningActions(), 0u);
        game.tap(at(SettingPanel::kToggle));
        game.run(pulse.half);
        EXPECT_NEAR(next->scaleX(), pulse.grown, 0.02f);
    }
}

TEST_F(SettingPanelTest, MusicAndVoiceActOnTheVolumes) {
    game.tap(at(SettingPanel::kToggle));
    game.run(1.1f);
    game.tap(at(SettingPanel::kMusic));
    EXPECT_EQ(musicBG, 0);
    EXPECT_EQ(game.audio().backgroundMusicVolume(), 0);
    game.tap(at(SettingPanel::kVoice));
    EXPECT_EQ(musicVocal, 0);
    EXPECT_EQ(game.audio().effectsVolume(), 0);
    // The panel of the next room shows the switches as they are.
    game.run(0.3f);
    open(3);
    EXPECT_EQ(panel()->item(SettingPanel::kMusic)->normalSprite()->texture()->name(), "Setting_3_2.png");
    EXPECT_EQ(panel()->item(SettingPanel::kVoice)->normalSprite()->texture()->name(), "Setting_4_2.png");
    game.tap(at(SettingPanel::kToggle));
    game.run(2.1f);
    const size_t mark = game.audio().mark();
    game.tap(at(SettingPanel::kVoice));
    EXPECT_EQ(game.audio().effectsVolume(), 1);
    ASSERT_FALSE(game.audio().startedSince(mark).empty());
    EXPECT_EQ(game.audio().startedSince(mark).back().volume, 1);  // the click is heard
    game.tap(at(SettingPanel::kMusic));
    EXPECT_EQ(game.audio().backgroundMusicVolume(), 1);
}

TEST_F(SettingPanelTest, ShareWritesOneFullSizeOpaquePicturePerTwoSeconds) {
    // Squeezed like the hair salon: 85 % high, hanging from the top.
    room()->setAnchorPoint({0.5f, 1});
    room()->setScaleY(0.85f);
    game.tap(at(SettingPanel::kToggle));
    game.run(1.1f);
    game.tap(at(SettingPanel::kShare));
    game.tap(at(SettingPanel::kShare));
    game.tap(at(SettingPanel::kMusic));  // ignored while sharing
    EXPECT_EQ(musicBG, 1);
    game.runUntilShared();
    EXPECT_EQ(game.host().count("sharePicture"), 1u);
    EXPECT_EQ(game.host().last("sharePicture")->args[0], "Image_Save.png");
    EXPECT_EQ(room()->hides, 1);
    EXPECT_EQ(room()->shows, 1);
    EXPECT_EQ(room()->hint->opacity(), 255);
    EXPECT_FLOAT_EQ(room()->scaleY(), 0.85f);  // the room is drawn squeezed again
    EXPECT_TRUE(panel()->isVisible());

    const std::string path = engine::FileUtils::instance().writablePath("Image_Save.png");
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 2u);  // colour type 2: RGB, no alpha
    const engine::Image picture = engine::decodePng(bytes);
    ASSERT_EQ(picture.width(), 768);
    ASSERT_EQ(picture.height(), 1024);
    // Full size: the background reaches the bottom rows that the squeezed room leaves empty.
    const engine::Color4B bottom = picture.pixel(384, 1020);
    EXPECT_GT(bottom.r + bottom.g + bottom.b, 0);

    game.run(2.0f);
    game.tap(at(SettingPanel::kShare));
    game.runUntilShared();
    EXPECT_EQ(game.host().count("sharePicture"), 2u);
}

TEST_F(SettingPanelTest, NextAndPreviousMoveOneRoomAndLockEachOther) {
    game.tap(at(SettingPanel::kNext));
    EXPECT_EQ(whichLevel, 3);
    game.tap(at(SettingPanel::kPrevious));  // locked by next
    EXPECT_EQ(whichLevel, 3);
    game.run(1.6f);
    ASSERT_NE(room(), nullptr);
    EXPECT_EQ(panel()->variant(), 1);
    game.tap(at(SettingPanel::kPrevious));
    EXPECT_EQ(whichLevel, 2);
    game.run(1.6f);
    EXPECT_EQ(panel()->variant(), 0);
}

TEST_F(SettingPanelTest, RoomThatIsNotBuiltKeepsThePanelAndTheRoom) {
    open(3);
    game.run(1.6f);
    StandInRoom* here = room();
    const uint64_t mark = engine::Log::sequence();
    game.tap(at(SettingPanel::kNext));  // room 4 is not built
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning screens"});
    EXPECT_EQ(whichLevel, 3);
    EXPECT_TRUE(here->isScheduled("SomeRoomTimer"));
    game.tap(at(SettingPanel::kPrevious));  // still free to go the other way
    EXPECT_EQ(whichLevel, 2);
}

TEST_F(SettingPanelTest, DressUpLayoutHasNoNextAndFoldsThePreviousAlong) {
    open(5);
    EXPECT_EQ(panel()->item(SettingPanel::kNext), nullptr);
    ASSERT_NE(panel()->item(SettingPanel::kPrevious), nullptr);
    const float before = panel()->item(SettingPanel::kPrevious)->position().x;
    game.tap(at(SettingPanel::kToggle));
    game.run(1.1f);
    EXPECT_GT(panel()->item(SettingPanel::kPrevious)->position().x, before);
    EXPECT_GT(panel()->item(SettingPanel::kPrevious)->position().x, panel()->item(SettingPanel::kShare)->position().x);
}

}  // namespace

namespace {

// The real hair salon while the spa is not built: next says so and the room goes on.
TEST(SettingPanelInHairSalon, NextToARoomNotBuiltKeepsTheRoomRunning) {
    RoomTableGuard rooms;
    registerRoom(2, RoomHooks{});
    GameHarness game;
    game.launchToTitle();
    whichLevel = 1;
    engine::Director::instance().replaceScene(sceneForRoom(1));
    game.run(1.6f);
    HairSalon* salon = game.screen<HairSalon>();
    ASSERT_NE(salon, nullptr);
    const uint64_t mark = engine::Log::sequence();
    game.tap(GameHarness::centreOf(Settinghairsalon->item(SettingPanel::kNext)));
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning screens"});
    EXPECT_EQ(whichLevel, 1);
    game.run(1.6f);
    EXPECT_EQ(game.screen<HairSalon>(), salon);
    // Its timers were left alone: touch and the back key came on at 3 s.
    EXPECT_TRUE(salon->isTouchEnabled());
    EXPECT_TRUE(salon->isKeypadEnabled());
    const uint64_t again = engine::Log::sequence();
    game.tap(GameHarness::centreOf(Settinghairsalon->item(SettingPanel::kNext)));  // not locked
    EXPECT_EQ(logcheck::problemsSince(again), logcheck::Problems{"warning screens"});
}

// The real hair salon, drawn at 85 % height: its shared picture is the whole room at
// full size, without the panel and the hint hand, and without alpha.
TEST(SettingPanelInHairSalon, SharePictureIsTheWholeRoomWithoutPanelOrHint) {
    GameHarness game;
    game.launchToTitle();
    whichLevel = 1;
    engine::Director::instance().replaceScene(sceneForRoom(1));
    game.run(1.6f);
    HairSalon* salon = game.screen<HairSalon>();
    ASSERT_NE(salon, nullptr);
    ASSERT_EQ(Settinghairsalon, salon->settingPanel());
    ASSERT_FLOAT_EQ(salon->scaleY(), 0.85f);
    game.tap(GameHarness::centreOf(Settinghairsalon->item(SettingPanel::kToggle)));
    game.run(2.1f);
    // The hint hand in view, as it is for a while every 6 s.
    salon->hintHand()->setVisible(true);
    salon->hintHand()->setPosition(380, 387);
    // Shared between frames, so the room below is drawn in the very same state.
    Settinghairsalon->ActionOnSettingPanel(Settinghairsalon->item(SettingPanel::kShare));
    EXPECT_EQ(game.host().count("sharePicture"), 0u) << "the sheet waits for the picture to be written";
    EXPECT_FLOAT_EQ(salon->scaleY(), 0.85f);
    // The room as the screen shows it unsqueezed, with the panel and the hint hand away.
    salon->setScaleY(1);
    Settinghairsalon->setVisible(false);
    salon->hintHand()->setOpacity(0);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the frame is drawn again below
    const engine::Image expected = appDrawFrame();
    salon->setScaleY(0.85f);
    Settinghairsalon->setVisible(true);
    game.runUntilShared();
    EXPECT_EQ(game.host().count("sharePicture"), 1u);

    std::ifstream in(engine::FileUtils::instance().writablePath(SettingPanel::kShareFile), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 2u);  // colour type 2: RGB, no alpha
    const engine::Image picture = engine::decodePng(bytes);
    ASSERT_EQ(picture.width(), 768);
    ASSERT_EQ(picture.height(), 1024);
    EXPECT_EQ(GameHarness::differingPixels(picture, expected), 0);

    // A second tap within the 2 s shares nothing more; after them, it shares again.
    const engine::Vec2 share = GameHarness::centreOf(Settinghairsalon->item(SettingPanel::kShare));
    game.tap(share);
    game.runUntilShared();
    EXPECT_EQ(game.host().count("sharePicture"), 1u);
    game.run(2.0f);
    game.tap(share);
    game.runUntilShared();
    EXPECT_EQ(game.host().count("sharePicture"), 2u);
}

}  // namespace
