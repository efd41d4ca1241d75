/*
 * Checks the app's life outside its rooms: start-up and the splash hand-over, going to the
 * background and back, a repeated start, the room table, and sound cues tied to a node. The tests
 * drive the shell through GameHarness, which steps time by hand, and read results from the fake
 * host, the audio record and global state. That state and the room table outlive a single test, so
 * a test that changes a table entry must put it back.
 */
#include <gtest/gtest.h>

#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "game/screens/MainScreen.h"
#include "game/screens/SplashScreen.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/RoomRegistry.h"
#include "game/shell/SoundCueAction.h"
#include "tests/game/shell/GameHarness.h"
#include "tests/engine/base/LogCheck.h"

namespace {

TEST(AppLifecycle, LaunchSetsUpAndSplashHandsOverAfterHalfASecond) {
    GameHarness game;
    // Must come before launch: with no frame run in between, LanguageID is already 22 and the host
    // has been sent that number as text.
    game.host().setDeviceLanguageCode("hr");
    game.launch();
    EXPECT_EQ(My_ScreenSize, engine::Size(768, 1024));
    EXPECT_EQ(game.audio().backgroundMusicVolume(), 1);
    EXPECT_EQ(game.audio().effectsVolume(), 1);
    EXPECT_EQ(LanguageID, 22);
    ASSERT_NE(game.host().last("sendLanguageCode"), nullptr);
    EXPECT_EQ(game.host().last("sendLanguageCode")->args[0], "22");

    game.frame();
    ASSERT_NE(game.screen<SplashScreen>(), nullptr);
    EXPECT_FALSE(isMainScreen);
    EXPECT_EQ(game.host().count("hideMoreButton"), 1u);
    // One frame plus 0.45 s is still short of the half second; the next 0.1 s goes past it.
    game.run(0.45f);
    EXPECT_NE(game.screen<SplashScreen>(), nullptr);  // not yet
    game.run(0.1f);
    EXPECT_NE(game.screen<MainScreen>(), nullptr);  // a plain change: no fade
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_TRUE(isMainScreen);
}

TEST(AppLifecycle, BackgroundAndForegroundFollowTheSwitches) {
    struct Case { int music, voice; };
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}}) {
        GameHarness game;
        game.launchToTitle();
        game.run(1.1f);  // the title track has started
        if (!c.music) setMusicSwitch(false);
        if (!c.voice) setVoiceSwitch(false);
        appBackground();
        EXPECT_TRUE(game.audio().isMusicPaused());
        EXPECT_EQ(game.audio().backgroundMusicVolume(), 0);
        EXPECT_EQ(game.audio().effectsVolume(), 0);
        // Read after appBackground, so an equal count a second later means that no frame ran in
        // between.
        const uint64_t frames = engine::Director::instance().frameCount();
        game.run(1.0f);
        EXPECT_EQ(engine::Director::instance().frameCount(), frames);  // the loop stands still
        appForeground();
        game.frame();
        EXPECT_TRUE(game.audio().isMusicPlaying());
        EXPECT_EQ(game.audio().music(), "main screen.mp3");
        // Going to the background set both volumes to 0, so the right values can only come from
        // the switches. For {0, 1} the track plays again at volume 0 while effects return to 1.
        EXPECT_EQ(game.audio().backgroundMusicVolume(), c.music ? 1 : 0);
        EXPECT_EQ(game.audio().effectsVolume(), c.voice ? 1 : 0);
    }
}

TEST(AppLifecycle, RecreatedContextKeepsSceneAndState) {
    GameHarness game;
    game.launchToTitle();
    MainScreen* title = game.screen<MainScreen>();
    ASSERT_NE(title, nullptr);
    whichLevel = 3;
    ScalePixels = 90;
    const uint64_t mark = engine::Log::sequence();
    appStart(768, 1024);  // the host's renderer initialisation, a second time
    game.frame();
    // Same pointer, so the scene was kept and not built anew.
    EXPECT_EQ(game.screen<MainScreen>(), title);
    EXPECT_EQ(whichLevel, 3);
    EXPECT_EQ(ScalePixels, 90);
    EXPECT_TRUE(engine::Log::containsSince(mark, "event_come_to_foreground"));
}

TEST(RoomRegistry, UnbuiltRoomsAreLoggedAndGiveNoScene) {
    // Room 4 stands for a room not built yet, whatever the game holds by now.
    struct Restore {
        // Copied by value, because the registration below replaces the entry; an unbuilt room has
        // no hooks and is saved as empty ones.
        RoomHooks saved = roomHooksFor(4) ? *roomHooksFor(4) : RoomHooks{};
        ~Restore() { registerRoom(4, saved); }
    } restore;
    registerRoom(4, RoomHooks{});
    // 0 and 6 lie just outside rooms 1 to 5, while 4 is in range with empty hooks.
    for (int room : {0, 4, 6}) {
        const uint64_t mark = engine::Log::sequence();
        EXPECT_EQ(sceneForRoom(room), nullptr);
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning shell"}) << room;
    }
}

TEST(SoundCue, CutsItsClipAtItsDurationAndWhenItsNodeGoes) {
    GameHarness game;
    // Clips outlast the 1 s cue, so a stop at 1 s comes from the cue and not from the clip's end.
    game.audio().setClipLength([](const std::string&) { return 3.0; });
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::RefPtr<engine::Node> layer = engine::Node::create();
    scene->addChild(layer);
    game.frame();

    engine::RefPtr<SoundCueAction> cue = SoundCueAction::create("hair particle.mp3", 1.0f);
    EXPECT_EQ(cue->getFileName(), "hair particle.mp3");
    EXPECT_EQ(cue->getID(), 0u);
    layer->runAction(cue);
    // The ID is 0 until the cue starts, and runAction starts it at once, without a frame.
    const unsigned id = cue->getID();
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(game.audio().isPlaying(id));
    game.run(0.9f);
    EXPECT_TRUE(game.audio().isPlaying(id));
    game.run(0.2f);
    EXPECT_FALSE(game.audio().isPlaying(id));  // cut after 1 s of a 3 s clip
    EXPECT_NEAR(game.audio().effect(id)->stopTime - game.audio().effect(id)->startTime, 1.0, 0.02);

    // Delay then cue, on a layer that is removed in between: the cue goes quiet with it.
    engine::RefPtr<SoundCueAction> late = SoundCueAction::create("I LOOK VERY BEAUTIFUL NOW .mp3", 3.0f);
    layer->runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), late}));
    game.run(1.5f);
    // Started after the 1 s delay, the cue is about 0.5 s into its 3 s here, so only the removal
    // can silence it.
    const unsigned lateId = late->getID();
    ASSERT_NE(lateId, 0u);
    EXPECT_TRUE(game.audio().isPlaying(lateId));
    layer->removeFromParent();
    EXPECT_FALSE(game.audio().isPlaying(lateId));

    engine::RefPtr<SoundCueAction> copy = cue->clone(), back = cue->reverse();
    EXPECT_EQ(copy->getFileName(), cue->getFileName());
    EXPECT_EQ(back->duration(), cue->duration());
    EXPECT_NE(copy.get(), cue.get());
}

}  // namespace
