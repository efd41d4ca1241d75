/*
 * Assembles the dress-up room, routes touches and runs the timers that hold back touch and praise.
 * The girl and the wardrobe share one character layer, and the wardrobe reaches back into the room
 * through the closures given to it in init. A touch goes to the wardrobe's buttons first, then to
 * the done, share and home buttons, then to the thumbnails. First uses reported by the wardrobe
 * raise categoriesUsed_, which starts the done button's pulse, and finish sets finished_, after
 * which the wardrobe ignores touches.
 */
#include "game/rooms/dressup/DressupView.h"

#include "engine/action/Ease.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "engine/scene/RenderCanvas.h"
#include "game/bridge/demoClass.h"
#include "game/effects/ParticleSetup.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ScreenRegistry.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

DressupView::DressupView() : SalonRoom(&Settingdressup, &Particledressup) {}

bool DressupView::init() {
    // 1.-2. Touch at once (the fade holds input back meanwhile); report; no promotion.
    setTouchEnabled(true);
    reportScreen(kScreenName);

    // 3.-4. Fitting; the back key after 3 s.
    startFitting();
    setKeypadEnabled(false);
    scheduleOnce([this] { keyPadTouch(); }, kBackKeySeconds, "keyPadTouch");

    // 5. Celebration layer and settings panel.
    addCelebration(10000);
    addSettingPanel(10000, true, false, 4);

    // 6.-7. The wardrobe starts on the hair; the opening clip after 1 s.
    scheduleOnce([this] { StartPhaseVocal(); }, 1.0f, "StartPhaseVocal");

    // 8. Background, the girl and what she wears.
    background_ = Sprite::create("dressup_IPadBg.png");
    background_->setPosition(design(384, 512));
    background_->setScaleX(POSX());
    background_->setScaleY(POSY());
    addChild(background_);
    character_ = engine::Layer::create();
    // The two scales differ, so a point in this layer is not the same point in the room. Code that
    // moves between them has to convert through world space, as the wardrobe does for its flights.
    character_->setScaleX(1.03f);
    character_->setScaleY(0.85f);
    addChild(character_, 1);
    girl_ = std::make_unique<DressupGirl>(character_.get());
    girl_->buildFace();
    // The hooks are matched by position, and several share a signature (lockTouch and holdPraise,
    // isFinished and isPraiseBusy), so swapping two would still compile. They capture the room
    // itself, which owns the wardrobe, and read its state at the moment of the call.
    wardrobe_ = std::make_unique<DressupWardrobe>(
        this, character_.get(),
        DressupWardrobe::Hooks{[this] { return isFinished(); }, [this](float s) { lockTouch(s); },
                               [this](float s) { holdPraise(s); }, [this] { setPraiseBusy(); },
                               [this] { return isPraiseBusy(); }, [this] { RandomApprecition(); },
                               [this] { countCategoryUse(); }, [this] { return touchPoint(); },
                               [this] { return this->particles(); }});
    wardrobe_->buildWornItems();

    // 9. The wardrobe's controls.
    wardrobe_->buildControls();

    // 10. Crown and necklace, then the finish buttons.
    girl_->buildCrownAndNecklace();
    done_ = addButton("Setting_done-button.png", design(720, 965), true);
    share_ = addButton("Setting_5_1.png", design(712, 965), false);
    home_ = addButton("Setting_2_1.png", design(604, 965), false);
    return true;
}

// POSM() is the resting scale that bounce and the pulses return to, so a button added with another
// scale would jump on its first tap.
RefPtr<Sprite> DressupView::addButton(const char* file, Vec2 at, bool visible) {
    RefPtr<Sprite> b = Sprite::create(file);
    b->setPosition(at);
    b->setScale(POSM());
    b->setVisible(visible);
    addChild(b, 1);
    return b;
}

// --- timers ---


void DressupView::keyPadTouch() { setKeypadEnabled(true); }

// Praise is marked busy while the opening clip starts, so an item picked at once does not set off
// a praise clip over it.
void DressupView::StartPhaseVocal() {
    playEffectOnce(kOpeningClip);
    praiseBusy_ = true;
    scheduleOnce([this] { RandomEnable(); }, 1.1f, "RandomEnable");
}

void DressupView::RandomEnable() { praiseBusy_ = false; }

// Runs 1 s after a category's first use. The release of praise is scheduled before the checks, so
// it happens even when the room goes on unfinished.
void DressupView::PhaseComplate() {
    scheduleOnce([this] { RandomEnable(); }, 1.0f, "RandomEnable");
    if (categoriesUsed_ < dressup::kCategoryCount || finished_) return;
    // A done button already in motion is left alone; otherwise a second endless pulse would be
    // laid over the first.
    if (done_->numberOfRunningActions() > 0) return;
    const float m = POSM();
    done_->runAction(act::forever({act::scaleTo(0.4f, 1.1f * m), act::scaleTo(0.4f, m)}));
}

void DressupView::stopMultiClickOnSharing() { shareBusy_ = false; }



void DressupView::RandomApprecition() {
    const auto& clips = dressup::praiseClips();
    playPraise(clips.data(), clips.size());
}

// The newest call wins in both directions. A 2.1 s lock followed 1 s later by a 5 s one opens
// touch at 6 s; a 5 s lock followed 1 s later by a 0.5 s one opens it at 1.5 s.
void DressupView::lockTouch(float seconds) {
    setTouchEnabled(false);
    // The newest lock decides: a shorter one still pending must not cut it short.
    unschedule("TouchEnable");
    scheduleOnce([this] { TouchEnable(); }, seconds, "TouchEnable");
}

void DressupView::holdPraise(float seconds) {
    praiseBusy_ = true;
    scheduleOnce([this] { RandomEnable(); }, seconds, "RandomEnable");
}

// The count goes up at once but is looked at a second later. The fifth first use brings it to 5,
// the number PhaseComplate needs before the button pulses.
void DressupView::countCategoryUse() {
    ++categoriesUsed_;
    scheduleOnce([this] { PhaseComplate(); }, 1.0f, "PhaseComplate");
}

// --- input ---

void DressupView::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches[0]) return;
    // Stored before anything is dispatched, because the wardrobe asks for this point through its
    // hook to start an item's flight under the finger.
    touchPoint_ = convertToNodeSpace(touches[0]->location);
    if (wardrobe_->touchButtons(touchPoint_)) return;
    if (touchFinishControls(touchPoint_)) return;
    // Thumbnails get the world position, as they are children of panels that each convert it into
    // their own space.
    wardrobe_->touchThumbnails(touches[0]->location);
}

void DressupView::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches[0]) return;
    touchPoint_ = convertToNodeSpace(touches[0]->location);
    girl_->lookAt(touchPoint_);
}

void DressupView::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // Comes before the guard so that the eyes go back even when the touch list is empty.
    girl_->lookAhead();
    if (touches.empty() || !touches[0]) return;
    const Vec2 p = convertToNodeSpace(touches[0]->location);
    engine::logf(engine::LogLevel::Debug, "dress-up", "ccp(POSX*%2.0f,POSY*%2.0f)", double(p.x), double(p.y));
}

void DressupView::onTouchesCancelled(const std::vector<engine::Touch*>&) { girl_->lookAhead(); }

bool DressupView::touchFinishControls(Vec2 p) {
    // The visibility test matters: done and share stand almost on the same spot (720 and 712
    // across), and once done is hidden a tap there must reach share. Done can be used before all
    // five categories have been tried.
    if (done_->isVisible() && done_->boundingBox().containsPoint(p)) {
        if (!finished_) finish();
        return true;
    }
    if (!finished_) return false;
    if (share_->isVisible() && share_->boundingBox().containsPoint(p)) {
        if (!shareBusy_) shareFinishedPicture();
        return true;
    }
    if (home_->isVisible() && home_->boundingBox().containsPoint(p)) {
        goHome();
        return true;
    }
    return false;
}

void DressupView::bounce(engine::Node* node) {
    const float m = POSM();
    node->runAction(engine::EaseBackInOut::create(act::seq({act::scaleTo(0.25f, 1.1f * m), act::scaleTo(0.25f, m)})));
}

// finished_ is set first, so the wardrobe's hook reports it from here on. The pulse is stopped and
// the scale put back before the bounce, since stopping can leave the button at any size between 1
// and 1.1 times its rest.
void DressupView::finish() {
    finished_ = true;
    done_->stopAllActions();
    done_->setScale(POSM());
    bounce(done_.get());
    playButtonClick();
    lockTouch(kDoneLock);
    if (setting_) setting_->HideSettingPanel();
    done_->setVisible(false);
    share_->setVisible(true);
    home_->setVisible(true);
    const float m = POSM();
    // This pulse has no end of its own; goHome stops it.
    home_->runAction(act::forever({act::scaleTo(0.4f, 1.1f * m), act::scaleTo(0.4f, m)}));
    wardrobe_->setControlsVisible(false);
    playEffectOnce(kFinishedClip);
    // The room keeps the shower's 2 s itself: leaving cancels it with the room's other
    // timers, and a sparkle still pending in the celebration layer cannot take its place.
    scheduleOnce(
        [this] {
            // Tested when the timer fires, not when it is set, so the current handle counts.
            if (particles_) particles_->ResetParticle(true, Vec2(0, 0), 0, true);
        },
        kShowerDelay, "CompletionShower");
}

void DressupView::shareFinishedPicture() {
    lockTouch(kShareLock);
    shareBusy_ = true;
    scheduleOnce([this] { stopMultiClickOnSharing(); }, kShareBusySeconds, "stopMultiClickOnSharing");
    playButtonClick();
    bounce(share_.get());
    engine::TextureCache::instance().removeAll();

    // The picture is the whole design area without the two buttons, even when the
    // room is drawn squeezed.
    RefPtr<engine::RenderCanvas> canvas = engine::RenderCanvas::create(768, 1024);
    canvas->setPosition(design(384, 512));
    share_->setVisible(false);
    home_->setVisible(false);
    // The scale and the two buttons are changed only around the drawing and put back before the
    // method returns, so the screen does not show the altered room. The drawing has to end before
    // the old scale is restored, or the picture would be squeezed too.
    const float sx = scaleX(), sy = scaleY();
    setScaleX(1);
    setScaleY(1);
    canvas->begin();
    canvas->drawNode(this);
    canvas->end();
    setScaleX(sx);
    setScaleY(sy);
    share_->setVisible(true);
    home_->setVisible(true);
    // The file is written in the background. The timer keeps its own copy of the job handle and
    // asks it for the result before opening the share sheet.
    auto saving = canvas->saveToFileInBackground(kShareFile, false);
    setVisible(true);
    // Without a fresh file there is nothing to hand over.
    scheduleOnce([saving] { if (saving->wait()) demoClass::Open_Share_Sheet(); }, SettingPanel::kShareSheetDelay,
                 "ShareSheet");
}

void DressupView::goHome() {
    home_->stopAllActions();
    home_->setScale(POSM());
    playButtonClick();
    bounce(home_.get());
    // No timer turns touch on again here, unlike lockTouch, so a second tap cannot start another
    // scene change during the fade.
    setTouchEnabled(false);
    engine::Director::instance().replaceScene(hubScene(), engine::Director::Transition::Fade);
}

// --- the settings panel's share ---

void DressupView::HideOnShare() {
    lockTouch(kShareLock);
    wardrobe_->setControlsVisible(false);
    done_->setVisible(false);
}

// Meant for a room not yet finished: it shows the done button without asking finished_. finish
// hides the settings panel that these two hooks serve.
void DressupView::ShowOnShare() {
    wardrobe_->setControlsVisible(true);
    done_->setVisible(true);
}
