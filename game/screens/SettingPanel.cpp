/*
 * Builds a bar of image buttons and answers taps on them: folding out and in, switching sound,
 * sharing a picture and leaving the room. setSettingPanel has to run first, because it creates the
 * menu and fills items_, which is then looked up by tag. Item callbacks arrive at
 * ActionOnSettingPanel, which picks foldOut, foldIn, share or changeRoom by tag. The global
 * whichLevel selects both the room's hooks and the scene that OpenViewNext opens. The flags
 * sharing_, previousPressed_ and nextPressed_ turn away taps while a share or room change is under
 * way.
 */
#include "game/screens/SettingPanel.h"

#include <cstdio>

#include "engine/action/Ease.h"
#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "engine/scene/RenderCanvas.h"
#include "game/bridge/demoClass.h"
#include "game/effects/ParticleSetup.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/RoomRegistry.h"
#include "game/shell/SceneMaker.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ScreenRegistry.h"

using engine::MenuItemImage;
using engine::RefPtr;
using engine::Vec2;

namespace {
// Leaving this room, by home, previous or next, first calls its saveImages hook if it has one.
constexpr int kMakeUpRoom = 4;
// Turns a tag into an index of items_: kToggle (1000) gives 0 and kNext (1006) gives 6. There is
// no range check here; item() makes one.
int slot(int tag) { return tag - SettingPanel::kToggle; }
}  // namespace

RefPtr<SettingPanel> SettingPanel::create() { return createLayer<SettingPanel>(); }

bool SettingPanel::init() {
    setTouchEnabled(true);
    return true;
}

MenuItemImage* SettingPanel::item(int tag) const {
    const int i = slot(tag);
    return i >= 0 && i < 7 ? items_[i].get() : nullptr;
}

RefPtr<MenuItemImage> SettingPanel::makeItem(const std::string& file, int tag) {
    // The same picture serves the normal and the selected state, which is why the music and voice
    // cases replace both files together.
    RefPtr<MenuItemImage> it = MenuItemImage::create(file, file, [this](engine::MenuItem* m) { ActionOnSettingPanel(m); });
    it->setTag(tag);
    it->setScaleX(POSX());
    it->setScaleY(POSY());
    items_[slot(tag)] = it;
    return it;
}

// Works once per panel: menu_ doubles as the already-built mark, so a second call changes nothing.
// The toggle and the four fold-out items start stacked on togglePoint_, while previous and next
// get places of their own.
void SettingPanel::setSettingPanel(bool hasPrevious, bool hasNext, int variant) {
    if (menu_) {
        engine::log(engine::LogLevel::Warning, "screens", "setSettingPanel: the panel was already set up");
        return;
    }
    if (variant != 0 && variant != 1 && variant != 4) {
        engine::logf(engine::LogLevel::Warning, "screens", "setSettingPanel: unknown layout %d; using 0", variant);
        variant = 0;
    }
    variant_ = variant;
    hasPrevious_ = hasPrevious;
    hasNext_ = hasNext;
    togglePoint_ = {60 * POSX(), My_ScreenSize.height - 55 * POSY()};

    menu_ = engine::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_);
    // The toggle goes in last so it is drawn, and hit, above the folded items.
    for (int k = 4; k >= 0; --k) {
        char name[32];
        std::snprintf(name, sizeof name, "Setting_%d_1.png", k + 1);
        std::string file = name;
        // The first pictures follow the current switches, so a new room's bar shows music or voice
        // as off if it was turned off earlier.
        if (k == 2 && musicBG == 0) file = "Setting_3_2.png";
        if (k == 3 && musicVocal == 0) file = "Setting_4_2.png";
        RefPtr<MenuItemImage> it = makeItem(file, kToggle + k);
        it->setPosition(togglePoint_);
        menu_->addChild(it);
    }
    const Vec2 t = togglePoint_;
    const engine::Rect box = items_[0]->boundingBox();
    const float w = box.size.width, h = box.size.height;
    if (hasPrevious_) {
        RefPtr<MenuItemImage> prev = makeItem("Setting_previous-button.png", kPrevious);
        if (variant_ == 1) prev->setPosition(t.x, t.y - h - 10 * POSY());
        else if (variant_ == 4 && !hasNext_) prev->setPosition(t.x + w, t.y);
        else prev->setPosition(t.x + w + 10 * POSX(), t.y);
        menu_->addChild(prev);
    }
    if (hasNext_) {
        RefPtr<MenuItemImage> next = makeItem("Setting_next-button.png", kNext);
        next->setPosition(My_ScreenSize.width - 60 * POSX(), t.y);
        menu_->addChild(next);
    }
    open_ = false;
    DisabledPanel();
}

void SettingPanel::HideSettingPanel() {
    if (menu_) menu_->setVisible(false);
}

void SettingPanel::ShowSettingPanel() {
    if (menu_) menu_->setVisible(true);
}

void SettingPanel::EnabledPanel() {
    for (int tag = kHome; tag <= kShare; ++tag)
        if (item(tag)) item(tag)->setEnabled(true);
}

// Covers only tags 1001 to 1004. The toggle must stay usable to unfold the bar, and previous and
// next are guarded by the pressed flags instead.
void SettingPanel::DisabledPanel() {
    for (int tag = kHome; tag <= kShare; ++tag)
        if (item(tag)) item(tag)->setEnabled(false);
}

void SettingPanel::OpenSettingPanel() {
    if (!hasNext_) return;
    pulseNext(0.3f, {0.9f * POSX(), 0.9f * POSX()}, {POSX(), POSX()});
}

// Stores the pulse before starting it, because the toggle case stops the next button's actions and
// restarts them from nextPulse_.
void SettingPanel::pulseNext(float half, Vec2 grown, Vec2 rest) {
    if (!item(kNext)) return;
    nextPulse_ = {true, half, grown, rest};
    runNextPulse();
}

void SettingPanel::runNextPulse() {
    const Pulse& p = nextPulse_;
    item(kNext)->runAction(
        act::forever({act::scaleTo(p.half, p.grown.x, p.grown.y), act::scaleTo(p.half, p.rest.x, p.rest.y)}));
}

void SettingPanel::pressPulse(engine::Node* node) {
    node->runAction(act::seq({act::scaleTo(0.1f, 0.9f * POSM()), act::scaleTo(0.1f, POSM())}));
}

void SettingPanel::foldOut() {
    open_ = true;
    DisabledPanel();
    const Vec2 t = togglePoint_;
    const bool withPrevious = variant_ == 4 && hasPrevious_;
    // In variant 4 previous rests about where home will land, so it travels along as a fifth item
    // to the end of the row.
    for (int k = 1; k <= (withPrevious ? 5 : 4); ++k) {
        MenuItemImage* it = k == 5 ? item(kPrevious) : item(kToggle + k);
        // The item's own size at its resting scale: a press pulse still running must
        // not pull the bar together.
        const float w = it->contentSize().width * POSX(), h = it->contentSize().height * POSY();
        Vec2 to;
        // With scale factors of 1 and items of 80 by 80, variant 0 puts home 90 and share 360
        // below the toggle. The row that includes previous uses steps of 85, which puts previous
        // 425 to the right; other rows use steps of 90.
        if (variant_ == 0) to = {t.x, t.y - k * (h + 10 * POSY())};
        else if (withPrevious) to = {t.x + k * (w - 5 + 10 * POSX()), t.y};
        else to = {t.x + k * (w + 10 * POSX()), t.y};
        it->runAction(engine::EaseBackOut::create(act::moveTo(1.0f, to.x, to.y)));
    }
    // The moves last one second, so the items take taps only once they have arrived; the row
    // layouts wait a second longer. The timer's name lets foldIn cancel it.
    scheduleOnce([this] { EnabledPanel(); }, variant_ == 0 ? 1.0f : 2.0f, "EnabledPanel");
}

void SettingPanel::foldIn() {
    open_ = false;
    const Vec2 t = togglePoint_;
    for (int tag = kHome; tag <= kShare; ++tag) item(tag)->runAction(act::moveTo(1.0f, t.x, t.y));
    if (variant_ == 4 && hasPrevious_) {
        MenuItemImage* prev = item(kPrevious);
        prev->runAction(act::moveTo(1.0f, t.x + prev->contentSize().width * POSX() + 10 * POSX(), t.y));
    }
    DisabledPanel();
    // If the bar is folded in before this timer has run, it would otherwise enable items that lie
    // stacked under the toggle.
    unschedule("EnabledPanel");
}

void SettingPanel::ActionOnSettingPanel(engine::MenuItem* it) {
    if (sharing_ || !it) return;
    engine::logf(engine::LogLevel::Debug, "screens", "TAG NO : %d", it->tag());
    switch (it->tag()) {
    case kToggle:
        pressPulse(it);
        if (hasNext_) {
            // The reset sticks only with the pulse stopped; a finished room's pulse is
            // its one "go on" cue, so it starts again from the reset scale.
            item(kNext)->stopAllActions();
            item(kNext)->setScaleX(POSX());
            item(kNext)->setScaleY(POSY());
            if (nextPulse_.on) runNextPulse();
        }
        playButtonClick();
        if (open_) foldIn();
        else foldOut();
        break;
    case kHome: {
        const RoomHooks* hooks = roomHooksFor(whichLevel);
        if (whichLevel == kMakeUpRoom && hooks && hooks->saveImages) hooks->saveImages(room());
        pressPulse(it);
        if (room()) {
            room()->unscheduleAll();
            ParticleSetup::cancelPendingIn(*room());
        }
        DisabledPanel();
        // Stopping comes before the click; the other way round the click itself would be cut off.
        stopAllEffects();
        playButtonClick();
        engine::Director::instance().replaceScene(hubScene(), engine::Director::Transition::Fade);
        break;
    }
    case kMusic:
        pressPulse(it);
        if (musicBG == 1) {
            setMusicSwitch(false);
            playButtonClick();
            item(kMusic)->setNormalFile("Setting_3_2.png");
            item(kMusic)->setSelectedFile("Setting_3_2.png");
        } else {
            setMusicSwitch(true);
            playButtonClick();
            item(kMusic)->setNormalFile("Setting_3_1.png");
            item(kMusic)->setSelectedFile("Setting_3_1.png");
        }
        break;
    case kVoice:
        pressPulse(it);
        // The voice switch sets the volume of all effects, the click included, so switching off
        // plays no click. Switching on raises the volume first, so that its click can be heard.
        if (musicVocal == 1) {
            item(kVoice)->setNormalFile("Setting_4_2.png");
            item(kVoice)->setSelectedFile("Setting_4_2.png");
            setVoiceSwitch(false);
        } else {
            item(kVoice)->setNormalFile("Setting_4_1.png");
            item(kVoice)->setSelectedFile("Setting_4_1.png");
            setVoiceSwitch(true);
            playButtonClick();
        }
        break;
    case kShare:
        share();
        break;
    case kPrevious:
        // changeRoom sets both pressed flags together, so after one accepted room change neither
        // direction can start another.
        if (!nextPressed_) changeRoom(-1);
        break;
    case kNext:
        if (!previousPressed_) changeRoom(+1);
        break;
    default:
        break;
    }
}

void SettingPanel::share() {
    if (sharing_) return;
    sharing_ = true;
    // The release timer is set before the room check, so the early return below cannot leave the
    // panel locked.
    scheduleOnce([this] { sharing_ = false; }, kShareSeconds, "ShareDone");
    pressPulse(item(kShare));
    playButtonClick();
    engine::Node* roomLayer = room();
    if (!roomLayer) {
        engine::log(engine::LogLevel::Warning, "screens", "share: the panel is in no room");
        return;
    }
    const RoomHooks* hooks = roomHooksFor(whichLevel);
    if (hooks && hooks->hideOnShare) hooks->hideOnShare(roomLayer);
    // The picture is the whole design area, even when the room is drawn squeezed.
    const float sx = roomLayer->scaleX(), sy = roomLayer->scaleY();
    roomLayer->setScaleX(1);
    roomLayer->setScaleY(1);
    // The panel is a child of the layer being drawn, so without this the bar would appear in the
    // picture.
    setVisible(false);
    RefPtr<engine::RenderCanvas> canvas = engine::RenderCanvas::create(768, 1024);
    canvas->begin();
    canvas->drawNode(roomLayer);
    canvas->end();
    roomLayer->setScaleX(sx);
    roomLayer->setScaleY(sy);
    auto saving = canvas->saveToFileInBackground(kShareFile, false);
    if (hooks && hooks->showOnShare) hooks->showOnShare(roomLayer);
    setVisible(true);
    // Without a fresh file there is nothing to hand over.
    scheduleOnce([saving] { if (saving->wait()) demoClass::Open_Share_Sheet(); }, kShareSheetDelay, "ShareSheet");
}

void SettingPanel::changeRoom(int step) {
    // From room 3, a step of +1 gives 4 and -1 gives 2. An unavailable room leaves whichLevel and
    // the pressed flags as they were.
    const int target = whichLevel + step;
    if (target < 1 || target > 5) {
        // Room 1 has no previous and room 5 no next: the number stays in range.
        whichLevel = clampRoomNumber(target);
        return;
    }
    if (!roomHooksFor(target)) {
        engine::logf(engine::LogLevel::Warning, "screens", "room %d is not available", target);
        return;
    }
    previousPressed_ = nextPressed_ = true;
    const RoomHooks* here = roomHooksFor(whichLevel);
    if (whichLevel == kMakeUpRoom && here && here->saveImages) here->saveImages(room());
    // OpenViewNext reads whichLevel to choose the scene, so the target has to be stored before it
    // is called.
    whichLevel = target;
    if (room()) {
        room()->unscheduleAll();
        ParticleSetup::cancelPendingIn(*room());
    }
    pressPulse(item(step < 0 ? kPrevious : kNext));
    stopAllEffects();
    playButtonClick();
    engine::log(engine::LogLevel::Debug, "screens", step < 0 ? "PREVIOUS" : "NEXT");
    DisabledPanel();
    if (step < 0) OpenViewPrev();
    else OpenViewNext();
}

void SettingPanel::OpenViewNext() {
    if (RefPtr<engine::Scene> s = sceneForRoom(whichLevel))
        engine::Director::instance().replaceScene(s, engine::Director::Transition::Fade);
}

// Direction no longer matters here, because changeRoom has already put the target room into
// whichLevel.
void SettingPanel::OpenViewPrev() { OpenViewNext(); }

void SettingPanel::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty() && touches[0]) lastTouch_ = convertToNodeSpace(touches[0]->location);
}

void SettingPanel::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty() && touches[0]) lastTouch_ = convertToNodeSpace(touches[0]->location);
}
