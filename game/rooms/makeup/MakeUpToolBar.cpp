/*
 * Lays out the make-up tools on sliding pages, runs the arrows that turn them, and opens a side
 * panel of thumbnails for the category asked for. Building comes first: page turning and panel
 * handling use the sprites and menus made by setPanelTools and buildArrows without null checks.
 * Taps leave through the hooks, and MenuAction turns an arrow item into a page or side-page turn.
 * The panel's state lives in requested_, lastRequested_, openCategory_ and firstVisible_, which
 * resetOnSidePanel and the side-page turn keep in step. An arrow's opacity doubles as its enabled
 * state: 255 acts, 150 is ignored.
 */
#include "game/rooms/makeup/MakeUpToolBar.h"

#include "engine/action/DelayTime.h"
#include "engine/action/Ease.h"
#include "engine/base/Log.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenFit.h"

using engine::Vec2;
using namespace makeup;

namespace {

// Main tools whose endless pulse marks the chosen eyebrow shape or lash type.
bool keepsSelectionPulse(int n) { return (n >= 3 && n <= 5) || (n >= 10 && n <= 12) || (n >= 16 && n <= 18); }

// The high value must be the item's resting scale, because the pulse ends there: 1.0 for the page
// arrows, 1.2 for the side arrows.
void pressPulse(engine::Node* item, float low, float high) {
    item->runAction(act::seq({act::scaleTo(0.1f, low), act::scaleTo(0.1f, high)}));
}

}  // namespace

MakeUpToolBar::MakeUpToolBar(engine::Layer* room, engine::Node* character, Hooks hooks)
    : room_(room), character_(character), hooks_(std::move(hooks)) {}

// The action never ends by itself, so whoever moves the selection to another tool has to stop it
// on the old one.
void MakeUpToolBar::startSelectionPulse(engine::Node* tool) {
    if (tool) tool->runAction(act::forever({act::scaleTo(0.3f, 0.9f), act::scaleTo(0.3f, 1.0f)}));
}

// Reads the shared game state on each call, so the panel follows a choice made since it was last
// opened. A result of 0 falls outside both side pages, and no thumbnail pulses.
int MakeUpToolBar::currentChoice(int category) {
    switch (category) {
        case 1: return eyeBallNo;
        case 2: return eyeLinerNo;
        case 3: return hairNo;
        case 4: return crownNo;
        case 5: return earingNo;
        case 6: return NecklashNo;
        default: return 0;
    }
}

engine::MenuItemImage* MakeUpToolBar::arrow(int tag) const {
    switch (tag) {
        case kPrevious: return previous_.get();
        case kNext: return next_.get();
        case kSideUp: return up_.get();
        case kSideDown: return down_.get();
        default: return nullptr;
    }
}

// The callbacks capture this object, so it has to outlive any tap on these items.
void MakeUpToolBar::buildArrows() {
    auto tapped = [this](engine::MenuItem* item) {
        if (hooks_.arrowTapped) hooks_.arrowTapped(item);
    };
    previous_ = engine::MenuItemImage::create("Makeup_Panel_prv.png", "", tapped);
    previous_->setTag(kPrevious);
    // Dimmed because there is no page before the first; turnPage tests this value, so changing it
    // changes behaviour as well as looks.
    previous_->setOpacity(150);
    next_ = engine::MenuItemImage::create("Makeup_Panel_next.png", "", tapped);
    next_->setTag(kNext);
    arrowMenu_ = engine::Menu::create({previous_, next_});
    arrowMenu_->alignItemsHorizontallyWithPadding(590);
    arrowMenu_->setPosition(design({384, 198}));
    character_->addChild(arrowMenu_, 60);
}

// The null checks let this run before the pages, arrows or panel have been built.
void MakeUpToolBar::setToolsVisible(bool visible) {
    for (int p = 1; p <= kPageLayers; ++p)
        if (pages_[size_t(p)]) pages_[size_t(p)]->setVisible(visible);
    for (engine::Node* n : {static_cast<engine::Node*>(arrowMenu_.get()), static_cast<engine::Node*>(panel_.get())})
        if (n) n->setVisible(visible);
}

// Arrays here are indexed from 1 to match the tool numbers. The pages must exist before the tools,
// which are added to them as children.
void MakeUpToolBar::setPanelTools() {
    for (int p = 1; p <= kPageLayers; ++p) {
        pages_[size_t(p)] = engine::Layer::create();
        // Page 1 starts in view and the others wait one page width to the right, where a forward
        // turn slides them in from.
        pages_[size_t(p)]->setPosition(p == 1 ? 0.0f : 768 * POSX(), 0);
        room_->addChild(pages_[size_t(p)], 51);
    }
    for (int n = 1; n <= kMainTools; ++n) {
        main_[size_t(n)] = engine::Sprite::create(mainToolImage(n));
        mainHome_[size_t(n)] = design(mainToolHome(n));
        main_[size_t(n)]->setPosition(mainHome_[size_t(n)]);
        pages_[size_t(mainToolPage(n))]->addChild(main_[size_t(n)], 1);
    }
    // Applicators come after their palettes so they are drawn on top at equal depth.
    for (int n = 1; n <= kExtraTools; ++n) {
        extra_[size_t(n)] = engine::Sprite::create(extraToolImage(n));
        extraHome_[size_t(n)] = design(extraToolHome(n));
        extra_[size_t(n)]->setPosition(extraHome_[size_t(n)]);
        pages_[size_t(extraToolPage(n))]->addChild(extra_[size_t(n)], 1);
    }
    buildSidePanel();
    // These are the first members of the three groups that keepsSelectionPulse protects, so each
    // group starts with one tool marked.
    for (int n : {3, 10, 16}) startSelectionPulse(main_[size_t(n)].get());
}

void MakeUpToolBar::buildSidePanel() {
    panel_ = engine::Sprite::create("MakeUP_Side-Penal.png");
    // Anchored at the middle of its right edge, the panel unfolds leftwards from that edge as its
    // x scale grows from 0 to 1.
    panel_->setAnchorPoint({1, 0.5f});
    panel_->setPosition(design({768, 592}));
    panel_->setScaleX(0);
    panel_->setScaleY(1);
    room_->addChild(panel_, 50);
    const engine::Size size = panel_->contentSize();
    const Vec2 centre(size.width / 2 + 15, size.height / 2);

    auto tapped = [this](engine::MenuItem* item) {
        if (hooks_.arrowTapped) hooks_.arrowTapped(item);
    };
    up_ = engine::MenuItemImage::create("MakeUP_Side-Penal_Up-Button.png", "", tapped);
    up_->setTag(kSideUp);
    up_->setOpacity(150);
    up_->setScale(1.2f);
    down_ = engine::MenuItemImage::create("MakeUP_Side-Penal_Bottom-Button.png", "", tapped);
    down_->setTag(kSideDown);
    down_->setScale(1.2f);
    sideArrowMenu_ = engine::Menu::create({up_, down_});
    sideArrowMenu_->alignItemsVerticallyWithPadding(500);
    sideArrowMenu_->setPosition(centre);
    panel_->addChild(sideArrowMenu_, 20);

    auto chosen = [this](engine::MenuItem* item) {
        if (hooks_.thumbnailTapped) hooks_.thumbnailTapped(item);
    };
    thumbMenu_ = engine::Menu::create();
    for (int c = 1; c <= kSideCategories; ++c) {
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            auto item = engine::MenuItemImage::create(thumbnailImage(c, n), "", chosen);
            // The tag packs category and item into one number: item 7 of category 3 gets 307, and
            // item 10 still fits below the next hundred.
            item->setTag(100 * c + n);
            item->setScale(0);
            thumbMenu_->addChild(item);
            thumbs_[size_t(c)][size_t(n)] = item;
        }
        layOutThumbnails(c);
    }
    thumbMenu_->setPosition(centre);
    panel_->addChild(thumbMenu_, 190);
    sidePage_ = previousSidePage_ = 1;
    firstVisible_ = 0;
}

// Both side pages occupy the same five places; scale 0 hides the items not being shown. Offsets
// add up each item's own height plus the spacing: with heights of 100 and a spacing of 20, the
// items sit at 240, 120, 0, -120 and -240.
void MakeUpToolBar::layOutThumbnails(int category) {
    const float s = thumbnailSpacing(category);
    auto h = [&](int n) { return thumbs_[size_t(category)][size_t(n)]->contentSize().height; };
    auto place = [&](int n, float y) { thumbs_[size_t(category)][size_t(n)]->setPosition(0, y); };
    // Five items a side page, the middle one on the panel's centre line.
    for (int first : {1, 6}) {
        const int mid = first + 2;
        const float y2 = h(mid - 1) + s;
        const float y1 = y2 + h(mid - 2) + s;
        const float y4 = -h(mid + 1) - s;
        const float y5 = y4 - h(mid + 2) - s;
        place(mid, 0);
        place(mid - 1, y2);
        place(mid - 2, y1);
        place(mid + 1, y4);
        place(mid + 2, y5);
    }
}

// Jumps the five visible items to full size and drops their running actions, so a pulse has to be
// started after this call, not before it.
void MakeUpToolBar::settleVisibleThumbnails() {
    if (openCategory_ < 1) return;
    const float scale = thumbnailScale(openCategory_);
    for (int n = firstVisible_ + 1; n <= firstVisible_ + 5; ++n) {
        engine::MenuItemImage* item = thumbnail(openCategory_, n);
        item->stopAllActions();
        item->setScale(scale);
    }
}

void MakeUpToolBar::pulseChosenThumbnail() {
    if (openCategory_ < 1) return;
    const int chosen = currentChoice(openCategory_);
    // With firstVisible_ at 5, choices 6 to 10 pass. A choice on the other side page stays hidden
    // and must not be scaled up by a pulse.
    if (chosen <= firstVisible_ || chosen > firstVisible_ + 5) return;
    const float scale = thumbnailScale(openCategory_);
    thumbnail(openCategory_, chosen)
        ->runAction(act::forever({act::scaleTo(0.3f, scale + 0.1f), act::scaleTo(0.3f, scale)}));
}

// Acts on the code in requested_ as a toggle. If code 53 opens a category, lastRequested_ becomes
// 53; a second call with 53 finds them equal, closes the panel and stores 0, so a third call opens
// it again. Either way the tools go home and all thumbnails are hidden first.
void MakeUpToolBar::resetOnSidePanel() {
    for (int n = 1; n <= kMainTools; ++n) {
        engine::Sprite* tool = main_[size_t(n)].get();
        // The pulses on the chosen brow and lash tools are the mark of the selection and have to
        // survive opening or closing the panel.
        if (!keepsSelectionPulse(n)) tool->stopAllActions();
        tool->setPosition(mainHome_[size_t(n)]);
        tool->setScale(1);
    }
    extra_[1]->stopAllActions();
    extra_[1]->setScale(1);
    for (int c = 1; c <= kSideCategories; ++c)
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            thumbs_[size_t(c)][size_t(n)]->stopAllActions();
            thumbs_[size_t(c)][size_t(n)]->setScale(0);
        }
    // One scale action at a time, so a quick close cannot fight a running opening.
    panel_->stopAllActions();
    if (requested_ == lastRequested_) {
        panel_->runAction(engine::EaseBackIn::create(act::scaleTo(0.2f, 0, 1)));
        openCategory_ = 0;
        lastRequested_ = 0;
        return;
    }
    const int category = categoryForCode(requested_);
    if (category == 0) {
        engine::logf(engine::LogLevel::Warning, "make-up", "side panel: no category for code %d", requested_);
        return;
    }
    panel_->runAction(engine::EaseBackOut::create(act::scaleTo(0.5f, 1, 1)));
    openCategory_ = category;
    // Category 2 is shown by extra tool 1 instead of a main tool, which is why that extra tool is
    // also reset above.
    engine::Sprite* button = category == 2 ? extra_[1].get() : main_[size_t(categoryOpener(category))].get();
    button->setOpacity(255);
    button->setScale(1);
    // One round lasts 1.6 seconds: 0.4 of movement, then a rest of 1.2.
    button->runAction(act::forever({act::scaleTo(0.2f, 1.1f), act::scaleTo(0.2f, 1.0f), act::wait(1.2f)}));

    const int choice = currentChoice(category);
    // Opens on the side page that holds the current choice: choice 7 gives page 2 with items 6 to
    // 10, while 0 or 3 gives page 1.
    sidePage_ = previousSidePage_ = (choice >= 6 && choice <= 10) ? 2 : 1;
    firstVisible_ = sidePage_ == 2 ? 5 : 0;
    up_->setOpacity(sidePage_ == 2 ? 255 : 150);
    down_->setOpacity(sidePage_ == 2 ? 150 : 255);
    settleVisibleThumbnails();
    pulseChosenThumbnail();
    lastRequested_ = requested_;
}

void MakeUpToolBar::MenuAction(engine::MenuItem* item) {
    if (!item) return;
    const int tag = item->tag();
    if (tag == kPrevious || tag == kNext) {
        if (arrowMenu_->numberOfRunningActions() > 0 || (hooks_.toolInUse && hooks_.toolInUse())) return;
        // The delay does nothing but count as a running action, so further taps are dropped until
        // it ends. It starts even when the tapped arrow turns out to be dimmed.
        arrowMenu_->runAction(engine::DelayTime::create(kArrowBlockSeconds));
        turnPage(tag == kNext);
    } else if (tag == kSideUp || tag == kSideDown) {
        if (sideArrowMenu_->numberOfRunningActions() > 0 || (hooks_.toolInUse && hooks_.toolInUse())) return;
        sideArrowMenu_->runAction(engine::DelayTime::create(kArrowBlockSeconds));
        turnSidePage(tag == kSideDown);
    }
}

// Parking shrinks the page to nothing once it has arrived, so a page must be set back to scale 1
// before it is slid into view.
void MakeUpToolBar::slide(int page, float x, bool park) {
    if (page < 1 || page > kPageLayers) return;
    engine::Layer* layer = pages_[size_t(page)].get();
    // Also cancels a parking still under way; otherwise its final step would shrink a page that
    // has just been brought back.
    layer->stopAllActions();
    if (park)
        layer->runAction(act::seq({act::moveTo(kSlideSeconds, x, 0), act::call([layer] { layer->setScale(0); })}));
    else
        layer->runAction(act::moveTo(kSlideSeconds, x, 0));
}

void MakeUpToolBar::turnPage(bool forward) {
    engine::MenuItemImage* item = forward ? next_.get() : previous_.get();
    if (item->opacity() != 255) return;
    // Making the two codes equal forces the closing branch of resetOnSidePanel, whatever was open.
    requested_ = lastRequested_ = kCloseCode;
    resetOnSidePanel();
    playButtonClick();
    pressPulse(item, 0.9f, 1.0f);
    const float width = 768 * POSX();
    const int old = page_;
    if (!forward) {
        page_ = old - 1;
        if (page_ <= 1) {
            page_ = 1;
            previous_->setOpacity(150);
            pages_[1]->setScale(1);
            slide(1, 0, false);
            slide(2, width, true);
        } else {
            // Going back from page 5 to 4 sends page 3 to the left, 4 to the centre and 5 to the
            // right, so both neighbours wait on the side they will enter from.
            slide(page_ - 1, -width, true);
            pages_[size_t(page_)]->setScale(1);
            slide(page_, 0, false);
            slide(old, width, true);
            previous_->setOpacity(255);
            next_->setOpacity(255);
        }
    } else {
        page_ = old + 1;
        // Reaching page 12 is the end case: it has no following page to park, and the next arrow
        // is dimmed.
        if (page_ > kPages - 1) {
            page_ = kPages;
            next_->setOpacity(150);
            slide(kPages - 1, -width, true);
            pages_[kPages]->setScale(1);
            slide(kPages, 0, false);
        } else {
            slide(old, -width, true);
            pages_[size_t(page_)]->setScale(1);
            slide(page_, 0, false);
            slide(page_ + 1, width, true);
            previous_->setOpacity(255);
            next_->setOpacity(255);
        }
    }
}

void MakeUpToolBar::turnSidePage(bool down) {
    engine::MenuItemImage* item = down ? down_.get() : up_.get();
    if (item->opacity() != 255) return;
    playButtonClick();
    pressPulse(item, 0.9f, 1.2f);
    if (!down) {
        sidePage_ -= 1;
        if (sidePage_ <= 1) {
            sidePage_ = 1;
            up_->setOpacity(150);
        } else {
            up_->setOpacity(255);
        }
        down_->setOpacity(255);
    } else {
        sidePage_ += 1;
        if (sidePage_ > 1) sidePage_ = 2;
        up_->setOpacity(255);
        down_->setOpacity(150);
    }
    // Without an open category there is nothing to swap; the next opening sets both page numbers
    // afresh.
    if (sidePage_ == previousSidePage_ || openCategory_ < 1) return;
    const float scale = thumbnailScale(openCategory_);
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        engine::MenuItemImage* thumb = thumbnail(openCategory_, n);
        thumb->stopAllActions();
        thumb->runAction(act::scaleTo(0.1f, 0));
    }
    // Turning down moves this from 0 to 5, so items 6 to 10 come in; turning up brings it back to
    // 0.
    firstVisible_ += down ? 5 : -5;
    const int chosen = currentChoice(openCategory_);
    for (int n = firstVisible_ + 1; n <= firstVisible_ + 5; ++n) {
        engine::MenuItemImage* thumb = thumbnail(openCategory_, n);
        // Drops the shrink just started on the incoming items. Their own wait of 0.1 seconds
        // matches the time the outgoing ones take to vanish, so the two sets do not overlap in the
        // same places.
        thumb->stopAllActions();
        std::vector<act::Step> steps{act::wait(0.1f), act::scaleTo(0.1f, scale)};
        // The chosen one starts its pulse once it has grown in, so the two never fight.
        if (n == chosen)
            steps.push_back(act::call([thumb, scale] {
                thumb->runAction(act::forever({act::scaleTo(0.3f, scale + 0.1f), act::scaleTo(0.3f, scale)}));
            }));
        thumb->runAction(engine::Sequence::create(steps));
    }
    previousSidePage_ = sidePage_;
}
