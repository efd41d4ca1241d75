// SpaView: room 2. The girl's dirty face fills the top of the screen; a tool panel of
// eight pages along the bottom offers the care tools. The player picks a tool with a
// touch, drags it over the face and lifts the finger to put it back. Nineteen care
// steps exist (four wash chains, the masks, the detail tools); each is counted once,
// and the nineteenth plays the closing clip, makes the settings panel's next button
// pulse and fires the completion shower.
// The room's rules live in three sources: the room itself (building, picking,
// returning, paging, blinking, the dirt snapshot, progress) in SpaView.cpp, the
// washing and mask tools in SpaWashTools.cpp and the detail tools in
// SpaDetailTools.cpp; they share the state below.
// Lifetime: a layer alone in its scene; every sprite, emitter and canvas is a child of
// it (or of its body and panel layers) and goes with it. It sets the game-wide handles
// SpaSetting and Spaparticle, valid until the scene is replaced.
#pragma once
#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/RenderCanvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/spa/SpaTables.h"
#include "game/shell/SalonScreen.h"

class SettingPanel;
class ParticleSetup;

class SpaView : public SalonScreen {
public:
    static constexpr const char* kScreenName = "Tressaly_SpaView";
    static constexpr const char* kTrack = "Level Screen.mp3";
    static constexpr const char* kOpeningClip = "TIME TO TAKE THE SPA TREATMENT.mp3";
    static constexpr const char* kClosingClip = "HEY I AM LOOKING BEAUTIFUL NOW .mp3";
    static constexpr const char* kTap = "Tap button.mp3";
    static constexpr int kSteps = 19;
    static constexpr int kNoTool = 100;
    static constexpr int kPrevTag = 1000, kNextTag = 1001;
    static constexpr engine::Vec2 kParked{10000, 10000};

    // Tool numbers (whichTool).
    enum Tool {
        Soap = 0, Shower0 = 1, Towel0 = 2, CreamApplier = 3, Shower1 = 4, Towel1 = 5, Shower2 = 7, Towel2 = 8,
        PimpleRemover = 9, CottonBud = 10, Tweezer = 12, NoseStrip = 13, SprayBottle = 14, Steamer = 15,
        Towel6 = 16, DotCleaner = 17, PowderApplier = 18, PatchLeft = 70, PatchRight = 71, SliceLeft = 90,
        SliceRight = 91,
    };

    ~SpaView() override;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<SpaView> create();
    bool init();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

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
    int whichTool() const { return whichTool_; }
    bool isTouch() const { return isTouch_; }
    bool isSFX() const { return isSFX_; }
    int currentPage() const { return currentPage_; }
    int completionCount() const { return CompletionCount_; }
    int soapStage() const { return soapStage_; }
    int creamStage() const { return creamStage_; }
    int cucumberStage() const { return cucumberStage_; }
    int steamStage() const { return steamStage_; }
    bool maskPainted() const { return maskPainted_; }
    bool maskWashed() const { return maskWashed_; }
    bool checkPointTouched(int i) const { return checkTouched_[size_t(i)]; }
    SettingPanel* settingPanel() const { return setting_; }
    engine::Node* bodyLayer() const { return body_.get(); }
    engine::Node* panelLayer() const { return panel_.get(); }
    engine::Sprite* panelBar() const { return panelBar_.get(); }
    engine::Sprite* body(int n) const { return bodies_[size_t(n - 1)].get(); }
    engine::Sprite* icon(int i) const { return icons_[size_t(i)].get(); }
    engine::MenuItemImage* pageButton(int tag) const { return (tag == kPrevTag ? prevItem_ : nextItem_).get(); }
    engine::Sprite* foam(int i) const { return foam_[size_t(i)].get(); }
    engine::Sprite* drop(int i) const { return drops_[size_t(i)].get(); }
    engine::Sprite* pimple(int k) const { return pimples_[size_t(k)].get(); }
    engine::Sprite* trace(int k) const { return traces_[size_t(k)].get(); }
    engine::Sprite* eyebrowHair(int n) const { return eyebrows_[size_t(n)].get(); }
    engine::Sprite* creamDirt(int k) const { return creamDirt_[size_t(k)].get(); }
    engine::Sprite* creamMask() const { return creamMask_.get(); }
    engine::Sprite* sprayMask() const { return sprayMask_.get(); }
    engine::Sprite* soapDust() const { return soapDust_.get(); }
    engine::Sprite* maskDust() const { return maskDust_.get(); }
    engine::Sprite* noseDots() const { return noseDots_.get(); }
    engine::Sprite* cucumberDust(int k) const { return cucumberDust_[size_t(k)].get(); }
    engine::Sprite* eyeDust(int k) const { return eyeDust_[size_t(k)].get(); }
    engine::Sprite* noseMarker() const { return noseMarker_.get(); }
    engine::Sprite* stripMarker() const { return stripMarker_.get(); }
    engine::Sprite* pimpleMarker(int k) const { return pimpleMarkers_[size_t(k)].get(); }
    engine::Sprite* traceMarker(int k) const { return traceMarkers_[size_t(k)].get(); }
    engine::Sprite* eyebrowMarker(int k) const { return eyebrowMarkers_[size_t(k)].get(); }
    engine::Sprite* patchMarker(int k) const { return patchMarkers_[size_t(k)].get(); }
    engine::Sprite* creamDirtMarker(int k) const { return creamDirtMarkers_[size_t(k)].get(); }
    engine::Sprite* patchOnFace(int k) const { return patchOnFace_[size_t(k)].get(); }
    engine::Sprite* stripOnFace() const { return stripOnFace_.get(); }
    engine::RenderCanvas* snapshot() const { return snapshot_.get(); }
    // Pick sprites on the panel layer.
    engine::Sprite* soapPick() const { return soapPick_.get(); }
    engine::Sprite* creamPick() const { return creamPick_.get(); }
    engine::Sprite* budPick() const { return budPick_.get(); }
    engine::Sprite* slicePick(int k) const { return slicePick_[size_t(k)].get(); }
    engine::Sprite* patchPick(int k) const { return patchPick_[size_t(k)].get(); }
    engine::Sprite* stripPick() const { return stripPick_.get(); }
    engine::Sprite* tubePick() const { return tubePick_.get(); }
    engine::Sprite* powderPick() const { return powderPick_.get(); }
    // Tools in hand.
    engine::Sprite* sliceInHand(int k) const { return sliceHand_[size_t(k)].get(); }
    engine::Sprite* patchInHand(int k) const { return patchHand_[size_t(k)].get(); }
    engine::Sprite* tweezer() const { return tweezerHand_.get(); }
    engine::Sprite* towel() const { return towelHand_.get(); }
    engine::Sprite* eraser() const { return eraser_.get(); }
    engine::Sprite* showerProbe() const { return showerProbe_.get(); }
    bool sliceOnEye(int k) const { return sliceOnEye_[size_t(k)]; }
    bool patchOnEye(int k) const { return patchOnEye_[size_t(k)]; }
    bool bothSlicesOnEyes() const { return bothSlices_; }
    bool isSteamArmed() const { return steamArmed_; }
    bool isPowderDone() const { return powderDone_; }

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    SpaView() = default;

    // --- helpers of the room ---
    engine::RefPtr<engine::Sprite> addSprite(engine::Node* parent, const std::string& file, engine::Vec2 at, int z,
                                             bool deviceScale);
    engine::RefPtr<engine::Sprite> addMarker(engine::Node* parent, engine::Vec2 at, int z, float small, float large);
    void storeTouch(const std::vector<engine::Touch*>& touches);
    // The touch point in the panel layer's space (its pages lie side by side).
    engine::Vec2 panelPoint() const;
    // The face area the mask steps work on (wash, steam, powder), in the body layer: the
    // cream mask's box, or a stand-in of the same place and size when its picture is broken.
    engine::Rect maskArea() const;
    void pickTool();
    void runToolInHand();
    void resetPage();
    // Counts a finished care step; the last one ends the room a second later.
    void count();
    void celebrate(float delay);
    void voiceClip(const std::string& file);
    void gatedClip(const std::string& file, float seconds);
    // The gated clip's timer: stops that clip (whatever sfxEffectId holds now), opens the gate.
    void endGatedClip();
    void park(engine::Node* node);
    void stopDrops();
    void setTowelIcons(uint8_t opacity);
    // The panel bar, the tool pages and the page arrows.
    void setToolBarVisible(bool visible);
    // Both masks back under the face at full opacity.
    void resetMasks();
    // The slice, the patch in hand and the patch on the face of eye k slide away.
    void slideOffEye(int k, bool slice, bool patch);

    // --- washing and mask tools (SpaWashTools.cpp) ---
    void startSoap();
    void moveSoap();
    void startShower();
    void moveShower();
    void startTowel();
    void moveTowel();
    void startCream();
    void startSpray();
    void moveMask(bool cream);
    void startSteamer();
    void moveSteamer();

    // --- detail tools (SpaDetailTools.cpp) ---
    void startEyeItem(engine::Sprite* inHand);
    void moveSlice(int k);
    void movePatch(int k);
    void startPimpleRemover();
    void movePimpleRemover();
    void pickCottonBud();
    void moveCottonBud();
    void startTweezer();
    void moveTweezer();
    void pickNoseStrip();
    void moveNoseStrip();
    void pullNoseStrip();
    void pickDotCleaner();
    void moveDotCleaner();
    void pickPowder();
    void movePowder();
    // Removes blemish k (a pimple or a trace) with its sparkle and clip.
    void clearBlemish(engine::Sprite* blemish, engine::Sprite* marker, const char* clip);

    SettingPanel* setting_ = nullptr;
    ParticleSetup* particles_ = nullptr;
    engine::RefPtr<engine::Layer> body_, panel_;
    // Runs the blink loop, so stopping it never stops the room's own squeeze.
    engine::RefPtr<engine::Node> blinkClock_;
    engine::RefPtr<engine::Sprite> background_, panelBar_;
    engine::RefPtr<engine::ParticleEmitter> showerSpray_, steam_, bubbles_, powderPuff_;

    // Face.
    std::array<engine::RefPtr<engine::Sprite>, 8> bodies_;
    std::array<engine::RefPtr<engine::Sprite>, 6> traces_, pimples_, pimpleMarkers_, traceMarkers_;
    std::array<engine::RefPtr<engine::Sprite>, 20> eyebrows_;
    std::array<engine::RefPtr<engine::Sprite>, 11> drops_;
    std::array<engine::RefPtr<engine::Sprite>, 25> foam_;
    std::array<engine::RefPtr<engine::Sprite>, 2> cucumberDust_, eyeDust_, creamDirt_, patchOnFace_, eyebrowMarkers_,
        patchMarkers_, creamDirtMarkers_;
    engine::RefPtr<engine::Sprite> soapDust_, maskDust_, creamMask_, sprayMask_, noseDots_, stripOnFace_,
        eyebrowProbe_, showerProbe_, noseMarker_, stripMarker_;
    engine::RefPtr<engine::RenderCanvas> snapshot_;

    // Panel.
    std::array<engine::RefPtr<engine::Sprite>, spa::kIconCount> icons_;
    std::array<engine::RefPtr<engine::Sprite>, 2> slicePick_, patchPick_;
    engine::RefPtr<engine::Sprite> soapPick_, creamPick_, budPick_, stripPick_, tubePick_, powderPick_;
    engine::RefPtr<engine::MenuItemImage> prevItem_, nextItem_;

    // Tools in hand.
    std::array<engine::RefPtr<engine::Sprite>, 2> sliceHand_, patchHand_;
    engine::RefPtr<engine::Sprite> soapHand_, showerHand_, towelHand_, creamHand_, sprayHand_, steamerHand_,
        pimpleHand_, budHand_, tweezerHand_, stripHand_, tubeHand_, powderHand_, eraser_;

    // Room state.
    int whichTool_ = kNoTool;
    bool isTouch_ = false;
    bool isSFX_ = false;
    int currentPage_ = 0, previousPage_ = 0;
    int CompletionCount_ = 0;
    int soapStage_ = 0, creamStage_ = 0, cucumberStage_ = 0, steamStage_ = 0;
    bool maskPainted_ = false, maskWashed_ = false;
    engine::Vec2 touch_;
    // The latest and the previous touch in the body layer's space (mask strokes, strip pull).
    engine::Vec2 stroke_, strokePrev_;
    unsigned vocalEffectId_ = 0, sfxEffectId_ = 0, showerEffectId_ = 0;
    unsigned gatedEffectId_ = 0;  // the latest gated clip, which its timer ends
    bool needsDrawing_ = true;
    std::array<bool, spa::kCheckPoints.size()> checkTouched_{};
    bool steamArmed_ = false;

    // Once-flags of the washing and mask tools.
    bool soaped_ = false, rinsed_ = false, dried0_ = false, creamCounted_ = false, creamWashCounted_ = false,
         maskDustCleared_ = false, dried1_ = false, slicesWashed_ = false, slicesWashedPraise_ = false,
         dried2_ = false, sprayDone_ = false, steamPraised_ = false, steamCounted_ = false, dried6_ = false;

    // Detail tools: per eye, per item, the pairs and their once-flags.
    std::array<bool, 2> sliceOnEye_{}, patchOnEye_{}, slicePlaced_{}, patchPlaced_{};
    bool bothSlices_ = false, bothPatches_ = false, powderDone_ = false, dotCleanerDone_ = false;
    bool slicesCounted_ = false, slicesPraised_ = false, pimplesDone_ = false, tracesDone_ = false,
         patchesCounted_ = false, patchesPraised_ = false, eyebrowsDone_ = false, noseDone_ = false,
         creamDirtDone_ = false, powderCounted_ = false;
};
