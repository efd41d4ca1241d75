// HairToolPanel: the hair salon's tool panel along the bottom edge — twelve tool icons
// and twelve colour bottles on six pages (three tools or six bottles a page), paged by
// a left and a right arrow. A tapped icon or bottle (or one a touch begins on, so the
// touch can carry it onto the hair), or the first item of a page reached with an
// arrow, becomes the room's active tool; the picked item wobbles and
// is lifted, every other visible item shows its backdrop (Check_Shadow).
// Lifetime: owned by the room (HairSalon); its sprites are children of the room layer
// given at construction, which outlives the panel's use of them. The hooks call back
// into the room and must stay valid while the panel is used.
#pragma once
#include <array>
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/hairsalon/HairTool.h"

class HairToolPanel {
public:
    static constexpr int kIconZ = 6010;
    static constexpr int kBackdropZ = 6009;
    static constexpr int kArrowZ = 6012;
    static constexpr int kPages = 6;

    // What the panel needs of its room.
    struct Hooks {
        // The room's ResetAllFlag: drops the current tool (it calls resetItems()).
        std::function<void()> resetAllFlag;
        // `tool` becomes the active tool; `colour` is the current colour for the spray.
        std::function<void(HairTool tool, engine::Color3B colour)> activate;
        // Removes every bubble and drop still on the hair (a page change does this).
        std::function<void()> removeBubblesAndDrops;
    };

    HairToolPanel(engine::Node* room, Hooks hooks);

    // Creation: the arrows, the twelve tool backdrops (hidden), the twelve icons (only
    // page 1's visible), each bottle's backdrop, bottle and cap (hidden), the bottle
    // tints; every item at its home position.
    void build();
    // The panel's part of ResetAllFlag: every icon, bottle and cap stops its actions and
    // goes back home; every icon but the shower's, every bottle and cap back to anchor
    // (0.5, 0.5) and rotation 0.
    void resetItems();
    // The shampoo becomes active with the arrival animation and its backdrop hides (the
    // room's creation does this once, after its ResetAllFlag).
    void selectShampooAtStart();
    // Backdrop k shows exactly when its icon (bottle) shows and is not wobbling.
    void Check_Shadow();
    // A touch that ended without applying a tool: arrows, icons, bottles in that order.
    // True when the panel took it.
    bool handleTap(engine::Vec2 point);
    // A touch began: an icon or bottle under it is picked at once, exactly as a tap on it
    // would pick it, so the same touch can carry that tool onto the hair. An arrow under
    // it is left for the tap. True when a tool was picked.
    bool pickAtTouchStart(engine::Vec2 point);

    int page() const { return page_; }
    int selectedTool() const { return selected_; }

    // What tests look at; k is 1..12.
    engine::Sprite* icon(int k) const { return icons_[k].get(); }
    engine::Sprite* iconBackdrop(int k) const { return iconBackdrops_[k].get(); }
    engine::Sprite* bottle(int k) const { return bottles_[k].get(); }
    engine::Sprite* cap(int k) const { return caps_[k].get(); }
    engine::Sprite* bottleBackdrop(int k) const { return bottleBackdrops_[k].get(); }
    engine::Sprite* rightArrow() const { return right_.get(); }
    engine::Sprite* leftArrow() const { return left_.get(); }

private:
    // The arrow a tap at p would turn the page with, or null.
    engine::Sprite* arrowAt(engine::Vec2 p) const;
    // Picks the icon or bottle under p as a tap does; false when none takes it.
    bool pickItemAt(engine::Vec2 p);
    void changePage(int n, engine::Sprite* tappedArrow);
    void showPage(int n, bool visible);
    void arrive(engine::Sprite* item);
    void wobble(engine::Sprite* item);
    void tapIcon(int k);
    void tapBottle(int k);
    engine::Vec2 iconHome(int k) const;
    engine::Vec2 backdropHome(int k) const;

    engine::Node* room_;
    Hooks hooks_;
    int page_ = 1;
    int selected_ = 1;
    engine::RefPtr<engine::Sprite> right_, left_;
    // Index 0 unused, so index k is item k.
    std::array<engine::RefPtr<engine::Sprite>, kHairToolCount + 1> icons_, iconBackdrops_;  // null for the spray
    std::array<engine::RefPtr<engine::Sprite>, kBottleCount + 1> bottles_, caps_, bottleBackdrops_;
};
