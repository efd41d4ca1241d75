// MainScreen: the title screen — background, the title (a picture for eleven
// languages, otherwise the localised text), the girl with blinking eyes, the settings
// drawer (music, voice, language) and the bouncing play button that leads to the hub.
// Rebuilt from scratch on every visit; only the drawer's open state survives, in
// isMainSettingOpen.
// Lifetime: a layer in its own scene; its sprites are its children. The language
// popup, when open, is a child too (z 500), reachable through MultiLanguage.
#pragma once
#include <array>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/localisation/LanguagePopupAhead.h"
#include "game/shell/SalonScreen.h"

class MainScreen : public SalonScreen {
public:
    static constexpr const char* kScreenName = "Tressaly_MainScreen";
    static constexpr const char* kTitleVocal = "TRESSALY.mp3";
    static constexpr const char* kTrack = "main screen.mp3";

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<MainScreen> create();
    bool init();

    // The selected sub-button acts: 2 music, 3 voice, 4 language.
    void SettingBtnAction();

    // Timer targets.
    void keyPadTouch();
    void titleVocal();
    void touchOnOff();
    void titleSound();
    void showCustomPopup();
    void SettingActionOnOff();
    void EnableSettingPanel();
    void TitleEffect();
    void SetEyeBlink();

    // The fitting operations of every full-screen scene.

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

    // What tests and scripts look at.
    engine::Sprite* titlePicture() const { return titlePicture_.get(); }
    engine::Label* titleText() const { return titleText_.get(); }
    engine::Sprite* drawerButton(int number) const { return drawer_[static_cast<size_t>(number - 1)].get(); }
    engine::Sprite* playButton() const { return play_.get(); }
    int drawerState() const { return drawerState_; }
    bool subButtonsActive() const { return subActive_; }
    bool titleLocked() const { return titleLock_; }

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    MainScreen() = default;

    void buildTitle();
    void buildDrawer();
    // Where sub-button i (2..4) sits with the drawer open.
    engine::Vec2 openPosition(int i) const;
    // Starts sub-button i's slow pulse after its wait.
    void startSubPulse(int i);
    void toggleDrawer();
    void pressPulse(engine::Node* node);
    void goToHub();

    engine::RefPtr<engine::Sprite> background_, titlePicture_, character_, eyesClosed_, play_;
    engine::RefPtr<engine::Label> titleText_;
    std::array<engine::RefPtr<engine::Sprite>, 2> hands_;
    std::array<engine::RefPtr<engine::Sprite>, 4> drawer_;
    int drawerState_ = 1;        // 1 closed, 2 open
    bool subActive_ = false;
    bool drawerBusy_ = false;
    bool titleLock_ = false;
    int selected_ = 0;
    engine::Vec2 lastTouch_;
    LanguagePopupAhead popupAhead_;
};
