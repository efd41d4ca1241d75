/*
 * Drives the language popup the way a player does, from taps and drags through the stored choice
 * to the title screen that replaces the old one. The popup is reached from the title's drawer or
 * from the hub, and the results are read from shared globals, UserDefaults and the engine log.
 * Simulated time matters: a pick is stored at once, but the restart needs 0.3 s more of frames, so
 * checks on the new screen come after game.run. The tests with broken tables point the shared
 * FileUtils at a temporary folder and set it back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/store/UserDefaults.h"
#include "game/localisation/LanguageSelection.h"
#include "game/localisation/LocalisedStrings.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/MainScreen.h"
#include "tests/game/shell/GameHarness.h"
#include "tests/engine/base/LogCheck.h"

namespace {

using engine::Vec2;

// Opens the popup from the title screen's drawer (open at first launch).
LanguageSelection* openFromTitle(GameHarness& game) {
    game.launchToTitle();
    game.run(1.5f);
    game.tap(GameHarness::centreOf(game.screen<MainScreen>()->drawerButton(4)));
    // The tap is handled before tap() returns, so the global already holds the popup here. It is
    // null when nothing opened, which is why callers assert on it before they touch the list.
    return MultiLanguage;
}

// Cells stand in language order, so the index is also the LanguageID that a tap on the cell picks.
// The pointer is borrowed from the list, and the index is not checked: it must be from 0 to 54 and
// the popup must still be open.
engine::Node* cell(LanguageSelection* popup, int index) {
    return popup->list()->getAllCells()[static_cast<size_t>(index)].get();
}

TEST(LanguagePopup, PickStoresTheChoiceAndRestartsTheTitle) {
    GameHarness game;
    LanguageSelection* popup = openFromTitle(game);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->list()->getAllCells().size(), 55u);
    // Kept only to compare addresses after the restart. The old screen may be gone by then, so it
    // must not be dereferenced.
    MainScreen* before = game.screen<MainScreen>();
    game.tap(GameHarness::centreOf(cell(popup, 2)));  // "ar", near the top of the list
    // The choice is checked before any more time runs: the global, both stored keys and the
    // message to the host are all due on the tap itself, not on the restart.
    EXPECT_EQ(LanguageID, 2);
    EXPECT_TRUE(engine::UserDefaults::shared().getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(engine::UserDefaults::shared().getIntegerForKey("MyMultiLanguageID"), 2);
    EXPECT_EQ(game.host().last("sendLanguageCode")->args[0], "2");
    // A second, quick pick is ignored.
    game.tap(GameHarness::centreOf(cell(popup, 3)));
    EXPECT_EQ(LanguageID, 2);
    // The delay between pick and restart is 0.3 s, so this is the earliest point at which the new
    // title screen can be expected.
    game.run(0.3f);
    MainScreen* after = game.screen<MainScreen>();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_FALSE(engine::Director::instance().isInTransition());  // a plain change
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_TRUE(after->titlePicture()->isVisible());
    EXPECT_EQ(after->titlePicture()->texture()->name(), "MainScreen_Title2.png");
}

TEST(LanguagePopup, PickFromTheHubEndsOnTheTitle) {
    GameHarness game;
    game.launchToTitle();
    game.run(1.0f);
    game.tap(GameHarness::centreOf(game.screen<MainScreen>()->playButton()));
    game.run(3.6f);
    LevelScreen* hub = game.screen<LevelScreen>();
    ASSERT_NE(hub, nullptr);
    game.tap(GameHarness::centreOf(hub->languageButton()));
    ASSERT_NE(MultiLanguageLevel, nullptr);
    game.tap(GameHarness::centreOf(cell(MultiLanguageLevel, 1)));
    // A little over the 0.3 s delay. The pick was made in the hub, yet the screen that follows is
    // the title, not a new hub.
    game.run(0.35f);
    EXPECT_NE(game.screen<MainScreen>(), nullptr);
    EXPECT_EQ(LanguageID, 1);
}

// Once a language is picked the restart is under way: the back key in the 0.3 s
// before it, from the title screen or the hub, must not close the popup and strand
// the player with the old language's screen.
TEST(LanguagePopup, BackKeyAfterAPickDoesNotCancelTheRestart) {
    // Each pass builds its own harness, so the second starts from a fresh launch and not from the
    // language picked in the first.
    for (const bool fromHub : {false, true}) {
        SCOPED_TRACE(fromHub ? "from the hub" : "from the title screen");
        GameHarness game;
        game.launchToTitle();
        game.run(1.5f);
        LanguageSelection* popup = nullptr;
        if (fromHub) {
            game.tap(GameHarness::centreOf(game.screen<MainScreen>()->playButton()));
            game.run(3.6f);
            ASSERT_NE(game.screen<LevelScreen>(), nullptr);
            game.tap(GameHarness::centreOf(game.screen<LevelScreen>()->languageButton()));
            popup = MultiLanguageLevel;
        } else {
            game.tap(GameHarness::centreOf(game.screen<MainScreen>()->drawerButton(4)));
            // Together with the 1.5 s run after launch this makes 3.0 s. Without the wait the back
            // key would be ignored anyway, and the test would pass without proving anything about
            // the pick.
            game.run(1.5f);  // the back key is on from 3 s
            popup = MultiLanguage;
        }
        ASSERT_NE(popup, nullptr);
        // Both branches are cast to Layer because the two screen types need a common type in the
        // conditional. The pointer serves only for the comparison after the restart.
        engine::Layer* before = fromHub ? static_cast<engine::Layer*>(game.screen<LevelScreen>())
                                        : static_cast<engine::Layer*>(game.screen<MainScreen>());
        game.tap(GameHarness::centreOf(cell(popup, 2)));  // "ar", which has its own title picture
        ASSERT_EQ(LanguageID, 2);
        // Pressed with no frames run since the pick, so the restart is still pending. Had the key
        // closed the popup and cancelled it, the screen would still be the old one 0.35 s later.
        game.back();
        game.run(0.35f);
        MainScreen* after = game.screen<MainScreen>();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(static_cast<engine::Layer*>(after), before);
        EXPECT_FALSE(isMultiLanguagePopupOpen);
        EXPECT_EQ(after->titlePicture()->texture()->name(), "MainScreen_Title2.png");
        EXPECT_EQ(LanguageID, 2);
    }
}

TEST(LanguagePopup, DragOfTenPointsScrollsAndPicksNothingButNinePicks) {
    GameHarness game;
    LanguageSelection* popup = openFromTitle(game);
    const Vec2 at = GameHarness::centreOf(cell(popup, 1));
    // Ten points is the first distance that counts as a scroll, and nine is still a tap. Dragging
    // upwards raises the content offset, hence the check for a positive y.
    game.drag(at, at + Vec2(0, 10), 2);
    EXPECT_FALSE(popup->languageChosen());
    EXPECT_GT(popup->list()->getContentOffset().y, 0);
    game.run(1.0f);
    // The first drag moved the list, so the centre of the cell has to be worked out again once the
    // list has had a second to settle. The old point could lie on another cell.
    const Vec2 again = GameHarness::centreOf(cell(popup, 1));
    game.drag(again, again + Vec2(0, 9), 2);
    EXPECT_TRUE(popup->languageChosen());
    EXPECT_EQ(LanguageID, 1);
}

TEST(LanguagePopup, ChoiceSurvivesARestartWhateverTheDevice) {
    // The process id keeps test runs that share the temporary folder from using the same file. A
    // file left by an earlier process with the same id is removed before the first launch.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tressaly-choice-" + std::to_string(::getpid()) + ".xml");
    std::filesystem::remove(file);
    {
        // The inner blocks stand for two runs of the game: the first harness is destroyed before
        // the second opens the same file, so the choice can only come back through what was
        // stored.
        GameHarness game(std::make_unique<engine::UserDefaults>(file.string()));
        LanguageSelection* popup = openFromTitle(game);
        // Index 0 is the strictest pick to keep. Code that took 0 for "nothing stored" would
        // follow the device in the second run, where "hr" gives 22.
        game.tap(GameHarness::centreOf(cell(popup, 0)));
        EXPECT_EQ(LanguageID, 0);
    }
    {
        GameHarness game(std::make_unique<engine::UserDefaults>(file.string()));
        game.host().setDeviceLanguageCode("hr");
        game.launch();
        EXPECT_EQ(LanguageID, 0);
    }
    std::filesystem::remove(file);
}

TEST(LanguagePopup, CloseButtonRaisesThePromotionFlagOnlyFromTheTitle) {
    GameHarness game;
    LanguageSelection* popup = openFromTitle(game);
    // Drops the calls recorded during launch and opening, so that the flag and the single
    // showMoreButton below can only come from the close button.
    game.host().clear();
    game.tap(GameHarness::centreOf(popup->closeButton()));
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(MultiLanguage, nullptr);
    ASSERT_NE(game.host().last("setHomeScreenPromotion"), nullptr);
    EXPECT_EQ(game.host().last("setHomeScreenPromotion")->args[0], "true");
    EXPECT_EQ(game.host().count("showMoreButton"), 1u);
}

// Lines the list writes as it lays its cells out, since a mark.
size_t layoutLinesSince(uint64_t mark) {
    const std::vector<std::string> lines = engine::Log::linesSince(mark);
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        // rfind with position 0 matches only at the start of the line, so this is a prefix test
        // and not a search through the whole text.
        return l.rfind("node width", 0) == 0;
    }));
}

// The title screen and the hub make their next popup while they rest, so the tap that
// opens it lays out and draws nothing (otherwise 55 cells laid out 55 times and a
// hundred labels drawn in one frame); a popup closed and opened again at once is made
// whole on the tap, and one opened after a rest is made ahead again.
TEST(LanguagePopup, ATapAfterARestOpensAPopupMadeAhead) {
    for (const bool fromHub : {false, true}) {
        SCOPED_TRACE(fromHub ? "from the hub" : "from the title screen");
        GameHarness game;
        game.launchToTitle();
        game.run(1.5f);
        if (fromHub) {
            game.tap(GameHarness::centreOf(game.screen<MainScreen>()->playButton()));
            game.run(3.6f);
            ASSERT_NE(game.screen<LevelScreen>(), nullptr);
        }
        // The mark is taken just before the tap, so the count covers only layout done by the tap
        // itself. Work done earlier, while the screen rested, is left out; that is how 0 lines
        // comes to mean the popup was made ahead.
        auto open = [&] {
            const uint64_t mark = engine::Log::sequence();
            if (fromHub) game.tap(GameHarness::centreOf(game.screen<LevelScreen>()->languageButton()));
            else game.tap(GameHarness::centreOf(game.screen<MainScreen>()->drawerButton(4)));
            LanguageSelection* popup = fromHub ? MultiLanguageLevel : MultiLanguage;
            EXPECT_TRUE(isMultiLanguagePopupOpen);
            EXPECT_NE(popup, nullptr);
            if (popup) {
                EXPECT_EQ(popup->list()->getAllCells().size(), 55u);
                EXPECT_EQ(popup->list()->getContentOffset().y, 0);
            }
            return std::make_pair(popup, layoutLinesSince(mark));
        };
        const auto [first, firstLines] = open();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(firstLines, 0u);
        game.run(1.6f);  // the title's back key is on from 3 s
        game.back();
        ASSERT_FALSE(isMultiLanguagePopupOpen);
        // With the 1.6 s already run, this makes 2.1 s since the press, just over the 2 s the
        // button needs.
        if (!fromHub) game.run(0.5f);  // the title's button rests 2 s after a press
        const auto [again, againLines] = open();
        // Only the hub reopens with no time in between. The title had to wait 0.5 s for its button
        // and may have used it to make a popup, so its count is left unchecked.
        if (fromHub) {
            EXPECT_GT(againLines, 0u) << "no rest: made whole on the tap";
        }
        game.back();
        game.run(2.0f);
        const auto [rested, restedLines] = open();
        EXPECT_EQ(restedLines, 0u);
        ASSERT_NE(rested, nullptr);
        game.tap(GameHarness::centreOf(cell(rested, 1)));
        EXPECT_EQ(LanguageID, 1);
    }
}

// A content folder of our own making, for the broken-table cases.
class BrokenContent : public ::testing::Test {
protected:
    // Makes an empty folder only. The game goes on reading its normal content until the first
    // write() switches it over.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("tressaly-broken-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // FileUtils is shared by the whole test process, so the real folder goes back in before
        // this one is deleted. Otherwise later tests would look for their content in a folder that
        // is gone.
        engine::FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR);
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the folder is switched.
        std::ofstream(dir_ / name) << text;
        engine::FileUtils::instance().setContentFolder(dir_.string());
    }
    std::filesystem::path dir_;
};

TEST_F(BrokenContent, LookupFallsBackToTheKey) {
    GameHarness game;
    write("MultiLanguage.plist",
          "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
          "<key>Tressaly</key><array><string>a</string><string>b</string></array>"
          "<key>are you sure</key><string>not an array</string></dict></plist>");
    LanguageID = 1;
    engine::UserDefaults::shared().setBoolForKey("IsLocalAppLanguage", true);
    engine::UserDefaults::shared().setIntegerForKey("MyMultiLanguageID", 1);
    // The stored ID is the position in the key's array: 1 takes the second string, "b". With 13
    // there is no such entry, and the key itself comes back with one warning.
    EXPECT_STREQ(NimbMultiLanguageString("Tressaly"), "b");
    engine::UserDefaults::shared().setIntegerForKey("MyMultiLanguageID", 13);  // array too short
    uint64_t mark = engine::Log::sequence();
    EXPECT_STREQ(NimbMultiLanguageString("Tressaly"), "Tressaly");
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning language"});
    EXPECT_STREQ(NimbMultiLanguageString("are you sure"), "are you sure");
    EXPECT_STREQ(NimbMultiLanguageString("want to reset?"), "want to reset?");
    write("MultiLanguage.plist", "garbage");
    EXPECT_STREQ(NimbMultiLanguageString("Tressaly"), "Tressaly");
}

TEST_F(BrokenContent, StoredChoiceOfTheWrongKindIsEnglish) {
    GameHarness game;
    engine::UserDefaults& store = engine::UserDefaults::shared();
    store.setBoolForKey("IsLocalAppLanguage", true);
    // A string under a key that is read as a number. The device says "de", which would give 10, so
    // 13 shows that the unreadable choice ends in English and not in the device's language. The
    // same holds for 99 below, which is past the last index, 54.
    store.setStringForKey("MyMultiLanguageID", "ten");
    game.host().setDeviceLanguageCode("de");
    const uint64_t mark = engine::Log::sequence();
    EXPECT_EQ(currentLanguageID(), 13);
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning language"});
    store.setIntegerForKey("MyMultiLanguageID", 99);
    EXPECT_EQ(currentLanguageID(), 13);
}

// The language names table missing, not a property list, of the wrong shape, or short:
// the popup still lists the 55 languages (a code for each, the table's where it has
// one) and a pick still stores the choice and closes it.
TEST(LanguagePopupBrokenNames, EveryLanguageIsListedAndAPickStillCloses) {
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    struct Case { const char* what; std::string text; };
    const Case cases[] = {
        {"missing", ""},
        {"garbage", "not a property list"},
        {"an array", head + "<array><string>x</string></array></plist>"},
        {"strings for arrays", head + "<dict><key>Name</key><string>x</string><key>LanguageCode</key><string>y</string></dict></plist>"},
        {"short, one of a wrong kind", head + "<dict><key>Name</key><array><string>Eins</string><integer>2</integer></array>"
                                       "<key>LanguageCode</key><array><string>E1</string><string>E2</string><string>E3</string></array></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        namespace fs = std::filesystem;
        const fs::path folder = fs::temp_directory_path() / ("tressaly-names-" + std::to_string(::getpid()));
        // Clears what an earlier case or run left behind, since create_symlink throws when the
        // link already exists. The folder then links to all the real content except the names
        // table, so only that table differs from a normal run.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(TRESSALY_CONTENT_DIR))
            if (entry.path().filename() != "LanguageName.plist") fs::create_symlink(entry.path(), folder / entry.path().filename());
        if (std::string(c.what) != "missing") std::ofstream(folder / "LanguageName.plist") << c.text;
        {
            GameHarness game;
            engine::FileUtils::instance().setContentFolder(folder.string());
            // Taken before launch and not before the tap, because the title makes its popup ahead
            // while it rests and may read the table, and warn about it, well before the popup is
            // opened.
            const uint64_t mark = engine::Log::sequence();
            LanguageSelection* popup = openFromTitle(game);
            ASSERT_NE(popup, nullptr);
            ASSERT_EQ(popup->list()->getAllCells().size(), 55u);
            // A warning says what was wrong with the table, and every warning is about it.
            const std::vector<std::string> problems = logcheck::problemTextsSince(mark);
            EXPECT_FALSE(problems.empty());
            for (const std::string& p : problems) EXPECT_NE(p.find("LanguageName.plist"), std::string::npos) << p;
            // Each cell's first label is its code: the table's, else the game's own.
            std::vector<std::string> codes;
            // The short table has three codes: 0 and 2 are its first and last entries and give E1
            // and E3, while 54 lies beyond it and gives the game's own ZH. In the other cases all
            // three come from the game: AD, AR and ZH.
            for (int i : {0, 2, 54}) {
                for (const auto& child : cell(popup, i)->children())
                    if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
                        codes.push_back(label->string());
                        break;
                    }
            }
            const bool shortTable = std::string(c.what).rfind("short", 0) == 0;
            EXPECT_EQ(codes, (std::vector<std::string>{shortTable ? "E1" : "AD", shortTable ? "E3" : "AR", "ZH"}));
            game.tap(GameHarness::centreOf(cell(popup, 2)));
            EXPECT_EQ(LanguageID, 2);
            game.run(0.3f);
            EXPECT_FALSE(isMultiLanguagePopupOpen);
            EXPECT_EQ(MultiLanguage, nullptr);
            EXPECT_NE(game.screen<MainScreen>(), nullptr);
        }
        engine::FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR);
        // Runs after the harness has gone and the real folder is back in use. remove_all deletes
        // the links themselves and doesn't follow them, so the real content stays.
        fs::remove_all(folder);
    }
}

}  // namespace
