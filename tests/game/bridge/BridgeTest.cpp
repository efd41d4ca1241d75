/*
 * Checks the bridge in both directions. Calls from the game are read back from the harness's host,
 * which records each one's name and string arguments in order. Callbacks into the game are judged
 * by what they leave behind: the stored flag, the message box shown and the log.
 */
#include <gtest/gtest.h>

#include "engine/store/UserDefaults.h"
#include "game/bridge/NativeCallbacks.h"
#include "game/bridge/demoClass.h"
#include "tests/game/shell/GameHarness.h"

namespace {

TEST(Bridge, CallsIntoTheHost) {
    GameHarness game;
    demoClass::Open_Share_Sheet();
    demoClass::My_LanguageCodeIs(41);
    demoClass::NIMBPromotion_ShowMoreButton();
    demoClass::NIMBPromotion_HideMoreButton();
    demoClass::NIMBPromotion_ShowHomeScreenPopup(true);
    demoClass::NIMBPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    demoClass::HandOverBackKey();
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"sharePicture", {"Image_Save.png"}}, {"sendLanguageCode", {"41"}}, {"showMoreButton", {}},
        {"hideMoreButton", {}}, {"setHomeScreenPromotion", {"true"}}, {"setHomeScreenPromotion", {"false"}},
        {"showFullScreenAd", {}}, {"handOverBackKey", {}},
    };
    // Stops the test on a wrong count, because the loop below indexes the recorded calls by the
    // expected size and would run past a shorter list.
    ASSERT_EQ(game.host().calls().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(game.host().calls()[i].name, expected[i].first);
        EXPECT_EQ(game.host().calls()[i].args, expected[i].second);
    }
}

TEST(Bridge, AdvertCallbacksFlipTheStoredFlag) {
    GameHarness game;
    isAdColonyAdAvailable();
    EXPECT_TRUE(engine::UserDefaults::shared().getBoolForKey("isAdColonyAdAvailable"));
    EXPECT_EQ(game.host().last("showMessageBox")->args[1], "AdColony ad Available");
    AdColonyVideoShown();
    // The default is true here, so false can come only from a stored value and not from a missing
    // key.
    EXPECT_FALSE(engine::UserDefaults::shared().getBoolForKey("isAdColonyAdAvailable", true));
    EXPECT_EQ(game.host().last("showMessageBox")->args[1], "AdColony Video Compelte");
    const uint64_t mark = engine::Log::sequence();
    saveShareCallback();
    EXPECT_TRUE(engine::Log::containsSince(mark, "Sharing Done"));
}

}  // namespace
