// MakeUpToolBar: the make-up room's paged tool bar along the bottom (twelve pages of
// main tools, palette pages with their applicators, two page arrows) and the side
// panel of thumbnails that slides in from the right edge for lenses, liners, hair,
// crowns, earrings and necklaces, with its two side pages.
// Lifetime: owned by the room (MakeUpView) and never outlives it; every node it makes
// is a child of the room layer or of its character layer, so the scene owns them.
#pragma once
#include <array>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/makeup/MakeUpTables.h"

class MakeUpToolBar {
public:
    enum ArrowTag { kPrevious = 1001, kNext = 1002, kSideUp = 1005, kSideDown = 1006 };
    static constexpr int kCloseCode = 100;
    static constexpr float kSlideSeconds = 0.45f;
    static constexpr float kArrowBlockSeconds = 0.6f;

    struct Hooks {
        std::function<bool()> toolInUse;                   // picks and arrows wait while true
        std::function<void(engine::MenuItem*)> arrowTapped;  // the room's MenuAction
        std::function<void(engine::MenuItem*)> thumbnailTapped;  // the room's SidePanelMenuAction
    };

    MakeUpToolBar(engine::Layer* room, engine::Node* character, Hooks hooks);

    // Builds the arrow menu (into the character layer); done before the face parts.
    void buildArrows();
    // Builds the pages, the tools and the side panel and starts the selection pulses.
    void setPanelTools();

    // The four arrows: tags 1001/1002 turn the tool-bar page, 1005/1006 the side page.
    void MenuAction(engine::MenuItem* item);
    // Opens, switches or closes the side panel for the requested code, tools go home.
    void resetOnSidePanel();
    // Stops a thumbnail page's items and puts them back to the item scale.
    void settleVisibleThumbnails();
    // Starts the endless pulse of the chosen thumbnail of the open side page (if shown).
    void pulseChosenThumbnail();
    // Shows or hides every page of tools, both arrow menus and the side panel.
    void setToolsVisible(bool visible);

    // The requested side code (1, 2, 52..55, or 100 to close) and the last one served.
    void setRequestedCode(int code) { requested_ = code; }
    int requestedCode() const { return requested_; }
    int lastRequestedCode() const { return lastRequested_; }

    // --- what the room, the look and the tests read ---
    int page() const { return page_; }
    int openCategory() const { return openCategory_; }
    int sidePage() const { return sidePage_; }
    int firstVisible() const { return firstVisible_; }
    engine::Sprite* mainTool(int n) const { return main_[size_t(n)].get(); }
    engine::Sprite* extraTool(int n) const { return extra_[size_t(n)].get(); }
    engine::Vec2 mainHome(int n) const { return mainHome_[size_t(n)]; }
    engine::Vec2 extraHome(int n) const { return extraHome_[size_t(n)]; }
    engine::Layer* pageLayer(int p) const { return pages_[size_t(p)].get(); }
    engine::MenuItemImage* arrow(int tag) const;
    engine::Menu* arrowMenu() const { return arrowMenu_.get(); }
    engine::Menu* sideArrowMenu() const { return sideArrowMenu_.get(); }
    engine::Menu* thumbnailMenu() const { return thumbMenu_.get(); }
    engine::MenuItemImage* thumbnail(int category, int n) const { return thumbs_[size_t(category)][size_t(n)].get(); }
    engine::Sprite* sidePanel() const { return panel_.get(); }

    // The category's current choice in the game state (0 none).
    static int currentChoice(int category);
    // The endless selection pulse of a shape or lash type button.
    static void startSelectionPulse(engine::Node* tool);

private:
    void turnPage(bool forward);
    void turnSidePage(bool down);
    void buildSidePanel();
    void layOutThumbnails(int category);
    // Slides a page layer to x in 0.45 s; `park` shrinks it to 0 once it is there.
    void slide(int page, float x, bool park);

    engine::Layer* room_;
    engine::Node* character_;
    Hooks hooks_;

    std::array<engine::RefPtr<engine::Layer>, makeup::kPageLayers + 1> pages_;
    std::array<engine::RefPtr<engine::Sprite>, makeup::kMainTools + 1> main_;
    std::array<engine::RefPtr<engine::Sprite>, makeup::kExtraTools + 1> extra_;
    std::array<engine::Vec2, makeup::kMainTools + 1> mainHome_{};
    std::array<engine::Vec2, makeup::kExtraTools + 1> extraHome_{};
    engine::RefPtr<engine::Menu> arrowMenu_, sideArrowMenu_, thumbMenu_;
    engine::RefPtr<engine::MenuItemImage> previous_, next_, up_, down_;
    engine::RefPtr<engine::Sprite> panel_;
    std::array<std::array<engine::RefPtr<engine::MenuItemImage>, makeup::kItemsPerCategory + 1>,
               makeup::kSideCategories + 1>
        thumbs_;

    int page_ = 1;
    int openCategory_ = 0;
    int sidePage_ = 1, previousSidePage_ = 1, firstVisible_ = 0;
    int requested_ = 0, lastRequested_ = 0;
};
