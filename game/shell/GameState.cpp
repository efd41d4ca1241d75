/*
 * Defines the globals that the scenes share and the functions that put them back. Each starting
 * value is written twice, once in its definition and again in resetGameState or resetLook, so a
 * change to one must be made in the other for a reset to match process start. resetGameState calls
 * resetLook, which can also run alone to clear the look without touching audio, language or
 * navigation.
 */
#include "game/shell/GameState.h"

#include <algorithm>

int musicBG = 1;
int musicVocal = 1;

int LanguageID = 13;
bool isMultiLanguagePopupOpen = false;

int whichLevel = 0;
bool isMainScreen = false;
bool isMainSettingOpen = true;

engine::Size My_ScreenSize;
float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;

int eyeBallNo = 0;
int eyeLinerNo = 0;
int eyeLashNo = 0;
int eyeLashColorNo = 1;
int hairNo = 0;
int crownNo = 0;
int earingNo = 0;
int NecklashNo = 0;
int SetDress = 0;
int SetShoes = 0;
int SetHandObject = 0;
bool isEyeShadowSet = false;
bool isEyeBrowSet = false;
bool isLipsticSet = false;
bool isBlushSet = false;

SettingPanel* Settinghairsalon = nullptr;
ParticleSetup* ParticleHairSalon = nullptr;
SettingPanel* SpaSetting = nullptr;
ParticleSetup* Spaparticle = nullptr;
SettingPanel* settingHD = nullptr;
SettingPanel* setting3 = nullptr;
ParticleSetup* particle3 = nullptr;
SettingPanel* Settingdressup = nullptr;
ParticleSetup* Particledressup = nullptr;
ParticleSetup* parOBJ = nullptr;
ParticleSetup* ParticleLS = nullptr;
LanguageSelection* MultiLanguage = nullptr;
LanguageSelection* MultiLanguageLevel = nullptr;

void resetLook() {
    eyeBallNo = eyeLashNo = eyeLinerNo = 0;
    SetDress = SetShoes = SetHandObject = 0;
    hairNo = crownNo = earingNo = NecklashNo = 0;
    // The one look number that does not go back to 0, as it has to stay within 1..3.
    eyeLashColorNo = 1;
    isBlushSet = isLipsticSet = isEyeBrowSet = isEyeShadowSet = false;
}

void resetGameState() {
    musicBG = 1;
    musicVocal = 1;
    LanguageID = 13;
    isMultiLanguagePopupOpen = false;
    whichLevel = 0;
    isMainScreen = false;
    isMainSettingOpen = true;
    My_ScreenSize = engine::Size();
    ScalePixels = 100.0f;
    IsScaleWithAnimation = false;
    resetLook();
    // The handles own nothing, so clearing them frees no object.
    Settinghairsalon = SpaSetting = settingHD = setting3 = Settingdressup = nullptr;
    ParticleHairSalon = Spaparticle = particle3 = Particledressup = parOBJ = ParticleLS = nullptr;
    MultiLanguage = MultiLanguageLevel = nullptr;
}

int clampRoomNumber(int room) { return std::clamp(room, 1, 5); }
