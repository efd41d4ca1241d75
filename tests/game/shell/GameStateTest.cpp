/*
 * Guards the process-wide game variables: their load values, the narrower reset of the look, the
 * room number limits and access by name as text. The reset tests first fill the variables with
 * other values, so that one the reset forgets stands out. As the variables outlive a test, those
 * that change them end with a reset or finish on freshly loaded values.
 */
#include <gtest/gtest.h>

#include "game/shell/GameState.h"
#include "game/shell/GameVariables.h"

namespace {

// Puts a value other than the load value into every variable.
void scribbleEverything() {
    musicBG = musicVocal = 0;
    LanguageID = 41;
    isMultiLanguagePopupOpen = true;
    whichLevel = 4;
    isMainScreen = true;
    isMainSettingOpen = false;
    My_ScreenSize = {768, 1024};
    ScalePixels = -90;
    IsScaleWithAnimation = true;
    eyeBallNo = eyeLinerNo = eyeLashNo = hairNo = crownNo = earingNo = NecklashNo = 3;
    eyeLashColorNo = 2;
    SetDress = SetShoes = SetHandObject = 7;
    isEyeShadowSet = isEyeBrowSet = isLipsticSet = isBlushSet = true;
    // Supplies a non-null address for the pointer variables. It is no real object, so the pointers
    // may only be compared or cleared, and a reset must come before any code follows them.
    static char dummy;
    parOBJ = reinterpret_cast<ParticleSetup*>(&dummy);
    setting3 = reinterpret_cast<SettingPanel*>(&dummy);
    MultiLanguageLevel = reinterpret_cast<LanguageSelection*>(&dummy);
}

TEST(GameState, ResetRestoresEveryLoadValue) {
    scribbleEverything();
    resetGameState();
    // Values are compared as text: flags as true or false, sizes as width x height, empty pointers
    // as null. Watch the load values that are not zero, such as eyeLashColorNo 1 and ScalePixels
    // 100.
    const std::pair<const char*, const char*> expected[] = {
        {"musicBG", "1"}, {"musicVocal", "1"}, {"LanguageID", "13"},
        {"isMultiLanguagePopupOpen", "false"}, {"whichLevel", "0"}, {"isMainScreen", "false"},
        {"isMainSettingOpen", "true"}, {"My_ScreenSize", "0x0"}, {"ScalePixels", "100"},
        {"IsScaleWithAnimation", "false"}, {"eyeBallNo", "0"}, {"eyeLashColorNo", "1"},
        {"NecklashNo", "0"}, {"SetDress", "0"}, {"SetHandObject", "0"},
        {"isEyeShadowSet", "false"}, {"isBlushSet", "false"}, {"parOBJ", "null"},
        {"setting3", "null"}, {"MultiLanguageLevel", "null"},
    };
    for (auto [name, value] : expected) EXPECT_EQ(gameVariable(name), value) << name;
}

TEST(GameState, LookResetClearsOnlyTheLook) {
    scribbleEverything();
    resetLook();
    // Each of the seven was set to 3, so a single one left uncleared would already make the sum 3.
    EXPECT_EQ(eyeBallNo + eyeLinerNo + eyeLashNo + hairNo + crownNo + earingNo + NecklashNo, 0);
    EXPECT_EQ(SetDress + SetShoes + SetHandObject, 0);
    EXPECT_EQ(eyeLashColorNo, 1);
    EXPECT_FALSE(isEyeShadowSet || isEyeBrowSet || isLipsticSet || isBlushSet);
    // Everything outside the look survives.
    EXPECT_EQ(whichLevel, 4);
    EXPECT_EQ(LanguageID, 41);
    EXPECT_EQ(musicBG, 0);
    EXPECT_EQ(ScalePixels, -90);
    EXPECT_FALSE(isMainSettingOpen);
    resetGameState();
}

TEST(GameState, RoomNumbersStayInOneToFive) {
    // Out-of-range numbers go to the nearest end, so -3 gives 1 and 99 gives 5, while 1, 3 and 5
    // pass unchanged.
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {3, 3}, {5, 5}, {6, 5}, {99, 5}};
    for (auto [in, out] : cases) EXPECT_EQ(clampRoomNumber(in), out) << in;
}

TEST(GameVariables, ReadsCurrentValuesAndRejectsUnknownNames) {
    resetGameState();
    whichLevel = 3;
    ScalePixels = -90;
    My_ScreenSize = {768, 1024};
    EXPECT_EQ(gameVariable("whichLevel"), "3");
    EXPECT_EQ(gameVariable("ScalePixels"), "-90");
    EXPECT_EQ(gameVariable("My_ScreenSize"), "768x1024");
    EXPECT_FALSE(gameVariable("whichlevel"));  // names are exact
    EXPECT_FALSE(gameVariable(""));
    // Ties the name list to the lookup: a name that is listed but cannot be read fails here.
    for (const std::string& n : gameVariableNames()) EXPECT_TRUE(gameVariable(n)) << n;
    resetGameState();
}

}  // namespace
