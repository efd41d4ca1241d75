/*
 * Lays out the panel's sprites and turns a tap into a page turn or a newly picked item. Running
 * actions double as state: a picked item wobbles without end, which takesTap reads as not tappable
 * and Check_Shadow as no backdrop. So a tap or page turn keeps one order: the room's reset hook
 * sends the old item home through resetItems, the new one is activated and set moving, and
 * Check_Shadow runs last. build must come first, because the tap and page methods use the sprites
 * it creates.
 */
#include "game/rooms/hairsalon/HairToolPanel.h"

#include <string>

#include "engine/action/Move.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/ScreenFit.h"

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kTapSound = "Tap button.mp3";
constexpr const char* kBottleFile = "hairsalon_colourbottle.png";
constexpr const char* kCapFile = "hairsalon_colourbottlecap.png";
constexpr float kBottleScale = 0.75f;
constexpr float kBottleBackdropScale = 0.7f;
const Vec2 kLifted{0.5f, 0.3f};
const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kShowerAnchor{0.7f, 0.85f};


// The null test covers the colour spray's empty place in icons_. A sprite with a running action
// refuses the tap, so the wobbling item can't be picked again and a pulsing arrow can't turn two
// pages.
bool takesTap(const Sprite* s, Vec2 p) {
    return s && s->isVisible() && s->numberOfRunningActions() == 0 && s->boundingBox().containsPoint(p);
}

}  // namespace

HairToolPanel::HairToolPanel(engine::Node* room, Hooks hooks) : room_(room), hooks_(std::move(hooks)) {}

Vec2 HairToolPanel::iconHome(int k) const { return design(hairToolTable()[size_t(k)].home); }

Vec2 HairToolPanel::backdropHome(int k) const {
    // The backdrop sits behind the middle of the icon's picture, wherever its anchor is.
    const Sprite* icon = icons_[size_t(k)].get();
    const Vec2 home = iconHome(k);
    if (!icon) return home;
    const engine::Size size = icon->contentSize();
    const Vec2 a = k == int(HairTool::Shower) ? kShowerAnchor : kCentre;
    // With the shower's anchor the shift is (-0.2, -0.35) of the picture: at 100 by 200 and scale
    // 1, the backdrop goes 20 left of and 70 below the icon's home. A centred icon gives no shift.
    return {home.x + (0.5f - a.x) * size.width * icon->scaleX(), home.y + (0.5f - a.y) * size.height * icon->scaleY()};
}

void HairToolPanel::build() {
    const float m = POSM();
    right_ = Sprite::create("hairsalon_Right_Arrow.png");
    right_->setPosition(design({736, 100}));
    left_ = Sprite::create("hairsalon_Left_Arrow.png");
    left_->setPosition(design({30, 100}));
    left_->setVisible(false);
    for (Sprite* a : {right_.get(), left_.get()}) {
        a->setScale(m);
        room_->addChild(a, kArrowZ);
    }
    for (int k = 1; k <= kHairToolCount; ++k) {
        if (!hasPanelIcon(k)) continue;
        auto b = Sprite::create(hairToolTable()[size_t(k)].backdrop);
        b->setScale(m);
        b->setVisible(false);
        room_->addChild(b, kBackdropZ);
        iconBackdrops_[size_t(k)] = b;
    }
    for (int k = 1; k <= kHairToolCount; ++k) {
        if (!hasPanelIcon(k)) continue;
        auto icon = Sprite::create(hairToolTable()[size_t(k)].icon);
        icon->setScale(m);
        if (k == int(HairTool::Shower)) icon->setAnchorPoint(kShowerAnchor);
        icon->setVisible(hairToolTable()[size_t(k)].page == 1);
        room_->addChild(icon, kIconZ);
        icons_[size_t(k)] = icon;
    }
    for (int k = 1; k <= kBottleCount; ++k) {
        auto backdrop = Sprite::create(hairToolRow(HairTool::Colour).backdrop);
        backdrop->setScale(kBottleBackdropScale * m);
        auto bottle = Sprite::create(kBottleFile);
        auto cap = Sprite::create(kCapFile);
        for (Sprite* s : {bottle.get(), cap.get()}) s->setScale(kBottleScale * m);
        for (Sprite* s : {backdrop.get(), bottle.get(), cap.get()}) s->setVisible(false);
        room_->addChild(backdrop, kBackdropZ);
        room_->addChild(bottle, kIconZ);
        room_->addChild(cap, kIconZ);
        bottleBackdrops_[size_t(k)] = backdrop;
        bottles_[size_t(k)] = bottle;
        caps_[size_t(k)] = cap;
    }
    for (int k = 1; k <= kBottleCount; ++k) bottles_[size_t(k)]->setColor(bottleColour(k));
    // Placing comes last because backdropHome needs each icon's size and scale.
    resetItems();
}

// Visibility is left alone, so the current page stays on show. The null tests let this run even
// before build.
void HairToolPanel::resetItems() {
    for (int k = 1; k <= kHairToolCount; ++k) {
        Sprite* icon = icons_[size_t(k)].get();
        if (!icon) continue;
        // Actions stop before the pose is restored; a move still running would carry the icon off
        // its home again.
        icon->stopAllActions();
        icon->setRotation(0);
        icon->setPosition(iconHome(k));
        // The shower hangs from its head, so it keeps that anchor.
        if (k != int(HairTool::Shower)) icon->setAnchorPoint(kCentre);
        iconBackdrops_[size_t(k)]->setPosition(backdropHome(k));
    }
    for (int k = 1; k <= kBottleCount; ++k) {
        const Vec2 home = design(bottleHome(k));
        for (Sprite* s : {bottles_[size_t(k)].get(), caps_[size_t(k)].get()}) {
            if (!s) continue;
            s->stopAllActions();
            s->setPosition(home);
            s->setAnchorPoint(kCentre);
            s->setRotation(0);
        }
        if (bottleBackdrops_[size_t(k)]) bottleBackdrops_[size_t(k)]->setPosition(home);
    }
}

// The turns are absolute, one second each to -10 and then 10 degrees. The action does not end by
// itself, so the item counts as picked until stopAllActions.
void HairToolPanel::wobble(Sprite* item) {
    item->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(1.0f, -10.0f), engine::RotateTo::create(1.0f, 10.0f)})));
}

// Lowering the anchor from (0.5, 0.5) to (0.5, 0.3) draws the picture 0.2 of its height higher
// while its position stays: 20 units for one 100 high. The move adds one design unit.
void HairToolPanel::arrive(Sprite* item) {
    wobble(item);
    const Vec2 at = item->position();
    item->runAction(engine::MoveTo::create(0.3f, {at.x, at.y + 1 * POSY()}));
    item->setAnchorPoint(kLifted);
}

void HairToolPanel::selectShampooAtStart() {
    if (hooks_.activate) hooks_.activate(HairTool::Shampoo, bottleColour(1));
    arrive(icons_[1].get());
    iconBackdrops_[1]->setVisible(false);
}

void HairToolPanel::Check_Shadow() {
    for (int k = 1; k <= kHairToolCount; ++k)
        if (hasPanelIcon(k))
            iconBackdrops_[size_t(k)]->setVisible(icons_[size_t(k)]->isVisible() &&
                                                  icons_[size_t(k)]->numberOfRunningActions() == 0);
    for (int k = 1; k <= kBottleCount; ++k)
        bottleBackdrops_[size_t(k)]->setVisible(bottles_[size_t(k)]->isVisible() &&
                                                bottles_[size_t(k)]->numberOfRunningActions() == 0);
}

Sprite* HairToolPanel::arrowAt(Vec2 p) const {
    // These page limits keep the number handed to changePage within 1 to kPages.
    if (page_ < kPages && takesTap(right_.get(), p)) return right_.get();
    if (page_ > 1 && takesTap(left_.get(), p)) return left_.get();
    return nullptr;
}

// Items of other pages are hidden and fail takesTap, so the scan over all numbers finds only what
// the current page shows. Where items overlap, icons win over bottles and lower numbers over
// higher.
bool HairToolPanel::pickItemAt(Vec2 p) {
    for (int k = 1; k <= kHairToolCount; ++k)
        if (takesTap(icons_[size_t(k)].get(), p)) {
            tapIcon(k);
            return true;
        }
    for (int k = 1; k <= kBottleCount; ++k)
        if (takesTap(bottles_[size_t(k)].get(), p)) {
            tapBottle(k);
            return true;
        }
    return false;
}

bool HairToolPanel::handleTap(Vec2 p) {
    if (Sprite* arrow = arrowAt(p)) {
        changePage(arrow == right_.get() ? page_ + 1 : page_ - 1, arrow);
        return true;
    }
    return pickItemAt(p);
}

bool HairToolPanel::pickAtTouchStart(Vec2 p) {
    // Where an arrow would take the tap, the touch waits to end like any tap.
    return !arrowAt(p) && pickItemAt(p);
}

void HairToolPanel::tapIcon(int k) {
    selected_ = k;
    // The reset has to precede the wobble and the move: it stops actions and sends items home, so
    // later on it would undo this very pick. It also makes the position read below the icon's
    // home.
    if (hooks_.resetAllFlag) hooks_.resetAllFlag();
    if (hooks_.activate) hooks_.activate(static_cast<HairTool>(k), bottleColour(1));
    playEffectOnce(kTapSound);
    Sprite* icon = icons_[size_t(k)].get();
    wobble(icon);
    const Vec2 at = icon->position();
    icon->runAction(engine::MoveTo::create(0.3f, {at.x, at.y + 1 * POSY()}));
    icon->setRotation(0);
    iconBackdrops_[size_t(k)]->setVisible(false);
    if (hairToolTable()[size_t(k)].lift == IconLift::Anchor) {
        icon->setAnchorPoint(kLifted);
    } else {
        // Started after the small move, so this one wins: the icon ends 35 units up.
        icon->runAction(engine::MoveTo::create(0.3f, {at.x, at.y + 35 * POSY()}));
    }
    Check_Shadow();
}

void HairToolPanel::tapBottle(int k) {
    if (hooks_.resetAllFlag) hooks_.resetAllFlag();
    playEffectOnce(kTapSound);
    Sprite* bottle = bottles_[size_t(k)].get();
    Sprite* cap = caps_[size_t(k)].get();
    wobble(bottle);
    wobble(cap);
    if (hooks_.activate) hooks_.activate(HairTool::Colour, bottleColour(k));
    // Bottle and cap are separate sprites with one home; both get the same wobble and anchor so
    // that they move as one.
    for (Sprite* s : {bottle, cap}) {
        s->setRotation(0);
        s->setAnchorPoint(kLifted);
    }
    bottleBackdrops_[size_t(k)]->setVisible(false);
    Check_Shadow();
}

// An empty icon list marks a bottle page: page 5 has bottles 1 to 6, the other 7 to 12. Backdrops
// are not touched here; Check_Shadow brings them in line afterwards.
void HairToolPanel::showPage(int n, bool visible) {
    const std::vector<HairTool> icons = panelIconsOn(n);
    if (!icons.empty()) {
        for (HairTool t : icons) icons_[size_t(t)]->setVisible(visible);
        return;
    }
    const int first = n == 5 ? 1 : 7;
    for (int k = first; k < first + 6; ++k) {
        bottles_[size_t(k)]->setVisible(visible);
        caps_[size_t(k)]->setVisible(visible);
    }
}

void HairToolPanel::changePage(int n, Sprite* tappedArrow) {
    if (n < 1 || n > kPages) return;
    if (hooks_.resetAllFlag) hooks_.resetAllFlag();
    playButtonClick();
    if (hooks_.removeBubblesAndDrops) hooks_.removeBubblesAndDrops();
    const float m = POSM();
    // The pulse lasts 0.3 s in all, during which takesTap refuses this arrow, and ends at the
    // scale build gave it.
    tappedArrow->runAction(engine::Sequence::create({engine::ScaleTo::create(0.15f, 0.9f * m), engine::ScaleTo::create(0.15f, m)}));
    (tappedArrow == right_.get() ? left_ : right_)->setVisible(true);

    showPage(page_, false);
    page_ = n;
    showPage(page_, true);
    // A page of icons arrives with its leftmost tool picked; a bottle page with the spray.
    const std::vector<HairTool> icons = panelIconsOn(n);
    if (!icons.empty()) {
        if (hooks_.activate) hooks_.activate(icons[0], bottleColour(1));
        arrive(icons_[size_t(icons[0])].get());
    } else {
        const int first = n == 5 ? 1 : 7;
        // The spray starts with the colour of the page's first bottle: 1 on page 5, 7 on page 6.
        if (hooks_.activate) hooks_.activate(HairTool::Colour, bottleColour(first));
        arrive(bottles_[size_t(first)].get());
        arrive(caps_[size_t(first)].get());
    }
    // The opposite arrow was shown above, so only an end page needs one hidden: going from 5 to 6
    // shows the left arrow and hides the right.
    if (n == kPages) right_->setVisible(false);
    if (n == 1) left_->setVisible(false);
    Check_Shadow();
}
