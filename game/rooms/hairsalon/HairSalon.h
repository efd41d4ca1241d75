// HairSalon: room 1. The girl sits in the middle with her strand-by-strand hair; the
// tool panel along the bottom offers thirteen tools. A drag with the active tool runs
// its rule once per 10 units of finger travel; each tool's first use is praised and
// counted, and when all thirteen have been used the room celebrates and the settings
// panel's next button pulses. Meanwhile the girl blinks and pulls faces and a hint
// hand shows the drag.
// Lifetime: a layer alone in its scene; it owns the hair, the tools, the panel and the
// face (their sprites are its children) and sets the game-wide handles
// Settinghairsalon and ParticleHairSalon, valid until the scene is replaced.
#pragma once
#include <array>
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/hairsalon/HairFace.h"
#include "game/rooms/hairsalon/HairStrands.h"
#include "game/rooms/hairsalon/HairTool.h"
#include "game/rooms/hairsalon/HairToolPanel.h"
#include "game/rooms/hairsalon/HairToolRules.h"
#include "game/shell/SalonRoom.h"

class HairSalon : public SalonRoom<HairSalon> {
public:
    static constexpr const char* kScreenName = "Tressaly_HairSalon";
    static constexpr const char* kOpeningClip = "TIME TO TAKE UP THE HAIR TREATMENT.mp3";
    static constexpr const char* kClosingClip = "WOW MY FACE IS GLOWING NOW .mp3";
    static constexpr float kStepTravel = 10.0f;
    static constexpr float kPraiseSeconds = 5.0f;
    static constexpr float kLevelDoneSeconds = 3.0f;
    static constexpr engine::Vec2 kBlowAtStart{283, 1003};

    bool init();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // --- timer targets ---
    void startingVocal();
    void RandomEnable();
    void setKeyPadTouch();
    void ShowHint();
    void ParticleOnHint();
    void LevelDone();

    // Drops the current tool: loop sound, hint hand, tool pictures, panel items, flags.
    void ResetAllFlag();
    // Plays one of the twelve praise clips.
    void RandomAppriciation();
    // The settings panel's share hooks: the hint hand goes invisible / comes back.
    void HideOnShare();
    void ShowOnShare();

    // --- what tests and scripts look at ---
    HairStrands& hair() { return *hair_; }
    HairToolRules& tools() { return *tools_; }
    HairToolPanel& panel() { return *panel_; }
    HairFace& face() { return *face_; }
    // The active tool (None only inside ResetAllFlag).
    HairTool activeTool() const;
    bool isToolUsed(HairTool tool) const { return firstUse_[size_t(tool)]; }
    int completionCount() const { return completion_; }
    bool isPraiseBusy() const { return praiseBusy_; }
    bool isHintEnabled() const { return hintEnabled_; }
    engine::Color3B currentColour() const { return colour_; }
    engine::Sprite* hintHand() const { return hint_.get(); }

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    HairSalon();

    engine::Vec2 toRoom(const std::vector<engine::Touch*>& touches) const;
    // The floor continued under the room's bottom edge, seen when the room is squeezed.
    void addBandFloor();
    void activate(HairTool tool, engine::Color3B colour);
    // One step of the active tool at p (the touch moved far enough).
    void applyTool(engine::Vec2 p);
    void firstUseAndPraise(HairTool tool);
    void countFirstUse(HairTool tool);
    void stopHint();
    void endStroke(engine::Vec2 p);

    std::unique_ptr<HairStrands> hair_;
    std::unique_ptr<HairToolRules> tools_;
    std::unique_ptr<HairToolPanel> panel_;
    std::unique_ptr<HairFace> face_;
    engine::RefPtr<engine::Sprite> background_, panelStrip_, hint_;

    // Indexed by tool number 1..13 (0 unused).
    std::array<bool, kHairToolCount + 1> active_{};
    std::array<bool, kHairToolCount + 1> firstUse_{};
    engine::Color3B colour_ = bottleColour(1);
    int completion_ = 0;
    bool praiseBusy_ = true;
    bool hintEnabled_ = true;
    bool toolApplied_ = false;
    bool loopReady_ = true;
    unsigned loopId_ = 0;
    engine::Vec2 strokeStart_, lastStep_;
};
