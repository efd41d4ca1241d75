// HairColourPanel: the bottom panel of the hair-colour room — four tabs (right hair,
// left hair, glitter, front hair), a colour menu of ten swatches in two pages of five
// for each hair tab, the two page buttons, and five glitter buttons. It keeps which
// tab, page and glitter are chosen and animates its own buttons; what a choice does
// to the brushes, the hair and the glitter picture the room does through the hooks.
// Lifetime: owned by the room; its nodes are children of the room layer given at
// construction. The hooks are called on the main thread from menu callbacks.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/haircolour/HairColourTables.h"

class HairColourPanel {
public:
    enum Tab { kRightTab = 1, kLeftTab = 2, kGlitterTab = 3, kFrontTab = 4 };
    static constexpr int kGlitterCount = 5;
    static constexpr uint8_t kDim = 150;

    struct Hooks {
        std::function<int(int region)> colourOf;          // the region's chosen colour
        std::function<void(int tab)> tabChosen;           // a new tab became current
        std::function<void(int region, int colour)> colourChosen;
        std::function<void(int glitter)> glitterChosen;   // 1..5, or 0 for none
    };

    HairColourPanel(engine::Node* room, Hooks hooks);

    // The bar, the tab, page, colour and glitter menus, as the room opens.
    void build();

    // --- menu handlers ---
    // A tab (tags 101..104): shows its colour or glitter buttons; the current tab is ignored.
    void PanelMenuAction(engine::MenuItem* item);
    // One handler per region: the right, left and front colour menus.
    void ColorPanelRightMenuAction(engine::MenuItem* item) { colourAction(1, item); }
    void ColorPanelLeftMenuAction(engine::MenuItem* item) { colourAction(2, item); }
    void ColorPanelFrontMenuAction(engine::MenuItem* item) { colourAction(3, item); }
    // The current colour panel to its page 2 / page 1 (a dim button does nothing).
    void NextButtonAction();
    void PrevButtonAction();
    // A glitter (tags 1001..1005); the one already on takes it off.
    void GlitterPanelMenuAction(engine::MenuItem* item);

    // No glitter: the five buttons back to their plain size (reset popup).
    void clearGlitter();
    // Hides or shows every menu of the panel (around a share picture).
    void setMenusVisible(bool on);

    // The region a tab paints (1 right, 2 left, 3 front), 0 for the glitter tab.
    static int regionOfTab(int tab);

    // --- what tests and scripts look at ---
    int currentTab() const { return tab_; }
    int page(int region) const { return pages_[size_t(region - 1)]; }
    int glitter() const { return glitter_; }
    engine::Sprite* bar() const { return bar_.get(); }
    engine::Menu* tabMenu() const { return tabMenu_.get(); }
    engine::Menu* pageMenu() const { return pageMenu_.get(); }
    engine::Menu* colourMenu(int region) const { return colourMenus_[size_t(region - 1)].get(); }
    engine::Menu* glitterMenu() const { return glitterMenu_.get(); }
    engine::MenuItemImage* tabItem(int tab) const { return tabs_[size_t(tab - 1)].get(); }
    // Swatch k (0..9) of a region's colour menu.
    engine::MenuItemImage* swatch(int region, int k) const { return swatches_[size_t(region - 1)][size_t(k)].get(); }
    engine::MenuItemImage* glitterItem(int g) const { return glitterItems_[size_t(g - 1)].get(); }
    engine::MenuItemImage* previousButton() const { return previous_.get(); }
    engine::MenuItemImage* nextButton() const { return next_.get(); }

private:
    void colourAction(int region, engine::MenuItem* item);
    void pageAction(bool toNext);
    // Previous and next show which page of a colour panel is in view.
    void showPageButtons(int page);
    // A press: to 0.9 and back to `to` (both times the layout factor), 0.1 s each.
    static void pop(engine::Node* node, float to);

    engine::Node* room_;
    Hooks hooks_;
    engine::RefPtr<engine::Sprite> bar_;
    engine::RefPtr<engine::Menu> tabMenu_, pageMenu_, glitterMenu_;
    std::array<engine::RefPtr<engine::Menu>, kHairRegionCount> colourMenus_;
    std::array<engine::RefPtr<engine::MenuItemImage>, 4> tabs_;
    std::array<std::array<engine::RefPtr<engine::MenuItemImage>, kHairColourCount>, kHairRegionCount> swatches_;
    std::array<engine::RefPtr<engine::MenuItemImage>, kGlitterCount> glitterItems_;
    engine::RefPtr<engine::MenuItemImage> previous_, next_;
    int tab_ = kRightTab;
    std::array<int, kHairRegionCount> pages_{1, 1, 1};
    int glitter_ = 0;
};
