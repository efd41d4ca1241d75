/*
 * Runs the five clothing shelves, from the category buttons and thumbnails to the picture worn on
 * the girl. Each shelf keeps its worn sprite, a second sprite that flies from the finger, and the
 * state that decides whether a tap dresses or undresses. touchButtons changes category or page,
 * touchThumbnails notes the tapped number, applyItem starts the flight or takes the item off, and
 * ChangeAllObject changes the worn picture on landing. Both build methods must run before touches
 * arrive, and the choice is written to the game state as it is made.
 */
#include "game/rooms/dressup/DressupWardrobe.h"

#include "engine/action/Ease.h"
#include "engine/action/Place.h"
#include "engine/action/Visibility.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "game/effects/ParticleSetup.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenFit.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using namespace dressup;

namespace {

// The game-state variable a category writes.
int& lookOf(int category) {
    // Returns a reference, so callers read and write the game state directly. The hand object is
    // the default branch, which also catches any number outside 1 to 4.
    switch (category) {
        case kHair: return hairNo;
        case kEarrings: return earingNo;
        case kDress: return SetDress;
        case kShoes: return SetShoes;
        default: return SetHandObject;
    }
}

const char* lookName(int category) {
    static const char* names[kCategoryCount] = {"hairNo", "earingNo", "SetDress", "SetShoes", "SetHandObject"};
    // No range check: the category must be 1 to 5.
    return names[category - 1];
}

// Tags the page buttons' delayed appearance, so a category change can cancel it alone.
constexpr int kPlaceTag = 9201;

// Dress thumbnails stand a little squat so the long dresses fit their slots.
float restHeight(int category) { return category == kDress ? 0.9f : 1.0f; }

}  // namespace

DressupWardrobe::DressupWardrobe(engine::Node* room, engine::Node* characterLayer, Hooks hooks)
    : room_(room), character_(characterLayer), hooks_(std::move(hooks)) {}

void DressupWardrobe::buildWornItems() {
    for (int c = 1; c <= kCategoryCount; ++c) {
        const CategoryRow& row = categoryRow(c);
        Shelf& s = at(c);
        s.worn = Sprite::create(row.wornFirst);
        s.worn->setPosition(design(row.wornAt));
        s.worn->setVisible(row.bareAlwaysShown);
        character_->addChild(s.worn, row.wornZ);
        // The flying copy is a separate sprite, so the old item stays on the girl until the new
        // one lands. It waits at half size, the size at which a flight starts.
        s.fly = Sprite::create(row.wornFirst);
        s.fly->setPosition(kParked);
        s.fly->setScale(0.5f);
        character_->addChild(s.fly, row.wornZ);

        // A reference, so the reset to 0 below also repairs the game state and the bad number is
        // not met again on the next visit.
        int& look = lookOf(c);
        if (look == 0) continue;
        if (!inRange(look, kItemCount)) {
            engine::logf(engine::LogLevel::Warning, "dress-up", "dress-up room: %s %d is not an item; wearing none", lookName(c), look);
            look = 0;
            continue;
        }
        // Restored from an earlier visit: worn, and its next tap takes it off.
        s.worn->setTexture(numbered(row.wornFormat, look));
        s.worn->setVisible(true);
        // With hair 7 restored, tapping 7 finds the same number with putOn false and takes it off,
        // while tapping 3 puts 3 on. The used flag is not touched, so a restored item does not
        // count as the category's first use.
        s.wearing = look;
        s.putOn = false;
    }
}

void DressupWardrobe::buildControls() {
    for (int c = 1; c <= kCategoryCount; ++c) {
        Shelf& s = at(c);
        const Vec2 final = categoryButtonAt(c);
        if (c == 1) {
            s.button = Sprite::create(numbered("Dressup_BtnOn%d.png", 1));
            s.button->setPosition(design(final));
        } else {
            s.button = Sprite::create(numbered("Dressup_BtnOff%d.png", c));
            // The other four buttons start 100 design units to the left, and PanelEntryEffect
            // slides them into place.
            s.button->setPosition(design({final.x - 100, final.y}));
        }
        room_->addChild(s.button);
    }
    for (int c = 1; c <= kCategoryCount; ++c) {
        Shelf& s = at(c);
        s.panel = Sprite::create("dressup_Penal.png");
        s.panel->setPosition(design(kPanelParked));
        room_->addChild(s.panel);
    }
    up_ = Sprite::create("dressup_UpButton.png");
    up_->setPosition(design(kUpParked));
    // Opacity doubles as state: 150 means the page button is off, 255 means it can be used, and
    // touchButtons tests for more than 150. Up starts off because the first page is showing.
    up_->setOpacity(150);
    room_->addChild(up_, 1);
    down_ = Sprite::create("dressup_DownButton.png");
    down_->setPosition(design(kDownParked));
    room_->addChild(down_, 1);
    // This and createThumb work on the panels, so both have to follow the loop that creates them.
    PanelEntryEffect();
    createThumb();
    decodeWornAhead(selected_);
}

void DressupWardrobe::decodeWornAhead(int category) {
    // Loading starts each decode on the workers; the pick finds its picture made.
    for (int n = 1; n <= kItemCount; ++n) engine::TextureCache::instance().load(numbered(categoryRow(category).wornFormat, n));
}

void DressupWardrobe::PanelEntryEffect() {
    // Each value serves as both the wait and the travel time: button 3 waits 0.3 s, moves for 0.3
    // s and arrives at 0.6 s, button 5 at 1 s. The first entry is not used, as the hair button is
    // already in place.
    const float delays[kCategoryCount] = {0, 0.2f, 0.3f, 0.4f, 0.5f};
    for (int c = 2; c <= kCategoryCount; ++c) {
        const float d = delays[c - 1];
        const Vec2 to = design(categoryButtonAt(c));
        at(c).button->runAction(act::seq({act::wait(d), act::moveTo(d, to.x, to.y)}));
    }
    at(kHair).panel->runAction(act::seq({act::wait(0.7f), engine::Place::create(design(kPanelShown))}));
    // The wait counts as a running action, so touchButtons refuses the page buttons until they
    // have been placed.
    up_->runAction(act::seq({act::wait(0.7f), engine::Place::create(design(kUpShown))}))->setTag(kPlaceTag);
    down_->runAction(act::seq({act::wait(0.7f), engine::Place::create(design(kDownShown))}))->setTag(kPlaceTag);
}

void DressupWardrobe::createThumb() {
    for (int c = 1; c <= kCategoryCount; ++c) {
        Shelf& s = at(c);
        for (int n = 1; n <= kItemCount; ++n) {
            RefPtr<Sprite> t = Sprite::create(numbered(categoryRow(c).thumbFormat, n));
            t->setPosition(thumbnailAt(c, n));
            // A width of 0 is how a thumbnail is put away, and touchThumbnails skips it. Items 1
            // to 5 start open and 6 to 10 folded.
            t->setScaleX(n <= kItemsPerPage ? 1.0f : 0.0f);
            t->setScaleY(n <= kItemsPerPage ? restHeight(c) : 1.0f);
            s.panel->addChild(t);
            s.thumbs[size_t(n - 1)] = t;
        }
    }
}

void DressupWardrobe::bounce(engine::Node* node, float sx, float sy, float restX, float restY) {
    node->runAction(engine::EaseBackInOut::create(act::seq({act::scaleTo(0.25f, sx, sy), act::scaleTo(0.25f, restX, restY)})));
}

// Returns true for a hit on a button even when the tap has no effect, so the room does not pass it
// on to a thumbnail beneath.
bool DressupWardrobe::touchButtons(Vec2 p) {
    for (int c = 1; c <= kCategoryCount; ++c) {
        Shelf& s = at(c);
        if (!s.button->boundingBox().containsPoint(p)) continue;
        if (c == selected_ || hooks_.isFinished() || s.panel->numberOfRunningActions() > 0) return true;
        playEffectOnce(kTapSound);
        hooks_.lockTouch(kCategoryLock);
        // Set before LeftPanelTap, which reads selected_ to choose the lit button and the panel to
        // bring in.
        selected_ = c;
        decodeWornAhead(c);
        LeftPanelTap();
        // The page number and both opacities must match the first page that LeftPanelTap has just
        // opened.
        page_ = 0;
        up_->setOpacity(150);
        down_->setOpacity(255);
        return true;
    }
    if (up_->boundingBox().containsPoint(p)) {
        if (up_->numberOfRunningActions() == 0 && up_->opacity() > 150 && !hooks_.isFinished()) {
            playButtonClick();
            bounce(up_.get(), 1.1f * POSM(), 1.1f * POSM(), POSM(), POSM());
            UpBtnWork();
        }
        return true;
    }
    if (down_->boundingBox().containsPoint(p)) {
        if (down_->numberOfRunningActions() == 0 && down_->opacity() > 150 && !hooks_.isFinished()) {
            // The delay keeps a quick second tap from turning again.
            down_->runAction(act::wait(2.0f));
            playButtonClick();
            bounce(down_.get(), 1.1f * POSM(), 1.1f * POSM(), POSM(), POSM());
            DownBtnWork();
        }
        return true;
    }
    return false;
}

void DressupWardrobe::LeftPanelTap() {
    for (int c = 1; c <= kCategoryCount; ++c)
        at(c).button->setTexture(numbered(c == selected_ ? "Dressup_BtnOn%d.png" : "Dressup_BtnOff%d.png", c));
    bounce(at(selected_).button.get(), 1.1f * POSM(), 1.1f * POSM(), POSM(), POSM());
    for (int c = 1; c <= kCategoryCount; ++c) {
        // A placement still waiting has to be stopped before the panel is parked. If shoes were
        // tapped 0.3 s after the entry began, the hair panel would otherwise come in at 0.7 s,
        // over the shoe panel placed at 0.5 s.
        at(c).panel->stopAllActions();
        at(c).panel->setPosition(design(kPanelParked));
    }
    up_->stopActionByTag(kPlaceTag);
    down_->stopActionByTag(kPlaceTag);
    up_->setPosition(design(kUpParked));
    down_->setPosition(design(kDownParked));
    at(selected_).panel->runAction(act::seq({act::wait(0.2f), engine::Place::create(design(kPanelShown))}));
    up_->runAction(act::seq({act::wait(0.2f), engine::Place::create(design(kUpShown))}))->setTag(kPlaceTag);
    down_->runAction(act::seq({act::wait(0.2f), engine::Place::create(design(kDownShown))}))->setTag(kPlaceTag);
    foldAllThumbnails();
    // All categories go back to their first page, including the parked ones, so a category opens
    // on items 1 to 5 whichever page was left.
    for (int c = 1; c <= kCategoryCount; ++c) showPage(c, 0, 0);
}

void DressupWardrobe::foldAllThumbnails() {
    for (Shelf& s : shelves_)
        for (auto& t : s.thumbs) t->setScaleX(0);
}

void DressupWardrobe::showPage(int category, int page, float seconds) {
    Shelf& s = at(category);
    for (int i = 0; i < kItemsPerPage; ++i) {
        // Page 0 covers indexes 0 to 4 and page 1 indexes 5 to 9, which are items 6 to 10; a
        // higher page would run past the array.
        Sprite* t = s.thumbs[size_t(page * kItemsPerPage + i)].get();
        // The animated form sets both width and height, which brings second-page dresses to their
        // rest height of 0.9. The instant form changes the width alone.
        if (seconds > 0) t->runAction(act::scaleTo(seconds, 1.0f, restHeight(category)));
        else t->setScaleX(1.0f);
    }
}

void DressupWardrobe::UpBtnWork() {
    hooks_.lockTouch(kPageLock);
    hooks_.holdPraise(2.0f);
    // Folding comes first: it sets the widths to 0 at once, and showPage then grows the new page
    // from there.
    foldAllThumbnails();
    up_->setOpacity(150);
    down_->setOpacity(255);
    showPage(selected_, 0, 0.5f);
    page_ = 0;
}

void DressupWardrobe::DownBtnWork() {
    hooks_.lockTouch(kPageLock);
    hooks_.holdPraise(2.0f);
    foldAllThumbnails();
    page_ = 1;
    up_->setOpacity(255);
    // Turning down off on page 1 is what keeps the page number from going beyond the last page.
    down_->setOpacity(150);
    showPage(selected_, 1, 0.5f);
}

void DressupWardrobe::touchThumbnails(Vec2 world) {
    if (hooks_.isFinished()) return;
    for (int c = 1; c <= kCategoryCount; ++c) {
        Shelf& s = at(c);
        // Thumbnail boxes are in panel space, so the touch is converted for each panel separately.
        const Vec2 p = s.panel->convertToNodeSpace(world);
        for (int n = 1; n <= kItemCount; ++n) {
            Sprite* t = s.thumbs[size_t(n - 1)].get();
            if (t->scaleX() <= 0 || !t->boundingBox().containsPoint(p)) continue;
            // The hair waits for its flight to land before the next style.
            if (c == kHair && s.fly->numberOfRunningActions() > 0) continue;
            // Stored before the category's action runs, since applyItem and later ChangeAllObject
            // take the item number from here.
            s.chosen = n;
            hooks_.lockTouch(kItemLock);
            // A dress grows from its rest height of 0.9 to 1.0, the others from 1.0 to 1.1, and
            // each returns to its own rest height.
            bounce(t, 1.1f, c == kDress ? 1.0f : 1.1f, 1.0f, restHeight(c));
            switch (c) {
                case kHair: HairAction(); break;
                case kEarrings: EyeringAction(); break;
                case kDress: DressAction(); break;
                case kShoes: ShoesAction(); break;
                default: HandObjectAction(); break;
            }
            break;
        }
    }
}

void DressupWardrobe::applyItem(int category) {
    Shelf& s = at(category);
    const CategoryRow& row = categoryRow(category);
    const int n = s.chosen;
    // A new number is put on whatever was worn before. Tapping 4 three times puts it on, takes it
    // off and puts it on again: wearing stays 4 throughout, and putOn alone changes from tap to
    // tap.
    if (n != s.wearing) {
        s.putOn = true;
        s.wearing = n;
    }
    // Taking off returns here, so it is neither counted nor praised and starts no flight.
    if (!s.putOn) {
        takeOff(category);
        return;
    }
    if (!s.used) {
        s.used = true;
        // This leads to PhaseComplate after 1 s, which frees praise 1 s later, so a first-use clip
        // holds it back for about 2 s even in a row without firstUseFreesPraise.
        hooks_.countCategoryUse();
        if (row.firstUseClip) {
            playEffectOnce(row.firstUseClip);
            // Marking praise busy makes the test below fail, so the clip and a praise are not
            // started together.
            hooks_.setPraiseBusy();
        }
        if (row.firstUseFreesPraise) hooks_.holdPraise(2.0f);
    }
    if (!hooks_.isPraiseBusy()) {
        hooks_.setPraiseBusy();
        hooks_.praise();
        hooks_.holdPraise(2.0f);
    }
    s.putOn = false;

    // The fly is drawn above everything else on her while it travels.
    character_->reorderChild(s.fly.get(), 100);
    // From under the finger: its room-layer point, in the character layer.
    s.fly->setPosition(character_->convertToNodeSpace(room_->convertToWorldSpace(hooks_.touchPoint())));
    s.fly->setTexture(numbered(row.wornFormat, n));
    // Ends a flight still under way, so that two moves do not pull the sprite at once.
    s.fly->stopAllActions();
    Sprite* fly = s.fly.get();
    const Vec2 to = design(row.wornAt);
    // The copy travels at half size, jumps to full size on arrival, then hides and shrinks for the
    // next flight. The plain pointer is enough because the sprite itself runs these actions.
    s.fly->runAction(act::seq({engine::Show::create(), act::moveTo(kFlySeconds, to.x, to.y),
                               act::call([fly] { fly->setScale(1.0f); }), engine::Hide::create(),
                               act::call([fly] { fly->setScale(0.5f); })}));
    // The landing timer passes no argument; flying_ tells ChangeAllObject which shelf to update.
    flying_ = category;
    room_->scheduleOnce([this] { ChangeAllObject(); }, kFlySeconds, "ChangeAllObject");
    playEffectOnce(kTapSound);
    // Written when the flight starts, not when it lands, so leaving the room in between keeps the
    // choice.
    lookOf(category) = n;
}

void DressupWardrobe::takeOff(int category) {
    Shelf& s = at(category);
    lookOf(category) = 0;
    // wearing keeps its number, so tapping the same item again goes straight to putting it on.
    s.putOn = true;
    // Hair and dress change to a bare picture because they must stay visible; the other three are
    // simply hidden, and ChangeAllObject shows them again.
    if (category == kHair) s.worn->setTexture(kBareHair);
    else if (category == kDress) s.worn->setTexture(kBareDress);
    else s.worn->setVisible(false);
    playEffectOnce(kTapSound);
}

void DressupWardrobe::ChangeAllObject() {
    // Does nothing unless flying_ names one of the five categories, which protects the shelf
    // lookup.
    if (!inRange(flying_, kCategoryCount)) return;
    Shelf& s = at(flying_);
    s.worn->setTexture(numbered(categoryRow(flying_).wornFormat, s.chosen));
    s.worn->setVisible(true);
    // The flight may be cut short on this very frame: leave no copy standing on her.
    s.fly->stopAllActions();
    s.fly->setVisible(false);
    s.fly->setScale(0.5f);
    // On the item: its character-layer point, in the celebration layer.
    if (ParticleSetup* p = hooks_.particles())
        p->ResetParticle(false, p->convertToNodeSpace(character_->convertToWorldSpace(s.worn->position())), 0, false);
    playEffectOnce(kSparkleSound);
}

// Changes visibility alone: the category, page and positions stay as they were, so showing the
// controls again brings back the same view. The clothes on the girl are not affected.
void DressupWardrobe::setControlsVisible(bool visible) {
    for (Shelf& s : shelves_) {
        s.button->setVisible(visible);
        s.panel->setVisible(visible);
    }
    up_->setVisible(visible);
    down_->setVisible(visible);
}
