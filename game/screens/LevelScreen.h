// LevelScreen: the salon hub — a cut-away building with five rooms, each with a small
// animated character; a tap on a room opens it 0.7 s later, the home button returns
// to the title screen and the language button opens the language popup.
// Rebuilt on every visit.
// Lifetime: a layer in its own scene; the room sprites are children of the building.
#pragma once
#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/localisation/LanguagePopupAhead.h"
#include "game/shell/SalonScreen.h"

class LevelScreen : public SalonScreen {
public:
    static constexpr const char* kScreenName = "Tressaly_LevelScreen";
    static constexpr const char* kTrack = "Level Screen.mp3";
    static constexpr float kRoomOpenDelay = 0.7f;
    static constexpr float kBackKeyDelay = 3.0f;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<LevelScreen> create();
    bool init();

    // Timer targets.
    void KeyPadEnable();
    // Opens the room numbered by whichLevel (the hub stays when it is not available).
    void OpenRoom();
    // Spa sprite 2 fades in over the first loop of spa sprite 3: 150, 200, then 255.
    void FadeStep();


    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

    // What tests and scripts look at.
    engine::Sprite* building() const { return building_.get(); }
    engine::Sprite* homeButton() const { return home_.get(); }
    engine::Sprite* languageButton() const { return language_.get(); }
    // Sprite `number` of a room family: "spa", "makeup", "hairDey", "hairSalon", "dressup", "reception".
    engine::Sprite* roomSprite(const std::string& family, int number) const;

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    LevelScreen() = default;

    void buildRooms();
    void startBlinks();
    void startAmbient();
    void addShower();
    void leaveTouchAndBackKeyOff();

    engine::RefPtr<engine::Sprite> background_, building_, home_, language_;
    // Families in the order of the table: spa 0-5, make-up 0-6, hair colour 0-2,
    // hair salon 0-4, dress-up 0-2, reception 0-4.
    std::array<engine::RefPtr<engine::Sprite>, 6> spa_;
    std::array<engine::RefPtr<engine::Sprite>, 7> makeup_;
    std::array<engine::RefPtr<engine::Sprite>, 3> hairDey_;
    std::array<engine::RefPtr<engine::Sprite>, 5> hairSalon_;
    std::array<engine::RefPtr<engine::Sprite>, 3> dressup_;
    std::array<engine::RefPtr<engine::Sprite>, 5> reception_;
    engine::Vec2 touchInLayer_, touchInBuilding_;
    int fadeSteps_ = 0;
    double createdAt_ = 0;  // director time at creation, for the back key's 3 s
    LanguagePopupAhead popupAhead_;
};
