// MakeUpView: room 4, the make-up room. The girl's face fills the upper screen; the
// paged tool bar runs along the bottom and a side panel of thumbnails slides in from
// the right. Brushes and applicators dragged over the face rub eyebrows, eye shadow,
// blush and lipstick on (MakeUpPaint); buttons and thumbnails put on lenses, liner,
// lashes, hair, crown, earrings and a necklace (MakeUpLook). Fifty invisible dots per
// paint category measure how much has been covered; when all eleven steps are done
// the room celebrates once and invites the player onwards.
// Lifetime: a layer alone in its scene; it owns its tool bar, painting and look
// helpers (their nodes are its children) and sets the game-wide handles setting3 and
// particle3, valid until the scene is replaced.
#pragma once
#include <array>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/makeup/MakeUpLook.h"
#include "game/rooms/makeup/MakeUpPaint.h"
#include "game/rooms/makeup/MakeUpTables.h"
#include "game/rooms/makeup/MakeUpToolBar.h"
#include "game/shell/SalonRoom.h"

class MakeUpView : public SalonRoom<MakeUpView> {
public:
    static constexpr const char* kScreenName = "Tressaly_MakeupView";
    static constexpr const char* kMusic = "Level Screen.mp3";
    static constexpr const char* kOpeningClip = "TIME TO DO MAKE UP.mp3";
    static constexpr const char* kClosingClip = "I LOOK SO PRETTY NOW .mp3";
    static constexpr const char* kPickSound = "Tap button.mp3";
    static constexpr const char* kRubSound = "object use.mp3";
    static constexpr float kReturnSeconds = 0.45f;
    static constexpr float kPickBlockSeconds = 0.6f;
    static constexpr float kEyeFollow = 0.009f;
    static constexpr float kEyeFollowAbove = 200;
    static constexpr int kParts = 11;

    bool init();
    // Starts decoding the pictures the room's opening frame draws into its canvases, for
    // whoever is about to open it (the hub, while its door's burst plays).
    static void requestPictures();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // The four arrows (page and side page).
    void MenuAction(engine::MenuItem* item);
    // The sixty thumbnails.
    void SidePanelMenuAction(engine::MenuItem* item);
    // The settings panel's hooks: captures before leaving; the tool bar, its arrows and
    // the side panel hidden around a share, so the picture is her face alone.
    void SaveImages();
    void HideOnshare();
    void showOnShare();

    // --- timer targets ---
    void KeyPadEnable();
    void setAudio();
    void appreaciation();
    void stopAppreaciation();
    void stopSFX();
    void setTouchEnd();
    void setIsTouch();

    // --- internal steps, public for the tests that drive them ---
    void setPositionOnToolChange();
    void toolCompleted();
    void levelComplete();

    // --- what tests and scripts look at ---
    MakeUpToolBar& bar() { return *bar_; }
    MakeUpPaint& paint() { return *paint_; }
    MakeUpLook& look() { return *look_; }
    engine::Layer* character() const { return character_.get(); }
    engine::Sprite* bottomPanel() const { return bottomPanel_.get(); }
    engine::Sprite* part(int n) const { return parts_[size_t(n)].get(); }
    engine::Sprite* dot(int k) const { return dots_[size_t(k)].get(); }
    // Hints: 0, 1 blush; 2, 3 eyebrow; 4, 5 eye shadow; 6 lips.
    engine::Sprite* hint(int k) const { return hints_[size_t(k)].get(); }
    int heldTool() const { return held_; }
    bool isExtraHeld() const { return extra_; }
    bool isDragging() const { return dragging_; }
    bool isToolInUse() const { return inUse_; }
    makeup::Paint paintCategory() const { return paintCategory_; }
    makeup::Paint dotsCategory() const { return dotsCategory_; }
    int eyeBrowShape() const { return eyeBrowShape_; }
    int eyeBrowColour() const { return eyeBrowColour_; }
    int colour(makeup::Paint c) const;
    bool covered(makeup::Paint c, int k) const { return covered_[idx(c)][size_t(k)]; }
    int coveredCount(makeup::Paint c) const;
    bool categoryDone(makeup::Paint c) const { return done_[idx(c)]; }
    bool halfDone(makeup::Paint c, bool right) const { return (right ? rightDone_ : leftDone_)[idx(c)]; }
    bool step(makeup::Step s) const { return steps_[size_t(s)]; }
    bool isFinished() const { return finished_; }
    bool isPraiseBusy() const { return praiseBusy_; }
    engine::Vec2 eyeHome(int i) const { return eyeHome_[size_t(i)]; }

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    MakeUpView();

    static size_t idx(makeup::Paint c) { return size_t(int(c) - 1); }
    engine::Sprite* heldSprite() const;
    engine::Layer* currentPage() const;
    void pickTool(engine::Vec2 world);
    void actOnHeld();
    void dragHeld(engine::Vec2 roomPoint, engine::Vec2 charPoint, engine::Vec2 charPrevious, engine::Vec2 world);
    void releaseTool();
    void endTouch(const std::vector<engine::Touch*>& touches);
    void resetProgress(makeup::Paint c);
    void setStep(makeup::Step s) { steps_[size_t(s)] = true; }
    void celebrateAt(engine::Sprite* hint);
    void setHints(int first, int count, uint8_t opacity);
    void selectOne(int first, int last, int picked);
    void jumpOnce(engine::Node* node);
    void doEyeRotationMove(engine::Vec2 touch);
    void doEyeRotationEnd();
    void createPartical();
    void buildParts();
    void buildHints();

    std::unique_ptr<MakeUpToolBar> bar_;
    std::unique_ptr<MakeUpPaint> paint_;
    std::unique_ptr<MakeUpLook> look_;
    engine::RefPtr<engine::Sprite> background_, bottomPanel_;
    engine::RefPtr<engine::Layer> character_;
    std::array<engine::RefPtr<engine::Sprite>, kParts + 1> parts_;
    std::array<engine::RefPtr<engine::Sprite>, 7> hints_;
    std::array<engine::RefPtr<engine::Sprite>, makeup::kDots> dots_;

    // Selection.
    int held_ = 0;
    bool extra_ = false, dragging_ = false, inUse_ = false, paintedThisHold_ = false;
    makeup::Paint paintCategory_ = makeup::Paint::EyeBrow;
    makeup::Paint dotsCategory_ = makeup::Paint::EyeBrow;
    int eyeBrowShape_ = 1, eyeBrowColour_ = 0;
    int shadowColour_ = 0, blushColour_ = 0, lipColour_ = 0;

    // Progress.
    std::array<std::array<bool, makeup::kDots>, makeup::kPaintCategories> covered_{};
    std::array<int, makeup::kPaintCategories> lastColourTool_{};
    std::array<bool, makeup::kPaintCategories> leftDone_{}, rightDone_{}, done_{};
    std::array<bool, makeup::kSteps> steps_{};
    bool finished_ = false;

    // Voice.
    unsigned lastVoice_ = 0;
    int voiceIndex_ = 1;
    bool sfxBusy_ = false, praiseBusy_ = false;

    // Eyes follow the finger.
    std::array<engine::Vec2, 2> eyeHome_{};
    engine::Vec2 lastTouch_;
    int touchEndCount_ = 0;
};
