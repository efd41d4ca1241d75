// HairDayView: room 3, the hair-colour room. The girl wears the look from the make-up
// room; the player picks a hair region by its tab and a colour from its panel, grabs
// the pulsing brush and paints the colour in. Each region celebrates when fully
// painted; three painted regions and a glitter end the room with a shower, a spoken
// line and the next button pulsing. A reset button (behind a question) undoes the
// painting. Meanwhile she blinks and follows the finger with her eyes.
// Lifetime: a layer alone in its scene; it owns the painting, the face, the panel and
// the reset popup (their nodes are its children) and sets the game-wide handle
// settingHD, valid until the scene is replaced.
#pragma once
#include <array>
#include <memory>

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/haircolour/HairColourPanel.h"
#include "game/rooms/haircolour/HairDayFace.h"
#include "game/rooms/haircolour/HairPainting.h"
#include "game/rooms/haircolour/HairResetPopup.h"
#include "game/shell/SalonRoom.h"

class HairDayView : public SalonRoom<HairDayView> {
public:
    // The picture glitter 1..5 lays over the hair.
    static std::string glitterPicture(int glitter);
    static constexpr const char* kScreenName = "Tressaly_HairDayView";
    static constexpr const char* kTrack = "Level Screen.mp3";
    static constexpr const char* kOpeningClip = "TIME TO COLOR THE HAIR .mp3";
    static constexpr const char* kClosingClip = "I LOOK VERY BEAUTIFUL NOW .mp3";
    static constexpr const char* kGrabSound = "Tap button.mp3";
    static constexpr const char* kPaintSound = "hair color spread.mp3";
    static constexpr const char* kGlitterSound = "hair particle.mp3";
    static constexpr int kRegionBurstTag = 11111;
    static constexpr int kCelebrationZ = 1000;
    static constexpr engine::Vec2 kBrushHome{105.58f, 427.06f};
    static constexpr float kPraiseSeconds = 4.0f;

    bool init();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    // Closes the reset question when it is open; otherwise leaves for the hub.
    void keyBackClicked() override;

    // --- painting ---
    // The hint marker to the region's hint point, the dots to its points.
    void setCompeletionDot(int region);
    // Clears the touched flags of the current region.
    void setIsCompletionDotDone();
    // Bakes pending colour changes; the dots stay on the region being painted.
    void checkIsHairColorChang();
    // Ends the room once all three regions were painted and a glitter chosen.
    void checkLevelCompeletion();
    // Undoes all painting and the glitter.
    void reSetAllHairRT();
    // Puts the brush in hand back home.
    void touchEndAction();
    // Lets the paint sound play again.
    void setIsSFX();

    // --- timers ---
    void StartingVocal();
    void KeyPadEnable();
    // Ends the pause after a tab change or a brush put back.
    void setIsTouch();

    // Plays one of the twelve praise clips, at most one every 4 s.
    void randAprs();
    // The settings panel's share hooks: the controls hide for the picture and come back.
    void HideOnShare();
    void ShowOnShare();

    // --- what tests and scripts look at ---
    HairPainting& painting() { return *painting_; }
    HairDayFace& face() { return *face_; }
    HairColourPanel& panel() { return *panel_; }
    HairResetPopup& resetPopup() { return *popup_; }
    engine::Sprite* brush(int region) const { return brushes_[size_t(region - 1)].get(); }
    engine::Sprite* handHint() const { return hand_.get(); }
    engine::Sprite* marker() const { return marker_.get(); }
    engine::Sprite* resetButton() const { return reset_.get(); }
    engine::Sprite* glitterSprite() const { return glitter_.get(); }
    int currentRegion() const { return region_; }
    bool isBusy() const { return busy_; }
    bool isPainting() const { return brushInHand_; }
    bool isGlitterUsed() const { return glitterUsed_; }
    bool isRoomComplete() const { return complete_; }

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    HairDayView();

    void buildBrushes();
    void buildHints();
    // The brush waits at home, pulsing.
    void pulseAtHome(engine::Sprite* brush);
    void tabChosen(int tab);
    void colourChosen(int region, int colour);
    void glitterChosen(int glitter);
    void grabBrush(engine::Vec2 p);
    void stroke(engine::Vec2 latest, engine::Vec2 previous);
    void completeRegion(int region);
    void endTouch(engine::Vec2 p);

    std::unique_ptr<HairPainting> painting_;
    std::unique_ptr<HairDayFace> face_;
    std::unique_ptr<HairColourPanel> panel_;
    std::unique_ptr<HairResetPopup> popup_;
    std::array<engine::RefPtr<engine::Sprite>, kHairRegionCount> brushes_;
    engine::RefPtr<engine::Sprite> background_, glitter_, reset_, hand_, marker_;

    int region_ = 1;
    bool brushInHand_ = false;  // a brush is in the hand
    bool busy_ = false;
    bool endLock_ = false;
    bool glitterUsed_ = false;
    bool complete_ = false;
    bool sfxGate_ = false;
};
