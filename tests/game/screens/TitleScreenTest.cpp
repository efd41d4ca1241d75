/*
 * Plays through the title screen as a user would and checks its timing, its locks and what it
 * leaves in shared state. Time moves only through the harness, so each expectation rests on the
 * sum of the runs before it, starting from a title that is 0.1 s old. Taps go to the centres of
 * the real buttons, and the effects show up in the recorded audio, the host calls and globals such
 * as isMainSettingOpen and MultiLanguage.
 */
#include <gtest/gtest.h>

#include "game/localisation/LanguageSelection.h"
#include "game/localisation/LocalisedStrings.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/MainScreen.h"
#include "tests/game/shell/GameHarness.h"

namespace {

using engine::Vec2;

// Counts recorded effects whose file name matches exactly; each comparison adds 0 or 1. Tests
// compare totals, so earlier plays such as the opening vocal are included.
size_t started(const engine::RecordingAudioEngine& a, const std::string& file) {
    size_t n = 0;
    for (const auto& e : a.effects()) n += e.file == file;
    return n;
}

TEST(TitleScreen, OpeningTimings) {
    GameHarness game;
    game.launchToTitle();  // the title screen is 0.1 s old
    MainScreen* title = game.screen<MainScreen>();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isTouchEnabled());
    EXPECT_FALSE(title->isKeypadEnabled());
    EXPECT_TRUE(title->titleLocked());
    // 0.1 + 0.45 = 0.55 s, just past the vocal's 0.5 s mark but before the music. The later runs
    // reach 1.05 s and 3.05 s, each just past the next threshold.
    game.run(0.45f);
    EXPECT_EQ(started(game.audio(), "TRESSALY.mp3"), 1u);  // the title vocal at 0.5 s
    EXPECT_FALSE(game.audio().isMusicPlaying());
    game.run(0.5f);
    EXPECT_TRUE(title->isTouchEnabled());  // touch and the track at 1 s
    EXPECT_EQ(game.audio().music(), "main screen.mp3");
    EXPECT_TRUE(game.audio().musicLoops());
    EXPECT_GE(game.host().count("showMoreButton"), 1u);
    game.run(2.0f);
    EXPECT_TRUE(title->isKeypadEnabled());
    EXPECT_FALSE(title->titleLocked());
}

TEST(TitleScreen, TitleTapsArePacedByTheLock) {
    GameHarness game;
    // The code has to be set before launch, because the language is chosen from it while the game
    // starts.
    game.host().setDeviceLanguageCode("de");  // index 10 has its own title picture
    game.launchToTitle();
    MainScreen* title = game.screen<MainScreen>();
    ASSERT_TRUE(title->titlePicture()->isVisible());
    EXPECT_FALSE(title->titleText()->isVisible());
    game.run(1.5f);
    const Vec2 at = GameHarness::centreOf(title->titlePicture());
    // The title is about 1.6 s old here, so the single play counted below is the opening vocal.
    game.tap(at);  // during the first 3 s: nothing
    EXPECT_EQ(started(game.audio(), "TRESSALY.mp3"), 1u);
    game.run(2.0f);
    game.tap(at);
    game.run(1.0f);
    game.tap(at);  // within 2.5 s of the last one
    EXPECT_EQ(started(game.audio(), "TRESSALY.mp3"), 2u);
    game.run(2.0f);
    // About 3 s after the last accepted tap but only 2 s after the ignored one. That it plays
    // shows that an ignored tap does not restart the 2.5 s lock.
    game.tap(at);
    EXPECT_EQ(started(game.audio(), "TRESSALY.mp3"), 3u);
}

TEST(TitleScreen, LanguagesWithoutTitlePictureShowTheText) {
    struct Case { const char* code; int index; };
    for (Case c : {Case{"pl", 37}, Case{"el", 11}, Case{"ta", 47}}) {
        GameHarness game;
        game.host().setDeviceLanguageCode(c.code);
        game.launchToTitle();
        MainScreen* title = game.screen<MainScreen>();
        EXPECT_FALSE(title->titlePicture()->isVisible()) << c.code;
        EXPECT_TRUE(title->titleText()->isVisible()) << c.code;
        // The expected text comes from the same property list at the expected language index, so a
        // wrong mapping from device code to index fails here even though some text is shown.
        const auto expected = localisedText(engine::loadPropertyListFile("MultiLanguage.plist"), "Tressaly", c.index);
        ASSERT_TRUE(expected);
        EXPECT_EQ(title->titleText()->string(), *expected) << c.code;
        EXPECT_LE(title->titleText()->fontSize(), 100);
    }
}

TEST(TitleScreen, DrawerStartsOpenAndRemembersBeingClosed) {
    GameHarness game;
    game.launchToTitle();
    MainScreen* title = game.screen<MainScreen>();
    EXPECT_EQ(title->drawerState(), 2);
    EXPECT_FALSE(title->subButtonsActive());
    game.run(1.0f);
    EXPECT_TRUE(title->subButtonsActive());
    game.tap(GameHarness::centreOf(title->drawerButton(1)));
    // State 2 is open and 1 is closed. State and global change with the tap itself, while the
    // buttons still need about a second to slide, hence the longer run before positions are
    // compared.
    EXPECT_EQ(title->drawerState(), 1);
    EXPECT_FALSE(isMainSettingOpen);
    EXPECT_FALSE(title->subButtonsActive());
    game.run(1.1f);
    // The sub-buttons are back under the drawer button: a tap there hits the drawer.
    EXPECT_EQ(title->drawerButton(2)->position(), title->drawerButton(1)->position());

    // Next visit: closed.
    engine::Director::instance().replaceScene(MainScreen::scene());
    // The replacement is only requested above; a frame has to pass before the new screen can be
    // looked up. The closed state reaches it through isMainSettingOpen, since the new screen is a
    // separate object.
    game.frame();
    MainScreen* again = game.screen<MainScreen>();
    ASSERT_NE(again, title);
    EXPECT_EQ(again->drawerState(), 1);
    EXPECT_EQ(again->drawerButton(3)->position(), again->drawerButton(1)->position());
}

TEST(TitleScreen, MusicAndVoiceSwitches) {
    GameHarness game;
    game.launchToTitle();
    // By now the sub-buttons are active and the title track has started, so the switches can be
    // tapped and the music checks mean something.
    game.run(1.5f);
    MainScreen* title = game.screen<MainScreen>();
    const Vec2 music = GameHarness::centreOf(title->drawerButton(2));
    const Vec2 voice = GameHarness::centreOf(title->drawerButton(3));

    game.tap(music);
    EXPECT_EQ(musicBG, 0);
    EXPECT_EQ(game.audio().backgroundMusicVolume(), 0);
    EXPECT_EQ(title->drawerButton(2)->texture()->name(), "MS_MusicOff.png");
    EXPECT_TRUE(game.audio().isMusicPlaying());  // still playing, only silent
    game.tap(music);
    EXPECT_EQ(musicBG, 1);
    EXPECT_EQ(game.audio().backgroundMusicVolume(), 1);

    game.tap(voice);
    EXPECT_EQ(musicVocal, 0);
    EXPECT_EQ(game.audio().effectsVolume(), 0);
    // Marked while the voice is still off, so the list below holds only what the second tap
    // starts. A last click at volume 1 means the volume was raised before that click was played.
    const size_t mark = game.audio().mark();
    game.tap(voice);
    EXPECT_EQ(musicVocal, 1);
    // Switching voice on ends with a click that is heard.
    const auto clicks = game.audio().startedSince(mark);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back().file, "Other button.mp3");
    EXPECT_EQ(clicks.back().volume, 1);
}

TEST(TitleScreen, BackKeyTable) {
    GameHarness game;
    game.launchToTitle();
    game.run(1.0f);
    game.back();  // first 3 s: nothing
    EXPECT_EQ(game.host().count("handOverBackKey"), 0u);
    game.run(2.0f);
    const uint64_t mark = engine::Log::sequence();
    game.back();
    EXPECT_EQ(game.host().count("handOverBackKey"), 1u);
    EXPECT_TRUE(engine::Log::containsSince(mark, "Back Key Click"));

    // With the language popup open, back closes it and raises the promotion flag.
    MainScreen* title = game.screen<MainScreen>();
    game.tap(GameHarness::centreOf(title->drawerButton(4)));
    ASSERT_TRUE(isMultiLanguagePopupOpen);
    ASSERT_NE(MultiLanguage, nullptr);
    // Drops the handover recorded for the earlier back key, so the zero count below speaks only
    // for the key press that closes the popup.
    game.host().clear();
    game.back();
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(MultiLanguage, nullptr);
    EXPECT_EQ(game.host().count("handOverBackKey"), 0u);
    ASSERT_NE(game.host().last("setHomeScreenPromotion"), nullptr);
    EXPECT_EQ(game.host().last("setHomeScreenPromotion")->args[0], "true");
    EXPECT_EQ(game.screen<MainScreen>(), title);
}

TEST(TitleScreen, LanguageButtonOpensOnePopupPerTwoSeconds) {
    GameHarness game;
    game.launchToTitle();
    game.run(1.5f);
    MainScreen* title = game.screen<MainScreen>();
    const Vec2 language = GameHarness::centreOf(title->drawerButton(4));
    game.tap(language);
    ASSERT_NE(MultiLanguage, nullptr);
    LanguageSelection* first = MultiLanguage;
    // Close it by its button, then press the language button again at once.
    game.tap(GameHarness::centreOf(first->closeButton()));
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    game.tap(language);
    EXPECT_FALSE(isMultiLanguagePopupOpen);  // dimmed to 254 for 2 s
    game.run(2.0f);
    game.tap(language);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
}

TEST(TitleScreen, LanguageButtonComesBackAfterItsRestEvenIfTheDrawerMoved) {
    GameHarness game;
    game.launchToTitle();
    game.run(1.5f);
    MainScreen* title = game.screen<MainScreen>();
    game.tap(GameHarness::centreOf(title->drawerButton(4)));
    ASSERT_NE(MultiLanguage, nullptr);
    game.tap(GameHarness::centreOf(MultiLanguage->closeButton()));
    // Within the button's 2 s rest the drawer closes and opens again, which stops
    // whatever the sub-buttons were running.
    game.tap(GameHarness::centreOf(title->drawerButton(1)));
    game.run(1.1f);
    game.tap(GameHarness::centreOf(title->drawerButton(1)));
    // The 2.2 s outlast the button's rest even when counted from the reopening tap. Full opacity
    // is the sign that the button takes presses again; a button left at 254 would refuse the tap
    // below.
    game.run(2.2f);
    EXPECT_EQ(title->drawerButton(4)->opacity(), 255);
    game.tap(GameHarness::centreOf(title->drawerButton(4)));
    EXPECT_TRUE(isMultiLanguagePopupOpen);
}

TEST(TitleScreen, PlayButtonFadesToTheHub) {
    GameHarness game;
    game.launchToTitle();
    game.run(1.0f);
    MainScreen* title = game.screen<MainScreen>();
    game.tap(GameHarness::centreOf(title->playButton()));
    // The flag drops with the tap itself, before the scene changes. The fade shows up one frame
    // later, and the 1.6 s run then carries the game into the hub with its own track.
    EXPECT_FALSE(isMainScreen);
    EXPECT_TRUE(game.audio().wasStarted("particleSound.mp3"));
    game.frame();
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    game.run(1.6f);
    EXPECT_NE(game.screen<LevelScreen>(), nullptr);
    EXPECT_EQ(game.audio().music(), "Level Screen.mp3");
}

}  // namespace
