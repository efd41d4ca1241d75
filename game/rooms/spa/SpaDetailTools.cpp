// The spa's detail tools, each treating one part of the face: cucumber slices and eye
// patches on the eyes, the pimple remover and the cotton bud, the tweezer, the nose
// strip, the dot cleaner and the powder applier.
#include <cstdint>

#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/base/Log.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ParticleEmitter.h"
#include "game/effects/ParticleSetup.h"
#include "game/rooms/spa/SpaView.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/ScreenFit.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// A one-shot sparkle in the body layer where something came off the face.
void sparkle(engine::Node* body, const char* file, Vec2 at) {
    engine::RefPtr<engine::ParticleEmitter> e = engine::ParticleEmitter::create(file);
    e->setScale(POSM());
    e->setPosition(at);
    // Each removal adds one; spent ones leave so the face does not fill up with them.
    e->setAutoRemoveOnFinish(true);
    body->addChild(e, 1000);
}

}  // namespace

// --- cucumber slices and eye patches ---

void SpaView::startEyeItem(Sprite* inHand) {
    playEffectOnce(kTap);
    isTouch_ = true;
    maskWashed_ = false;
    stopDrops();
    inHand->setZOrder(51);
    inHand->setPosition(touch_ + design(0, 70));
}

void SpaView::moveSlice(int k) {
    Sprite* slice = sliceHand_[size_t(k)].get();
    setTowelIcons(150);
    if (setting_) setting_->HideSettingPanel();
    slice->setPosition(touch_ + design(0, 80));
    for (int eye = 0; eye < 2; ++eye) {
        Sprite* area = body(2 + eye);
        if (sliceOnEye_[size_t(eye)] || !area->boundingBox().containsPoint(touch_ + design(0, 100))) continue;
        stopEyeBlink();
        sliceOnEye_[size_t(eye)] = true;
        slice->setPosition(area->position() - design(0, 100));
        slice->setZOrder(51);
        slicePlaced_[size_t(k)] = true;
        touchEndAction();
        setIsSFX();
        sfxEffectId_ = playEffectOnce("lemon put.mp3");
        // One slice covers one eye.
        break;
    }
    bothSlices_ = sliceOnEye_[0] && sliceOnEye_[1];
    if (!bothSlices_) return;
    if (!slicesCounted_) {
        slicesCounted_ = true;
        count();
        celebrate(0.01f);
        ++cucumberStage_;
    }
    if (!slicesPraised_) {
        slicesPraised_ = true;
        cucumberDust_[0]->setScale(0);
        cucumberDust_[1]->setScale(0);
        voiceClip("VERY NATURAL .mp3");
    }
}

void SpaView::movePatch(int k) {
    const size_t i = size_t(k);
    setTowelIcons(150);
    if (setting_) setting_->HideSettingPanel();
    patchHand_[i]->setPosition(touch_ + design(0, 80));
    patchMarkers_[i]->setVisible(true);
    Sprite* area = body(2 + k);
    if (!patchOnEye_[i] && area->boundingBox().containsPoint(touch_ + design(0, 200))) {
        stopEyeBlink();
        patchMarkers_[i]->setVisible(false);
        patchOnEye_[i] = true;
        park(patchHand_[i].get());
        patchOnFace_[i]->setPosition(area->position() + design(k == 0 ? -7.0f : 7.0f, -35));
        patchPlaced_[i] = true;
        touchEndAction();
        setIsSFX();
        sfxEffectId_ = playEffectOnce("lemon put.mp3");
    }
    bothPatches_ = patchOnEye_[0] && patchOnEye_[1];
    if (!bothPatches_) return;
    // Both patches worked: they come off after a second and the dark rings are gone.
    for (size_t e = 0; e < 2; ++e) {
        patchPick_[e]->runAction(act::seq({act::wait(1.0f), act::scaleTo(0.5f, POSX(), POSY())}));
        Sprite* onFace = patchOnFace_[e].get();
        onFace->runAction(act::seq({act::wait(1.0f), engine::MoveBy::create(0.5f, design(0, -500)),
                                    act::call([this, onFace] { park(onFace); })}));
        park(patchMarkers_[e].get());
        eyeDust_[e]->setScale(0);
        park(eyeDust_[e].get());
        patchOnEye_[e] = patchPlaced_[e] = false;
    }
    setEyeBlink();
    if (!patchesCounted_) {
        patchesCounted_ = true;
        count();
        celebrate(0.01f);
    }
    if (!patchesPraised_) {
        patchesPraised_ = true;
        cucumberDust_[0]->setScale(0);
        cucumberDust_[1]->setScale(0);
        voiceClip("PERFECT .mp3");
    }
}

// --- pimple remover and cotton bud ---

void SpaView::clearBlemish(Sprite* blemish, Sprite* marker, const char* clip) {
    sparkle(body_.get(), "New_pimple.plist", blemish->position());
    blemish->setScale(0);
    park(blemish);
    marker->setVisible(false);
    setIsSFX();
    sfxEffectId_ = playEffectOnce(clip);
}

void SpaView::startPimpleRemover() {
    isTouch_ = true;
    for (size_t k = 0; k < 6; ++k)
        if (pimples_[k]->scaleX() > 0) pimpleMarkers_[k]->setVisible(true);
    pimpleHand_->setPosition(touch_);
}

void SpaView::movePimpleRemover() {
    if (setting_) setting_->HideSettingPanel();
    pimpleHand_->setPosition(touch_);
    const Vec2 tip = touch_ + design(-100, 200);
    bool all = true;
    for (size_t k = 0; k < 6; ++k) {
        if (pimples_[k]->scaleX() > 0 && pimpleMarkers_[k]->boundingBox().containsPoint(tip))
            clearBlemish(pimples_[k].get(), pimpleMarkers_[k].get(), "pimple remove.mp3");
        all = all && pimples_[k]->scaleX() == 0;
    }
    if (!all || pimplesDone_) return;
    pimplesDone_ = true;
    touchEndAction();
    sfxEffectId_ = playEffectOnce("pimple remove.mp3");
    celebrate(0.2f);
    count();
    voiceClip("NO PIMPLES .mp3");
}

void SpaView::pickCottonBud() {
    const Vec2 p = panelPoint();
    if (budPick_->opacity() != 255 || !budPick_->boundingBox().containsPoint(p)) return;
    playEffectOnce(kTap);
    whichTool_ = CottonBud;
    isTouch_ = true;
    for (size_t k = 0; k < 6; ++k)
        if (traces_[k]->scaleX() > 0) traceMarkers_[k]->setVisible(true);
    park(budPick_.get());
    budHand_->setPosition(touch_ + design(-5, 0));
}

void SpaView::moveCottonBud() {
    if (setting_) setting_->HideSettingPanel();
    budHand_->setPosition(touch_ + design(50, 0));
    const Vec2 tip = touch_ + design(-20, 180);
    bool all = true;
    for (size_t k = 0; k < 6; ++k) {
        if (traces_[k]->scaleX() > 0 && traceMarkers_[k]->boundingBox().containsPoint(tip))
            clearBlemish(traces_[k].get(), traceMarkers_[k].get(), "Cotton bud clean.mp3");
        all = all && traces_[k]->scaleX() == 0;
    }
    if (!all || tracesDone_) return;
    tracesDone_ = true;
    touchEndAction();
    celebrate(0.2f);
    count();
    voiceClip("WONDERFUL .mp3");
}

// --- tweezer ---

void SpaView::startTweezer() {
    playEffectOnce(kTap);
    isTouch_ = true;
    stopEyeBlink();
    // The patches make way for the tweezer.
    for (int k = 0; k < 2; ++k) {
        patchOnEye_[size_t(k)] = patchPlaced_[size_t(k)] = false;
        slideOffEye(k, false, true);
    }
    bothPatches_ = false;
    for (size_t n = 0; n < eyebrows_.size(); ++n) {
        const float sx = eyebrows_[n]->scaleX();
        if (n % 2 == 0 && sx > 0) {
            engine::logf(engine::LogLevel::Debug, "spa", "i1=%d", int(n));
            eyebrowMarkers_[0]->setVisible(true);
        } else if (n % 2 == 1 && sx < 0) {
            engine::logf(engine::LogLevel::Debug, "spa", "i2=%d", int(n));
            eyebrowMarkers_[1]->setVisible(true);
        }
    }
    tweezerHand_->setPosition(touch_);
}

void SpaView::moveTweezer() {
    if (setting_) setting_->HideSettingPanel();
    tweezerHand_->setPosition(touch_);
    eyebrowProbe_->setPosition(touch_ + design(-130, 180));
    const engine::Rect probe = eyebrowProbe_->boundingBox();
    bool all = true;
    for (size_t n = 0; n < eyebrows_.size(); ++n) {
        Sprite* hair = eyebrows_[n].get();
        if (hair->scaleX() != 0 && hair->boundingBox().intersectsRect(probe)) {
            playEffectOnce("eyebrow hair pick.mp3");
            sparkle(body_.get(), "eyebrow_pra.plist", hair->position());
            eyebrowMarkers_[n % 2]->setVisible(false);
            hair->setScale(0);
            park(hair);
            setEyeBrowRemoverAnimation();
        }
        all = all && hair->scaleX() == 0;
    }
    if (!all || eyebrowsDone_) return;
    eyebrowsDone_ = true;
    touchEndAction();
    celebrate(0.01f);
    voiceClip("THAT'S NICE .mp3");
    count();
}

void SpaView::setEyeBrowRemoverAnimation() {
    setIsSFX();
    sfxEffectId_ = playEffectOnce("eyebrow hair pick.mp3");
    tweezerHand_->runAction(engine::Animate::create(
        engine::Animation::create({"Spa_Tweezer-Use_Close.png", "Spa_Tweezer-Use_Open.png"}, 0.1f, 2)));
}

// --- nose strip ---

void SpaView::pickNoseStrip() {
    const Vec2 p = panelPoint();
    if (stripPick_->opacity() != 255 || !stripPick_->boundingBox().containsPoint(p)) return;
    playEffectOnce(kTap);
    whichTool_ = NoseStrip;
    noseMarker_->setVisible(true);
    park(stripPick_.get());
    stripHand_->setPosition(touch_ + design(0, 60));
}

void SpaView::moveNoseStrip() {
    if (setting_) setting_->HideSettingPanel();
    stripHand_->setPosition(touch_ + design(0, 60));
    if (!noseMarker_->boundingBox().containsPoint(touch_ + design(0, 170))) return;
    // Laid on the nose: the box has no second strip.
    stripPick_->setOpacity(0);
    whichTool_ = kNoTool;
    touchEndAction();
    sfxEffectId_ = playEffectOnce("tape release.mp3");
    stripOnFace_->setPosition(noseMarker_->position() + design(-10, 0));
    stripMarker_->setPosition(noseMarker_->position());
    park(noseMarker_.get());
}

void SpaView::pullNoseStrip() {
    // The marker lies in the squeezed body layer: the touch is taken there too, so the
    // strip is pulled where it is drawn.
    if (!stripMarker_->boundingBox().containsPoint(stroke_)) return;
    isTouch_ = true;
    park(stripMarker_.get());
    noseDots_->setScale(0);
    stripOnFace_->runAction(engine::MoveBy::create(1.0f, design(0, -500)));
    stripPick_->setOpacity(150);
    icon(13)->setOpacity(150);
    setIsSFX();
    sfxEffectId_ = playEffectOnce("Nose tap.mp3");
    scheduleOnce([this] { setNoseDirtSFX(); }, 0.5f, "setNoseDirtSFX");
    if (particles_) particles_->ResetParticle(false, creamMask_->position(), 1.3f, true);
}

void SpaView::setNoseDirtSFX() {
    icon(13)->setOpacity(150);
    if (noseDone_) return;
    noseDone_ = true;
    count();
    voiceClip("HMM ALL THE BLACKHEADS ARE REMOVED .mp3");
}

// --- dot cleaner ---

void SpaView::pickDotCleaner() {
    const Vec2 p = panelPoint();
    if (tubePick_->opacity() != 255 || !tubePick_->boundingBox().containsPoint(p)) return;
    creamDirtMarkers_[0]->setVisible(true);
    creamDirtMarkers_[1]->setVisible(true);
    playEffectOnce(kTap);
    whichTool_ = DotCleaner;
    tubePick_->setVisible(false);
    tubeHand_->setPosition(touch_ + design(0, 40));
}

void SpaView::moveDotCleaner() {
    if (setting_) setting_->HideSettingPanel();
    tubeHand_->setPosition(touch_ + design(0, 40));
    eyebrowProbe_->setPosition(touch_ + design(0, 120));
    const engine::Rect probe = eyebrowProbe_->boundingBox();
    for (size_t k = 0; k < 2; ++k) {
        Sprite* spot = creamDirt_[k].get();
        if (!spot->boundingBox().intersectsRect(probe)) continue;
        creamDirtMarkers_[k]->setVisible(false);
        if (spot->opacity() <= 10) continue;
        gatedClip("Powder drag.mp3", 1.0f);
        spot->setOpacity(uint8_t(spot->opacity() - 4));
        if (spot->opacity() < 50) {
            park(creamDirtMarkers_[k].get());
            spot->setOpacity(0);
            if (particles_) particles_->ResetParticle(false, spot->position(), 0.01f, true);
        }
    }
    if (creamDirt_[0]->opacity() >= 11 || creamDirt_[1]->opacity() >= 11 || dotCleanerDone_) return;
    dotCleanerDone_ = true;
    if (!creamDirtDone_) {
        creamDirtDone_ = true;
        for (size_t k = 0; k < 2; ++k) {
            park(creamDirt_[k].get());
            park(creamDirtMarkers_[k].get());
        }
        playEffectOnce("VERY BEAUTIFUL .mp3");
        count();
    }
    touchEndAction();
}

// --- powder ---

void SpaView::pickPowder() {
    const Vec2 p = panelPoint();
    if (powderPick_->opacity() != 255 || !powderPick_->boundingBox().containsPoint(p)) return;
    playEffectOnce(kTap);
    whichTool_ = PowderApplier;
    powderPuff_->setPosition(touch_ + design(-27, 85));
    powderPuff_->reset();
    powderPick_->setVisible(false);
    powderHand_->setPosition(touch_ + design(0, 40));
}

void SpaView::movePowder() {
    if (setting_) setting_->HideSettingPanel();
    powderPuff_->setPosition(touch_ + design(-27, 85));
    powderHand_->setPosition(touch_ + design(0, 40));
    if (!powderHand_->boundingBox().intersectsRect(maskArea())) return;
    gatedClip("brush.mp3", 1.0f);
    if (touch_.y > 550 * POSY()) {
        // Kept over the face long enough, the powder has set and the applier goes back.
        scheduleOnce([this] { PowderDone(); }, 0.9f, "PowderDone");
        scheduleOnce([this] { touchEndAction(); }, 1.0f, "touchEndAction");
    }
}

void SpaView::PowderDone() { powderDone_ = true; }
