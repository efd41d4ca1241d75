// The game-wide variables every scene reads and writes by name: audio switches,
// language, room number, screen fitting, the look built up across the rooms, and
// non-owning handles into the running scene.
// Lifetime: plain globals for the whole process, touched only on the main thread and
// never saved (the language choice is also kept in the user-defaults store). A handle
// is valid from its scene's creation until that scene is replaced.
#pragma once
#include "engine/base/Size.h"

class SettingPanel;
class ParticleSetup;
class LanguageSelection;

// --- audio switches: 1 on, 0 off; carried by the two volumes ---
extern int musicBG;
extern int musicVocal;

// --- language ---
extern int LanguageID;                  // 0..54, index into the language code list
extern bool isMultiLanguagePopupOpen;

// --- navigation ---
extern int whichLevel;                  // 1..5 once a room was chosen, 0 before
extern bool isMainScreen;
extern bool isMainSettingOpen;          // the title screen's drawer, kept across visits

// --- screen fitting ---
extern engine::Size My_ScreenSize;      // 768 x 1024 from launch on
extern float ScalePixels;               // per cent; negative: anchored at the bottom
extern bool IsScaleWithAnimation;

// --- the look: 1-based item numbers, 0 for none ---
extern int eyeBallNo;
extern int eyeLinerNo;
extern int eyeLashNo;
extern int eyeLashColorNo;              // always 1..3
extern int hairNo;
extern int crownNo;
extern int earingNo;
extern int NecklashNo;
extern int SetDress;
extern int SetShoes;
extern int SetHandObject;
extern bool isEyeShadowSet;
extern bool isEyeBrowSet;
extern bool isLipsticSet;
extern bool isBlushSet;

// --- handles into the running scene (non-owning) ---
extern SettingPanel* Settinghairsalon;
extern ParticleSetup* ParticleHairSalon;
extern SettingPanel* SpaSetting;
extern ParticleSetup* Spaparticle;
extern SettingPanel* settingHD;
extern SettingPanel* setting3;
extern ParticleSetup* particle3;
extern SettingPanel* Settingdressup;
extern ParticleSetup* Particledressup;
extern ParticleSetup* parOBJ;
extern ParticleSetup* ParticleLS;
extern LanguageSelection* MultiLanguage;
extern LanguageSelection* MultiLanguageLevel;

// Puts every variable back to its load value (process start and tests).
void resetGameState();
// Clears the look: rooms 1 and 2 call it first thing when they are created.
void resetLook();
// Keeps a room number in 1..5 (0 and below give 1, 6 and above give 5).
int clampRoomNumber(int room);
