// DressupWardrobe: the dress-up room's chooser. Five category buttons down the left
// edge (hair, earrings, dress, shoes, hand object), one thumbnail panel on the right
// for the selected category with two pages of five, and an up and a down button to
// turn the pages. A thumbnail tap puts that item on the girl (a small copy flies from
// the finger to its place, then the item shows with a sparkle); tapping the worn item
// takes it off. Every choice goes straight into the game state.
// Lifetime: owned by the room; its controls are children of the room layer and the
// worn and fly sprites children of the character layer. Its one-shot timer
// (ChangeAllObject) is the room layer's, so it ends with the room. It sees the room
// only through its hooks, which the room sets and outlive the wardrobe.
#pragma once
#include <array>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/dressup/DressupTables.h"

class ParticleSetup;

class DressupWardrobe {
public:
    static constexpr engine::Vec2 kPanelShown{691, 512};
    static constexpr engine::Vec2 kPanelParked{1050, 512};
    static constexpr engine::Vec2 kUpShown{708, 880}, kUpParked{1050, 880};
    static constexpr engine::Vec2 kDownShown{708, 143}, kDownParked{1050, 143};
    static constexpr engine::Vec2 kParked{10000, 10000};
    static constexpr float kCategoryLock = 0.72f;
    static constexpr float kPageLock = 0.5f;
    static constexpr float kItemLock = 0.5f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr const char* kTapSound = "Tap button.mp3";
    static constexpr const char* kSparkleSound = "dress up sparkle.mp3";
    static constexpr const char* kBareHair = "dressup_Hair.png";
    static constexpr const char* kBareDress = "dressup_Dress.png";

    // What the wardrobe keeps for each category.
    struct Shelf {
        engine::RefPtr<engine::Sprite> button, panel, worn, fly;
        std::array<engine::RefPtr<engine::Sprite>, dressup::kItemCount> thumbs;
        int chosen = 0;      // the item of the last tap
        int wearing = 0;     // the item worn, or last worn when taken off
        bool putOn = true;   // the next tap of `wearing` puts it on (else takes it off)
        bool used = false;   // an item of this category was put on once
    };

    // What the wardrobe asks of its room.
    struct Hooks {
        // The done button was pressed: the wardrobe takes no more taps.
        std::function<bool()> isFinished;
        // Touch off now and on again `seconds` later.
        std::function<void(float seconds)> lockTouch;
        // Praise is held back until `seconds` from now; busy until then.
        std::function<void(float seconds)> holdPraise;
        std::function<void()> setPraiseBusy;
        std::function<bool()> isPraiseBusy;
        // Plays one of the praise clips (RandomApprecition).
        std::function<void()> praise;
        // A category put on its first item.
        std::function<void()> countCategoryUse;
        // The last touch point in room space.
        std::function<engine::Vec2()> touchPoint;
        // The room's celebration layer, or null.
        std::function<ParticleSetup*()> particles;
    };

    // `room` is the room layer (the controls' parent and the timers' owner).
    DressupWardrobe(engine::Node* room, engine::Node* characterLayer, Hooks hooks);

    // The worn and fly sprites of every category, wearing what the game state holds.
    void buildWornItems();
    // The buttons, panels and page buttons, their entry animation and the thumbnails.
    void buildControls();
    // Buttons 2..5 slide in one after another; the hair panel and page buttons appear.
    void PanelEntryEffect();
    // The fifty thumbnails, each on its category's panel.
    void createThumb();
    // Starts decoding what the category's items look like worn, as its shelf opens, so a
    // pick does not decode a picture in the frame it flies.
    void decodeWornAhead(int category);

    // The category and page buttons; true when the touch was theirs.
    bool touchButtons(engine::Vec2 roomPoint);
    // The thumbnails (the touch in world space, converted into each panel's space).
    void touchThumbnails(engine::Vec2 worldPoint);

    // Shows the selected category: its button lit and bouncing, its panel at page 0.
    void LeftPanelTap();
    // Turns the selected panel to the first / second page.
    void UpBtnWork();
    void DownBtnWork();
    // Apply the chosen item of each category.
    void HairAction() { applyItem(dressup::kHair); }
    void EyeringAction() { applyItem(dressup::kEarrings); }
    void DressAction() { applyItem(dressup::kDress); }
    void ShoesAction() { applyItem(dressup::kShoes); }
    void HandObjectAction() { applyItem(dressup::kHandObject); }
    // Shows the item that has just flown to its place, with a sparkle.
    void ChangeAllObject();

    // Hides or shows every button, panel and page button (finished state, share).
    void setControlsVisible(bool visible);

    int selectedCategory() const { return selected_; }
    int page() const { return page_; }
    const Shelf& shelf(int category) const { return shelves_[size_t(category - 1)]; }
    engine::Sprite* upButton() const { return up_.get(); }
    engine::Sprite* downButton() const { return down_.get(); }

private:
    Shelf& at(int category) { return shelves_[size_t(category - 1)]; }
    void applyItem(int category);
    void takeOff(int category);
    void bounce(engine::Node* node, float sx, float sy, float restX, float restY);
    // Shows the thumbnails of one page of a category (X scale 1, dress at 0.9 high).
    void showPage(int category, int page, float seconds);
    // Every thumbnail of every category folded to X scale 0.
    void foldAllThumbnails();

    engine::Node* room_;
    engine::Node* character_;
    Hooks hooks_;
    std::array<Shelf, dressup::kCategoryCount> shelves_;
    engine::RefPtr<engine::Sprite> up_, down_;
    int selected_ = dressup::kHair;
    int page_ = 0;
    int flying_ = 0;  // the category whose item ChangeAllObject shows
};
