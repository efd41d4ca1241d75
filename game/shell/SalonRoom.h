// SalonRoom: what the five rooms have in common beyond SalonScreen. Each room is a
// layer alone in its scene, reached through its own static scene() and create()
// (made here for the room's class); it adds the settings panel and usually the
// celebration layer, and a game-wide handle points at each while the room lives; a
// cancelled touch ends like a lifted finger, so no tool is left hanging; the back key
// leaves for the hub. A room overrides only what it does otherwise.
// Lifetime: a layer like any other. The settings panel and the celebration layer are
// its children, so the raw pointers to them are good for the room's life; the
// game-wide handles it was given are cleared when it goes, unless a newer room has
// taken them by then.
#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "game/effects/ParticleSetup.h"
#include "game/screens/LeaveRoom.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/SalonScreen.h"
#include "game/shell/SceneMaker.h"

template <class Room>
class SalonRoom : public SalonScreen {
public:
    // A new scene holding one new room; null when the room cannot be built.
    static engine::RefPtr<engine::Scene> scene() { return sceneWithLayer<Room>(); }
    // A new room layer, built by its init; null when that fails.
    static engine::RefPtr<Room> create() { return createLayer<Room>(); }

    ~SalonRoom() override {
        // The handles point into this scene only.
        if (*settingHandle_ == setting_) *settingHandle_ = nullptr;
        if (particleHandle_ && *particleHandle_ == particles_) *particleHandle_ = nullptr;
    }

    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override { onTouchesEnded(touches); }
    // Quiets the room and fades to the hub.
    void keyBackClicked() override { leaveRoomForHub(*this, setting_); }

    SettingPanel* settingPanel() const { return setting_; }

protected:
    // `settingHandle` (and `particleHandle`, where the room has a celebration layer) are
    // the game-wide handles that point at this room's panel and layer.
    SalonRoom(SettingPanel** settingHandle, ParticleSetup** particleHandle, FitForm form = FitForm::Standard)
        : SalonScreen(form), settingHandle_(settingHandle), particleHandle_(particleHandle) {}

    // Adds the settings panel at `z`, laid out by setSettingPanel(hasPrevious, hasNext,
    // variant), and points the handle at it (at null when it cannot be built).
    void addSettingPanel(int z, bool hasPrevious, bool hasNext, int variant) {
        if (engine::RefPtr<SettingPanel> setting = SettingPanel::create()) {
            addChild(setting, z);
            setting->setSettingPanel(hasPrevious, hasNext, variant);
            setting_ = setting.get();
        }
        *settingHandle_ = setting_;
    }
    // Adds the celebration layer at `z` and points the handle at it.
    void addCelebration(int z) {
        if (engine::RefPtr<ParticleSetup> particles = ParticleSetup::create()) {
            addChild(particles, z);
            particles_ = particles.get();
        }
        if (particleHandle_) *particleHandle_ = particles_;
    }

    SettingPanel* setting_ = nullptr;
    ParticleSetup* particles_ = nullptr;

private:
    SettingPanel** settingHandle_;
    ParticleSetup** particleHandle_;
};
