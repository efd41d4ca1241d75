/*
 * Builds the hair-colour room's menus and turns presses on them into scale and opacity changes
 * plus calls to the room's hooks. A handler reads the item's number from its tag, drops presses
 * that should not count, then updates the panel's state and animates. The chosen colour is not
 * kept here but asked back through colourOf, so the room has to record what colourChosen reports.
 * Menus out of view stay in the scene at scale 0, and a wait action on a menu locks it against
 * quick repeat presses. build must run before the handlers, which use its nodes.
 */
#include "game/rooms/haircolour/HairColourPanel.h"

#include <string>

#include "engine/base/Log.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenFit.h"

using engine::Vec2;

namespace {

constexpr float kBarY = 163.61f;
constexpr int kBarZ = 50;
constexpr int kMenuZ = 51;
constexpr int kFirstItemTag = 1001;
constexpr float kSwatchOffsets[5] = {-240, -120, 0, 120, 240};

// Takes 0-based swatch indices: 0 to 4 are page 1 and 5 to 9 page 2, so 4 and 5 are on different
// pages.
bool samePage(int a, int b) { return (a < 5) == (b < 5); }

std::string tabPicture(int tab, bool current) {
    return "HD_Panel_Button_" + std::to_string(tab) + (current ? "_1.png" : "_0.png");
}

}  // namespace

HairColourPanel::HairColourPanel(engine::Node* room, Hooks hooks) : room_(room), hooks_(std::move(hooks)) {}

// Tabs and regions are numbered differently: tab 4 gives region 3, while tab 3 has no region and
// gives 0. Regions index arrays as region - 1, so a caller must rule out 0 first.
int HairColourPanel::regionOfTab(int tab) {
    switch (tab) {
        case kRightTab: return 1;
        case kLeftTab: return 2;
        case kFrontTab: return 3;
        default: return 0;
    }
}

void HairColourPanel::build() {
    const float w = My_ScreenSize.width, px = POSX(), py = POSY();
    const float barY = kBarY * py;
    bar_ = engine::Sprite::create("HD_Penal_0.png");
    bar_->setPosition(w / 2, barY);
    bar_->setScaleX(px);
    bar_->setScaleY(py);
    room_->addChild(bar_, kBarZ);

    std::vector<engine::RefPtr<engine::MenuItem>> items;
    for (int t = 1; t <= 4; ++t) {
        // Both states get the same picture, so a tab looks lit for being current, not for being
        // pressed. The callback holds a bare `this`: the panel must outlive presses on its menus.
        auto item = engine::MenuItemImage::create(tabPicture(t, t == tab_), tabPicture(t, t == tab_),
                                                  [this](engine::MenuItem* i) { PanelMenuAction(i); });
        item->setTag(100 + t);
        item->setScale(px);
        tabs_[size_t(t - 1)] = item;
        items.push_back(item);
    }
    tabMenu_ = engine::Menu::create(items);
    tabMenu_->alignItemsHorizontallyWithPadding(50);
    tabMenu_->setPosition(w / 2, barY - 80 * py);
    room_->addChild(tabMenu_, kMenuZ);

    previous_ = engine::MenuItemImage::create("HD_Penal_1.png", "HD_Penal_1.png",
                                              [this](engine::MenuItem*) { PrevButtonAction(); });
    next_ = engine::MenuItemImage::create("HD_Penal_2.png", "HD_Penal_2.png",
                                          [this](engine::MenuItem*) { NextButtonAction(); });
    previous_->setScale(px);
    next_->setScale(px);
    pageMenu_ = engine::Menu::create({previous_, next_});
    pageMenu_->alignItemsHorizontallyWithPadding(625);
    pageMenu_->setPosition(w / 2, barY + 70 * py);
    room_->addChild(pageMenu_, kMenuZ);
    showPageButtons(1);

    for (int region = 1; region <= kHairRegionCount; ++region) {
        std::vector<engine::RefPtr<engine::MenuItem>> swatches;
        for (int k = 0; k < kHairColourCount; ++k) {
            auto item = engine::MenuItemImage::create("HD_Hair-Color_Button.png", "HD_Hair-Color_Button.png",
                                                      [this, region](engine::MenuItem* i) { colourAction(region, i); });
            item->setColor(hairPaintColour(k + 1));
            // Tag % 100 gives the colour back as 1 to 10: the last swatch, k = 9, has tag 1010,
            // which yields 10.
            item->setTag(kFirstItemTag + k);
            // The menu stands at x 0, so a swatch carries its full x. The two pages share five
            // slots: k = 2 and k = 7 both land at w / 2, and their scales decide which one shows.
            item->setPosition(w / 2 + kSwatchOffsets[k % 5] * px, 0);
            item->setScale(k < 5 ? px : 0);
            swatches_[size_t(region - 1)][size_t(k)] = item;
            swatches.push_back(item);
        }
        // Colour 1 starts enlarged in each region, the same colour the handlers assume when
        // colourOf is not set.
        swatches_[size_t(region - 1)][0]->setScale(px * 1.1f);
        auto menu = engine::Menu::create(swatches);
        menu->setPosition(0, barY + 70 * py);
        // Region 1 belongs to kRightTab, the value tab_ starts with, so its menu is the one left
        // in view.
        if (region != 1) menu->setScale(0);
        colourMenus_[size_t(region - 1)] = menu;
        room_->addChild(menu, kMenuZ);
    }

    std::vector<engine::RefPtr<engine::MenuItem>> glitters;
    for (int g = 1; g <= kGlitterCount; ++g) {
        const std::string file = "HD_Glitter_Panel_" + std::to_string(g) + ".png";
        auto item = engine::MenuItemImage::create(file, file, [this](engine::MenuItem* i) { GlitterPanelMenuAction(i); });
        item->setTag(kFirstItemTag + g - 1);
        item->setScale(px);
        glitterItems_[size_t(g - 1)] = item;
        glitters.push_back(item);
    }
    glitterMenu_ = engine::Menu::create(glitters);
    glitterMenu_->alignItemsHorizontallyWithPadding(35);
    glitterMenu_->setPosition(w / 2, barY + 70 * py);
    glitterMenu_->setScale(0);
    room_->addChild(glitterMenu_, kMenuZ);
}

void HairColourPanel::pop(engine::Node* node, float to) {
    const float m = POSX();
    node->runAction(act::seq({act::scaleTo(0.1f, m * 0.9f), act::scaleTo(0.1f, to)}));
}

// Opacity doubles as the enabled state, since pageAction accepts a button only at 255. On page 2,
// previous can be pressed and next cannot.
void HairColourPanel::showPageButtons(int page) {
    previous_->setOpacity(page == 2 ? 255 : kDim);
    next_->setOpacity(page == 2 ? kDim : 255);
}

void HairColourPanel::PanelMenuAction(engine::MenuItem* item) {
    const int tab = item->tag() % 10;
    if (tab < 1 || tab > 4 || tab == tab_ || tabMenu_->numberOfRunningActions() > 0) return;
    playButtonClick();
    tab_ = tab;
    pop(item, POSX());
    // Locks the tabs for 1 s. This outlasts the 0.2 s pop of a page button, so its delayed dimming
    // cannot run after the player has left a tab and come back to it.
    tabMenu_->runAction(act::wait(1.0f));
    for (int t = 1; t <= 4; ++t) {
        tabs_[size_t(t - 1)]->setNormalFile(tabPicture(t, t == tab_));
        tabs_[size_t(t - 1)]->setSelectedFile(tabPicture(t, t == tab_));
    }
    // Hiding all the menus first means the tab being left need not be known.
    for (auto& menu : colourMenus_) menu->setScale(0);
    glitterMenu_->setScale(0);
    pageMenu_->setScale(1);
    if (tab == kGlitterTab) {
        pageMenu_->setScale(0);
        glitterMenu_->setScale(1);
    } else {
        const int region = regionOfTab(tab);
        colourMenus_[size_t(region - 1)]->setScale(1);
        // Each region keeps its own page while another tab is open, so the buttons must be set
        // again for the one now shown.
        showPageButtons(pages_[size_t(region - 1)]);
    }
    if (hooks_.tabChosen) hooks_.tabChosen(tab);
}

// Ignores the colour already chosen, then resizes the swatches of the tapped page and reports the
// choice last.
void HairColourPanel::colourAction(int region, engine::MenuItem* item) {
    const int c = item->tag() % 100;
    engine::Menu* menu = colourMenus_[size_t(region - 1)].get();
    const int current = hooks_.colourOf ? hooks_.colourOf(region) : 1;
    if (c < 1 || c > kHairColourCount || c == current || menu->numberOfRunningActions() > 0) return;
    playButtonClick();
    menu->runAction(act::wait(0.6f));
    const float px = POSX();
    auto& swatches = swatches_[size_t(region - 1)];
    for (int k = 0; k < kHairColourCount; ++k) {
        if (!samePage(k, c - 1)) continue;
        // The slot's other swatch is five places away: colour 8 is index 7, so the loop handles 5
        // to 9 and sets 0 to 4 to scale 0.
        swatches[size_t(k < 5 ? k + 5 : k - 5)]->setScale(0);
        showPageButtons(k < 5 ? 1 : 2);
        engine::MenuItemImage* s = swatches[size_t(k)].get();
        if (k == c - 1) {
            s->runAction(act::seq({act::scaleTo(0.1f, px * 0.9f), act::scaleTo(0.1f, px * 1.1f)}));
        } else {
            s->stopAllActions();
            s->setScale(px);
        }
    }
    if (hooks_.colourChosen) hooks_.colourChosen(region, c);
}

void HairColourPanel::NextButtonAction() {
    engine::log(engine::LogLevel::Debug, "hair colour", "NEXT");
    pageAction(true);
}

void HairColourPanel::PrevButtonAction() {
    engine::log(engine::LogLevel::Debug, "hair colour", "PREVIOUS");
    pageAction(false);
}

void HairColourPanel::pageAction(bool toNext) {
    engine::MenuItemImage* pressed = toNext ? next_.get() : previous_.get();
    engine::MenuItemImage* other = toNext ? previous_.get() : next_.get();
    if (pressed->opacity() != 255 || pageMenu_->numberOfRunningActions() > 0) return;
    playButtonClick();
    // During the pop both page buttons stand at 255, so this 0.6 s lock is what keeps the other
    // one from being pressed before the turn is over.
    pageMenu_->runAction(act::wait(0.6f));
    const float px = POSX();
    // The pressed button dims as its pop ends, unless a tab change has since put another
    // panel's page in view: the tab change set the buttons for that page.
    const int tab = tab_;
    auto dim = [this, pressed, tab] {
        if (tab_ == tab) pressed->setOpacity(kDim);
    };
    pressed->runAction(act::seq({act::scaleTo(0.1f, px * 0.9f), act::scaleTo(0.1f, px), act::call(dim)}));
    const int region = regionOfTab(tab_);
    // The glitter tab has no pages, and region 0 would index before the start of the arrays.
    if (region != 0) {
        const int page = toNext ? 2 : 1;
        pages_[size_t(region - 1)] = page;
        const int chosen = hooks_.colourOf ? hooks_.colourOf(region) : 1;
        auto& swatches = swatches_[size_t(region - 1)];
        for (int k = 0; k < kHairColourCount; ++k) {
            engine::MenuItemImage* s = swatches[size_t(k)].get();
            // A scale action still running from a colour choice or an earlier turn would compete
            // with the new one.
            s->stopAllActions();
            // True for swatches of the page coming in: k = 7 when turning to page 2, k = 3 when
            // turning to page 1. They wait 0.15 s while the old page shrinks.
            if ((k >= 5) == (page == 2)) {
                const float to = k == chosen - 1 ? px * 1.1f : px;
                s->runAction(act::seq({act::wait(0.15f), act::scaleTo(0.2f, to)}));
            } else {
                s->runAction(act::scaleTo(0.2f, 0));
            }
        }
    }
    other->setOpacity(255);
}

void HairColourPanel::GlitterPanelMenuAction(engine::MenuItem* item) {
    engine::logf(engine::LogLevel::Debug, "hair colour", "Glitter Tag : %d", item->tag());
    if (glitterMenu_->numberOfRunningActions() > 0) return;
    playButtonClick();
    glitterMenu_->runAction(act::wait(0.5f));
    const int g = item->tag() % 100;
    if (g < 1 || g > kGlitterCount) return;
    // glitter_ is 0 when none is on, and g is at least 1 here, so this matches only a second tap
    // on the glitter in use.
    if (g == glitter_) {
        clearGlitter();
        if (hooks_.glitterChosen) hooks_.glitterChosen(0);
        return;
    }
    glitter_ = g;
    if (hooks_.glitterChosen) hooks_.glitterChosen(g);
    const float px = POSX();
    for (auto& b : glitterItems_) {
        b->stopAllActions();
        b->setScale(px);
    }
    glitterItems_[size_t(g - 1)]->runAction(act::seq({act::scaleTo(0.1f, px * 0.9f), act::scaleTo(0.1f, px * 1.1f)}));
}

// Does not call glitterChosen, so a caller that needs the room told must do it itself, as the
// second tap above does with 0.
void HairColourPanel::clearGlitter() {
    glitter_ = 0;
    for (auto& b : glitterItems_) {
        b->stopAllActions();
        b->setScale(POSX());
    }
}

// Uses visibility and leaves the scales alone, so switching back on shows the same tab's menus as
// before. The bar is not affected.
void HairColourPanel::setMenusVisible(bool on) {
    tabMenu_->setVisible(on);
    pageMenu_->setVisible(on);
    glitterMenu_->setVisible(on);
    for (auto& menu : colourMenus_) menu->setVisible(on);
}
