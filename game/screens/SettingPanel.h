// SettingPanel: the fold-out button bar every room puts in its top-left corner. The
// toggle folds out home, music, voice and share; previous and next open the
// neighbouring rooms. Share saves a full-size picture of the room ("Image_Save.png",
// no alpha) and hands it to the host.
// Lifetime: a layer the room adds to itself (its parent is the room layer, which the
// panel acts on); its items live in one menu. Room changes lock the panel for the
// rest of the room's life.
#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

class SettingPanel : public engine::Layer {
public:
    enum Tag { kToggle = 1000, kHome = 1001, kMusic = 1002, kVoice = 1003, kShare = 1004, kPrevious = 1005, kNext = 1006 };
    static constexpr const char* kShareFile = "Image_Save.png";
    static constexpr float kShareSeconds = 2.0f;
    // The share sheet opens this long after the tap: the picture is encoded and written
    // off the frame meanwhile, and a fixed wait keeps a stepped run the same run.
    static constexpr float kShareSheetDelay = 0.25f;

    static engine::RefPtr<SettingPanel> create();
    bool init();

    // Builds the items: which of previous/next exist, and layout variant 0, 1 or 4.
    void setSettingPanel(bool hasPrevious, bool hasNext, int variant);
    // Hides / shows the whole bar (rooms hide it while a tool is dragged).
    void HideSettingPanel();
    void ShowSettingPanel();
    // Enables / disables the four fold-out items.
    void EnabledPanel();
    void DisabledPanel();
    // Makes the next button pulse, inviting the player onwards.
    void OpenSettingPanel();
    // Makes the next button (when there is one) grow to `grown` and back to `rest` again
    // and again, `half` seconds each way: a finished room's call onwards.
    void pulseNext(float half, engine::Vec2 grown, engine::Vec2 rest);
    // The item handler (ignored while a share is in progress).
    void ActionOnSettingPanel(engine::MenuItem* item);
    // Open the room numbered by whichLevel with the round fade.
    void OpenViewNext();
    void OpenViewPrev();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;

    // What tests and scripts look at.
    engine::MenuItemImage* item(int tag) const;
    engine::Menu* menu() const { return menu_.get(); }
    bool isOpen() const { return open_; }
    bool isSharing() const { return sharing_; }
    int variant() const { return variant_; }

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    SettingPanel() = default;

    engine::RefPtr<engine::MenuItemImage> makeItem(const std::string& file, int tag);
    // Starts the next button's pulse as last asked for (pulseNext).
    void runNextPulse();
    void foldOut();
    void foldIn();
    void pressPulse(engine::Node* node);
    void share();
    // Moves to the neighbouring room; false when there is none to go to.
    void changeRoom(int step);
    // The room layer this panel belongs to.
    engine::Node* room() const { return parent(); }

    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::MenuItemImage> items_[7];
    engine::Vec2 togglePoint_;
    int variant_ = 0;
    bool hasPrevious_ = false, hasNext_ = false;
    bool open_ = false;
    bool sharing_ = false;
    bool previousPressed_ = false, nextPressed_ = false;
    // The finished room's pulse, kept so the toggle's scale reset can start it again.
    struct Pulse {
        bool on = false;
        float half = 0;
        engine::Vec2 grown, rest;
    } nextPulse_;
    engine::Vec2 lastTouch_;
};
