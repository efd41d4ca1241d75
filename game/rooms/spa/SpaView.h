// SpaView: room 2. The girl's dirty face fills the top of the screen; a tool panel of
// eight pages along the bottom offers the care tools. The player picks a tool with a
// touch, drags it over the face and lifts the finger to put it back. Nineteen care
// steps exist (four wash chains, the masks, the detail tools); each is counted once,
// and the nineteenth plays the closing clip, makes the settings panel's next button
// pulse and fires the completion shower.
// The room itself builds, picks, returns, pages, blinks, keeps the dirt snapshot and
// counts progress; two helpers hold the tools, each with its own parts and state:
// SpaWashTools (soap, showers, towels, masks, steamer) and SpaDetailTools (slices,
// patches, blemishes, tweezer, strip, dot cleaner, powder). What all three work with
// alike (the hand, the rubbing clip, the snapshot, the slices) is one SpaShared the
// room owns; the rest of the room the helpers see only through their hooks.
// Lifetime: a layer alone in its scene; every sprite, emitter and canvas is a child of
// it (or of its body and panel layers) and goes with it. It sets the game-wide handles
// SpaSetting and Spaparticle, valid until the scene is replaced.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/RenderCanvas.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/spa/SpaDetailTools.h"
#include "game/rooms/spa/SpaShared.h"
#include "game/rooms/spa/SpaTables.h"
#include "game/rooms/spa/SpaWashTools.h"
#include "game/shell/SalonRoom.h"

class SpaView : public SalonRoom<SpaView> {
public:
    static constexpr const char* kScreenName = "Tressaly_SpaView";
    static constexpr const char* kTrack = "Level Screen.mp3";
    static constexpr const char* kOpeningClip = "TIME TO TAKE THE SPA TREATMENT.mp3";
    static constexpr const char* kClosingClip = "HEY I AM LOOKING BEAUTIFUL NOW .mp3";
    static constexpr const char* kTap = spa::kTap;
    static constexpr int kSteps = 19;
    static constexpr int kNoTool = spa::kNoTool;
    static constexpr int kPrevTag = 1000, kNextTag = 1001;
    static constexpr engine::Vec2 kParked{10000, 10000};

    // Tool numbers (whichTool).
    using Tool = spa::Tool;
    using enum spa::Tool;

    bool init();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // --- building ---
    void setAllDirts();
    void setBottomPanel();
    void setMovableTools();

    // --- room operations, several of them timer and action targets ---
    // The page buttons (tags 1000 previous, 1001 next).
    void onClickNextPrevious(engine::MenuItem* item);
    // Puts the tool in hand back and tidies the face and the panel.
    void touchEndAction();
    void setIsTouch();
    // Stops the rubbing clip and lets the next one play.
    void setIsSFX();
    void start_Vocal();
    void setInitVocal();
    void KeyPadEnable();
    void setEyeBlink();
    void stopEyeBlink();
    // Draws the dirty face parts into the snapshot (once after each clear).
    void setRenderTexture();
    void clearRenderTexture();
    void phaseComplete();
    void setDropAnimation();
    void setShower();
    void steamComplete();
    void PowderDone();
    void setNoseDirtSFX();
    void setEyeBrowRemoverAnimation();
    // The share hooks: the tool bar and its page arrows stay out of the shared picture.
    void HideOnshare();
    void showOnShare();

    // --- what tests and scripts look at ---
    int whichTool() const { return shared_.tool; }
    bool isTouch() const { return shared_.locked; }
    bool isSFX() const { return shared_.isRubbing(); }
    int currentPage() const { return currentPage_; }
    int completionCount() const { return CompletionCount_; }
    int soapStage() const { return wash_->soapStage(); }
    int creamStage() const { return wash_->creamStage(); }
    int cucumberStage() const { return wash_->cucumberStage(); }
    int steamStage() const { return wash_->steamStage(); }
    bool maskPainted() const { return wash_->maskPainted(); }
    bool maskWashed() const { return wash_->maskWashed(); }
    bool checkPointTouched(int i) const { return wash_->checkPointTouched(i); }
    engine::Node* bodyLayer() const { return body_.get(); }
    engine::Node* panelLayer() const { return panel_.get(); }
    engine::Sprite* panelBar() const { return panelBar_.get(); }
    engine::Sprite* body(int n) const { return bodies_[size_t(n - 1)].get(); }
    engine::Sprite* icon(int i) const { return icons_[size_t(i)].get(); }
    engine::MenuItemImage* pageButton(int tag) const { return (tag == kPrevTag ? prevItem_ : nextItem_).get(); }
    engine::Sprite* foam(int i) const { return wash_->parts().foam[size_t(i)].get(); }
    engine::Sprite* drop(int i) const { return wash_->parts().drops[size_t(i)].get(); }
    engine::Sprite* pimple(int k) const { return detail_->parts().pimples[size_t(k)].get(); }
    engine::Sprite* trace(int k) const { return detail_->parts().traces[size_t(k)].get(); }
    engine::Sprite* eyebrowHair(int n) const { return detail_->parts().eyebrows[size_t(n)].get(); }
    engine::Sprite* creamDirt(int k) const { return detail_->parts().creamDirt[size_t(k)].get(); }
    engine::Sprite* creamMask() const { return wash_->parts().creamMask.get(); }
    engine::Sprite* sprayMask() const { return wash_->parts().sprayMask.get(); }
    engine::Sprite* soapDust() const { return wash_->parts().soapDust.get(); }
    engine::Sprite* maskDust() const { return wash_->parts().maskDust.get(); }
    engine::Sprite* noseDots() const { return detail_->parts().noseDots.get(); }
    engine::Sprite* cucumberDust(int k) const { return detail_->parts().cucumberDust[size_t(k)].get(); }
    engine::Sprite* eyeDust(int k) const { return detail_->parts().eyeDust[size_t(k)].get(); }
    engine::Sprite* noseMarker() const { return detail_->parts().noseMarker.get(); }
    engine::Sprite* stripMarker() const { return detail_->parts().stripMarker.get(); }
    engine::Sprite* pimpleMarker(int k) const { return detail_->parts().pimpleMarkers[size_t(k)].get(); }
    engine::Sprite* traceMarker(int k) const { return detail_->parts().traceMarkers[size_t(k)].get(); }
    engine::Sprite* eyebrowMarker(int k) const { return detail_->parts().eyebrowMarkers[size_t(k)].get(); }
    engine::Sprite* patchMarker(int k) const { return detail_->parts().patchMarkers[size_t(k)].get(); }
    engine::Sprite* creamDirtMarker(int k) const { return detail_->parts().creamDirtMarkers[size_t(k)].get(); }
    engine::Sprite* patchOnFace(int k) const { return detail_->parts().patchOnFace[size_t(k)].get(); }
    engine::Sprite* stripOnFace() const { return detail_->parts().stripOnFace.get(); }
    engine::RenderCanvas* snapshot() const { return snapshot_.get(); }
    // Pick sprites on the panel layer.
    engine::Sprite* soapPick() const { return wash_->parts().soapPick.get(); }
    engine::Sprite* creamPick() const { return wash_->parts().creamPick.get(); }
    engine::Sprite* budPick() const { return detail_->parts().budPick.get(); }
    engine::Sprite* slicePick(int k) const { return shared_.slicePick[size_t(k)].get(); }
    engine::Sprite* patchPick(int k) const { return detail_->parts().patchPick[size_t(k)].get(); }
    engine::Sprite* stripPick() const { return detail_->parts().stripPick.get(); }
    engine::Sprite* tubePick() const { return detail_->parts().tubePick.get(); }
    engine::Sprite* powderPick() const { return detail_->parts().powderPick.get(); }
    // Tools in hand.
    engine::Sprite* sliceInHand(int k) const { return shared_.sliceHand[size_t(k)].get(); }
    engine::Sprite* patchInHand(int k) const { return detail_->parts().patchHand[size_t(k)].get(); }
    engine::Sprite* tweezer() const { return detail_->parts().tweezerHand.get(); }
    engine::Sprite* towel() const { return wash_->parts().towelHand.get(); }
    engine::Sprite* eraser() const { return wash_->parts().eraser.get(); }
    engine::Sprite* showerProbe() const { return wash_->parts().showerProbe.get(); }
    bool sliceOnEye(int k) const { return shared_.sliceOnEye[size_t(k)]; }
    bool patchOnEye(int k) const { return detail_->patchOnEye(k); }
    bool bothSlicesOnEyes() const { return shared_.bothSlices; }
    bool isSteamArmed() const { return wash_->isSteamArmed(); }
    bool isPowderDone() const { return detail_->isPowderDone(); }

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    SpaView();

    // --- helpers of the room ---
    SpaDetailTools::Parts& detailParts() { return detail_->parts(); }
    SpaWashTools::Parts& washParts() { return wash_->parts(); }
    engine::RefPtr<engine::Sprite> addSprite(engine::Node* parent, const std::string& file, engine::Vec2 at, int z,
                                             bool deviceScale);
    engine::RefPtr<engine::Sprite> addMarker(engine::Node* parent, engine::Vec2 at, int z, float small, float large);
    void storeTouch(const std::vector<engine::Touch*>& touches);
    void pickTool();
    void runToolInHand();
    void resetPage();
    // Counts a finished care step; the last one ends the room a second later.
    void count();
    void celebrate(float delay);
    void voiceClip(const std::string& file);
    void park(engine::Node* node);
    void setTowelIcons(uint8_t opacity);
    // The panel bar, the tool pages and the page arrows.
    void setToolBarVisible(bool visible);

    engine::RefPtr<engine::Layer> body_, panel_;
    // Runs the blink loop, so stopping it never stops the room's own squeeze.
    engine::RefPtr<engine::Node> blinkClock_;
    engine::RefPtr<engine::Sprite> background_, panelBar_;

    // Face.
    std::array<engine::RefPtr<engine::Sprite>, 8> bodies_;
    engine::RefPtr<engine::RenderCanvas> snapshot_;

    // Panel.
    std::array<engine::RefPtr<engine::Sprite>, spa::kIconCount> icons_;
    engine::RefPtr<engine::MenuItemImage> prevItem_, nextItem_;

    // Room state.
    int currentPage_ = 0, previousPage_ = 0;
    int CompletionCount_ = 0;
    unsigned vocalEffectId_ = 0;
    bool needsDrawing_ = true;

    // The hand, the rubbing clip, the snapshot and the slices, for the room and both
    // helpers (made before them, so it goes after them).
    SpaShared shared_{this};

    // The washing and mask tools, their parts and their state.
    std::unique_ptr<SpaWashTools> wash_;
    // The detail tools, their parts and their state.
    std::unique_ptr<SpaDetailTools> detail_;
};
