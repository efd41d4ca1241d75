// DressupView: room 5, the last of the salon. The girl stands full length with the
// look carried over from the earlier rooms; the wardrobe lets the player choose hair,
// earrings, a dress, shoes and a hand-held object, and the done button turns the room
// into a finished picture with a share and a home button. Her eyes follow the finger,
// each category's first use is praised and counted, and once all five have been used
// the done button pulses.
// Lifetime: a layer alone in its scene; it owns the girl and the wardrobe (their
// sprites are children of its character layer and of itself) and sets the game-wide
// handles Settingdressup and Particledressup, valid until the scene is replaced.
#pragma once
#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/dressup/DressupGirl.h"
#include "game/rooms/dressup/DressupWardrobe.h"
#include "game/shell/SalonRoom.h"

class DressupView : public SalonRoom<DressupView> {
public:
    static constexpr const char* kScreenName = "Tressaly_DressupView";
    static constexpr const char* kOpeningClip = "TIME TO DRESS UP NOW.mp3";
    static constexpr const char* kFinishedClip = "I LOOK VERY PRETTY AND GORGEOUS .mp3";
    static constexpr const char* kShareFile = "Image_Save.png";
    static constexpr float kBackKeySeconds = 3.0f;
    static constexpr float kDoneLock = 2.1f;
    static constexpr float kShowerDelay = 2.0f;  // from done to the completion shower
    static constexpr float kShareLock = 5.0f;
    static constexpr float kShareBusySeconds = 2.0f;
    static constexpr float kPraiseSeconds = 2.0f;

    bool init();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;

    // --- timer targets ---
    void keyPadTouch();
    void StartPhaseVocal();
    void RandomEnable();
    void PhaseComplate();
    void stopMultiClickOnSharing();

    // Plays one of the seventeen praise clips.
    void RandomApprecition();
    // The settings panel's share hooks: the wardrobe and done button go away / return.
    void HideOnShare();
    void ShowOnShare();

    // --- what the wardrobe uses ---
    // Touch off now and on again `seconds` later (a later lock replaces a pending one).
    void lockTouch(float seconds);
    // Praise is held back until RandomEnable, `seconds` from now.
    void holdPraise(float seconds);
    void setPraiseBusy() { praiseBusy_ = true; }
    // A category put its first item on: count it and look again in 1 s.
    void countCategoryUse();
    // The last touch point in room space.
    engine::Vec2 touchPoint() const { return touchPoint_; }
    ParticleSetup* particles() const { return particles_; }

    // --- what tests and scripts look at ---
    DressupGirl& girl() { return *girl_; }
    DressupWardrobe& wardrobe() { return *wardrobe_; }
    engine::Node* characterLayer() const { return character_.get(); }
    engine::Sprite* doneButton() const { return done_.get(); }
    engine::Sprite* shareButton() const { return share_.get(); }
    engine::Sprite* homeButton() const { return home_.get(); }
    int categoriesUsed() const { return categoriesUsed_; }
    bool isPraiseBusy() const { return praiseBusy_; }
    bool isFinished() const { return finished_; }
    bool isShareBusy() const { return shareBusy_; }

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    DressupView();

    // The done, share and home buttons; true when the touch was theirs.
    bool touchFinishControls(engine::Vec2 p);
    void finish();
    void shareFinishedPicture();
    void goHome();
    void bounce(engine::Node* node);
    engine::RefPtr<engine::Sprite> addButton(const char* file, engine::Vec2 at, bool visible);

    std::unique_ptr<DressupGirl> girl_;
    std::unique_ptr<DressupWardrobe> wardrobe_;
    engine::RefPtr<engine::Sprite> background_, done_, share_, home_;
    engine::RefPtr<engine::Layer> character_;

    int categoriesUsed_ = 0;
    bool praiseBusy_ = false;
    bool finished_ = false;
    bool shareBusy_ = false;
    engine::Vec2 touchPoint_;
};
