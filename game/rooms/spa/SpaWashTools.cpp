// The spa's washing and mask tools: soap, the three showers, the four towels, the
// cream applier and the spray bottle (they paint a mask by erasing the dirt
// snapshot), the steamer, and the drops the water leaves for the towels.
#include <cstdint>

#include "engine/action/FadeTo.h"
#include "engine/action/JumpBy.h"
#include "engine/action/Move.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "game/rooms/spa/SpaView.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/ScreenFit.h"

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr double kRandomMax = 4294967295.0;

bool overlaps(const engine::Node* a, const engine::Node* b) { return a->boundingBox().intersectsRect(b->boundingBox()); }

}  // namespace

void SpaView::setDropAnimation() {
    const float s = POSM();
    for (auto& drop : drops_) {
        drop->stopAllActions();
        const float d = float(double(engine::random32()) * 1.2 / kRandomMax + 0.3);
        const float f = float(double(engine::random32()) * 0.05 / kRandomMax);
        drop->runAction(act::forever({act::wait(d), engine::FadeTo::create(f, 255),
                                      engine::MoveBy::create(1.0f, design(0, -5)), act::wait(0.2f),
                                      engine::MoveBy::create(0, design(0, 5))}));
        drop->runAction(act::forever({act::wait(d + 0.5f), act::scaleTo(0.5f, 0), act::wait(0.2f), act::scaleTo(0, s)}));
    }
}

// --- soap ---

void SpaView::startSoap() {
    stopEyeBlink();
    park(soapPick_.get());
    playEffectOnce(kTap);
    whichTool_ = Soap;
    bubbles_->setPosition(touch_ + design(0, 70));
    bubbles_->reset();
    soapHand_->setPosition(touch_ + design(0, 40));
}

void SpaView::moveSoap() {
    if (setting_) setting_->HideSettingPanel();
    bubbles_->setPosition(touch_ + design(0, 70));
    soapHand_->setPosition(touch_ + design(0, 40));
    const Rect soap = soapHand_->boundingBox();
    bool allFoamed = true;
    for (auto& foam : foam_) {
        if (foam->boundingBox().intersectsRect(soap)) {
            setTowelIcons(150);
            stopDrops();
            gatedClip("soap rub.mp3", 0.68f);
            if (foam->opacity() < 200) foam->setOpacity(uint8_t(foam->opacity() + 2));
        }
        allFoamed = allFoamed && foam->opacity() >= 200;
    }
    if (!allFoamed) return;
    if (!soaped_) {
        soaped_ = true;
        soapStage_ = 1;
        playEffectOnce("GOOD JOB .mp3");
        count();
    }
    if (!rinsed_) celebrate(0.01f);
    // The soap has done its part until the shower rinses it off.
    icon(0)->setOpacity(150);
    soapPick_->setOpacity(150);
    touchEndAction();
}

// --- showers ---

void SpaView::startShower() {
    isTouch_ = true;
    stopEyeBlink();
    playEffectOnce(kTap);
    showerEffectId_ = engine::AudioEngine::shared().playEffect("Spa_Shower.mp3", true);
    showerHand_->setPosition(touch_);
    showerSpray_->setPosition(touch_ + design(-80, 100));
    showerSpray_->reset();
}

void SpaView::moveShower() {
    if (setting_) setting_->HideSettingPanel();
    const float top = 650 * POSY();
    if (touch_.y > top) {
        showerHand_->setPosition(touch_.x, top);
        showerSpray_->setPosition(touch_.x - 80 * POSX(), 750 * POSY());
        showerProbe_->setPosition(touch_.x - 150 * POSX(), 740 * POSY());
    } else {
        showerHand_->setPosition(touch_);
        showerSpray_->setPosition(touch_ + design(-80, 100));
        showerProbe_->setPosition(touch_ + design(-150, 90));
    }
    const Rect probe = showerProbe_->boundingBox();
    const auto rinse = [](Sprite* s) {
        if (s->opacity() <= 10) return;
        const int o = s->opacity() - 2;
        s->setOpacity(uint8_t(o < 10 ? 0 : o));
    };

    if (whichTool_ == Shower0) {
        bool rinsedAll = true;
        for (auto& foam : foam_) {
            if (foam->boundingBox().intersectsRect(probe)) {
                rinse(foam.get());
                if (soapStage_ == 1) rinse(soapDust_.get());
            }
            rinsedAll = rinsedAll && foam->opacity() <= 10;
        }
        if (!rinsedAll || !(body(2)->boundingBox().intersectsRect(probe) || body(3)->boundingBox().intersectsRect(probe)))
            return;
        if (!rinsed_ && soapStage_ == 1) {
            rinsed_ = true;
            soapStage_ = 2;
            count();
            soapDust_->setScale(0);
            celebrate(0.01f);
            playEffectOnce("COOL SHOWER.mp3");
        }
        scheduleOnce([this] { touchEndAction(); }, 1.5f, "touchEndAction");
        setDropAnimation();
        icon(Towel0)->setOpacity(255);
        soapPick_->setOpacity(255);
        icon(0)->setOpacity(255);
        return;
    }

    if (whichTool_ == Shower1) {
        // The mask is washed from its right side only.
        if (!(touch_.y > 468 * POSY() && touch_.x > 541 * POSX())) return;
        if (maskArea().intersectsRect(probe) && !maskWashed_) {
            // One more wash per move: the longer the finger works, the faster the mask goes.
            showerProbe_->runAction(act::forever({act::wait(1.0f), act::call([this] { setShower(); })}));
        }
        return;
    }

    // Page 2: the water lifts the cucumber slices off the eyes.
    if (overlaps(detailParts().sliceHand[0].get(), showerProbe_.get()) || overlaps(detailParts().sliceHand[1].get(), showerProbe_.get())) {
        if (!isSFX_) {
            isSFX_ = true;
            sfxEffectId_ = playEffectOnce("cucumber pick out.mp3");
        }
        if (!slicesWashed_ && cucumberStage_ == 1) {
            slicesWashed_ = true;
            cucumberStage_ = 2;
            count();
            celebrate(0.01f);
        }
        for (size_t k = 0; k < 2; ++k) {
            detailParts().slicePick[k]->runAction(act::seq({act::wait(1.0f), act::scaleTo(0, POSX(), POSY())}));
            Sprite* slice = detailParts().sliceHand[k].get();
            slice->runAction(
                act::seq({engine::MoveBy::create(0.7f, design(0, -500)), act::call([this, slice] { park(slice); })}));
        }
        if (!slicesWashedPraise_ && !maskWashed_ && detail_->sliceOnEye(0) && detail_->sliceOnEye(1)) {
            slicesWashedPraise_ = true;
            voiceClip("GOOD JOB .mp3");
        }
    } else if (!(body(2)->boundingBox().intersectsRect(probe) || body(3)->boundingBox().intersectsRect(probe))) {
        return;
    }
    maskWashed_ = true;
    showerProbe_->stopAllActions();
    icon(Towel2)->setOpacity(255);
    scheduleOnce([this] { touchEndAction(); }, 1.5f, "touchEndAction");
    setDropAnimation();
    clearRenderTexture();
    resetMasks();
    maskPainted_ = false;
    detail_->clearSlices();
}

void SpaView::setShower() {
    if (maskWashed_) {
        showerProbe_->stopAllActions();
        return;
    }
    if (whichTool_ != Shower1) return;
    const int o = creamMask_->opacity() - 2;
    creamMask_->setOpacity(uint8_t(o < 0 ? 0 : o));
    if (creamMask_->opacity() >= 6) return;
    creamMask_->setZOrder(-10);
    creamMask_->setOpacity(255);
    if (!creamWashCounted_ && creamStage_ == 1) {
        creamWashCounted_ = true;
        creamStage_ = 2;
        count();
        celebrate(0.01f);
    }
    if (!maskDustCleared_ && maskPainted_) {
        maskDustCleared_ = true;
        maskDust_->setScale(0);
        voiceClip("GOOD JOB .mp3");
    }
    maskWashed_ = true;
    showerProbe_->stopAllActions();
    sprayMask_->setZOrder(-10);
    sprayMask_->setOpacity(255);
    icon(Towel1)->setOpacity(255);
    clearRenderTexture();
    setDropAnimation();
    touchEndAction();
}

// --- towels ---

void SpaView::startTowel() {
    isTouch_ = true;
    playEffectOnce(kTap);
    if (icon(whichTool_)->opacity() == 255) {
        stopEyeBlink();
        towelHand_->setPosition(touch_);
    } else {
        whichTool_ = kNoTool;
    }
}

void SpaView::moveTowel() {
    if (setting_) setting_->HideSettingPanel();
    towelHand_->setPosition(touch_);
    eraser_->setScale(POSM());
    eraser_->setPosition(touch_ + design(-20, 150));
    if (overlaps(eraser_.get(), creamMask_.get())) gatedClip("towel.mp3", 0.8f);
    const Rect wipe = eraser_->boundingBox();
    bool dropsLeft = false;
    for (auto& drop : drops_) {
        if (drop->boundingBox().intersectsRect(wipe)) {
            drop->stopAllActions();
            drop->setOpacity(0);
        }
        dropsLeft = dropsLeft || drop->numberOfRunningActions() > 0;
    }
    if (dropsLeft) return;

    struct Dried {
        int tool;
        int* stage;
        int from;
        bool* once;
        const char* clip;
    };
    const Dried rows[] = {
        {Towel0, &soapStage_, 2, &dried0_, "VERY NICE .mp3"},
        {Towel1, &creamStage_, 2, &dried1_, "VERY GOOD .mp3"},
        {Towel2, &cucumberStage_, 2, &dried2_, "THAT'S VERY NICE .mp3"},
        {Towel6, &steamStage_, 1, &dried6_, "THAT'S VERY NICE .mp3"},
    };
    const int tool = whichTool_;
    for (const Dried& row : rows) {
        if (row.tool != tool || *row.stage != row.from || *row.once) continue;
        *row.once = true;
        playEffectOnce(row.clip);
        *row.stage = row.from + 1;
        celebrate(0.01f);
        count();
    }
    icon(tool)->setOpacity(150);
    if (detail_->bothSlicesOnEyes() && maskWashed_) {
        detail_->slicesDried();
        maskWashed_ = false;
    }
    touchEndAction();
    resetMasks();
    maskWashed_ = maskPainted_ = false;
}

// --- masks ---

void SpaView::startCream() {
    isTouch_ = true;
    playEffectOnce(kTap);
    creamPick_->stopAllActions();
    creamPick_->setPosition(icon(3)->position() + design(70, 30));
    creamPick_->runAction(engine::JumpBy::create(0.5f, Vec2(), 5 * POSY(), 1));
    whichTool_ = CreamApplier;
    creamMask_->setZOrder(29);
    maskWashed_ = false;
    // A wash was under way: the mask starts again from a fresh snapshot.
    if (creamMask_->opacity() != 255) clearRenderTexture();
    stopDrops();
    creamMask_->setOpacity(255);
    setRenderTexture();
}

void SpaView::startSpray() {
    isTouch_ = true;
    playEffectOnce(kTap);
    sprayHand_->stopAllActions();
    sprayHand_->setPosition(touch_ + design(0, 60));
    sprayMask_->stopAllActions();
    sprayMask_->setZOrder(29);
    if (sprayMask_->opacity() != 255) clearRenderTexture();
    stopDrops();
    sprayMask_->setOpacity(255);
    setRenderTexture();
}

void SpaView::moveMask(bool cream) {
    setTowelIcons(150);
    if (cream) {
        creamPick_->stopAllActions();
        creamPick_->setScale(0);
    }
    if (setting_) setting_->HideSettingPanel();
    if (cream) creamHand_->setPosition(touch_ + design(-100, 0));
    else sprayHand_->setPosition(touch_ + design(0, 60));
    eraser_->setScale(POSM() * 0.5f);
    eraser_->setRotation(float(engine::random32() % 360u));
    if (overlaps(eraser_.get(), creamMask_.get()))
        cream ? gatedClip("mask spred.mp3", 1.0f) : gatedClip("spray.mp3", 0.3f);

    // Erase the snapshot along the stroke, one stamp per unit of travel.
    const Vec2 offset = cream ? design(-70, 190) : design(-50, 220);
    const float d = stroke_.distance(strokePrev_);
    // A move too short to stamp leaves the canvas closed: there is nothing to publish.
    if (d > 1) {
        snapshot_->begin();
        const int n = int(d);
        for (int i = 0; i < n; ++i) {
            eraser_->setPosition(stroke_ + (strokePrev_ - stroke_) * (float(i) / d) + offset);
            snapshot_->drawNode(eraser_.get());
        }
        snapshot_->end();
    }
    const Rect stamp = eraser_->boundingBox();
    bool all = true;
    for (size_t i = 0; i < spa::kCheckPoints.size(); ++i) {
        const Rect cp(design(spa::kCheckPoints[i]),
                      engine::Size(spa::kCheckPointSize * POSX(), spa::kCheckPointSize * POSY()));
        if (cp.intersectsRect(stamp)) checkTouched_[i] = true;
        all = all && checkTouched_[i];
    }
    if (!all) return;
    if (cream) {
        if (!creamCounted_) {
            creamCounted_ = true;
            count();
            ++creamStage_;
            voiceClip("GREAT MASK .mp3");
        }
        if (!creamWashCounted_) celebrate(0.01f);
    } else if (!sprayDone_) {
        sprayDone_ = true;
        count();
        celebrate(0.01f);
        voiceClip("FEELING FRESH .mp3");
    }
    maskPainted_ = true;
    clearRenderTexture();
    touchEndAction();
}

// --- steamer ---

void SpaView::startSteamer() {
    isTouch_ = true;
    sfxEffectId_ = engine::AudioEngine::shared().playEffect("steam machine.mp3", true);
    steamerHand_->setPosition(touch_);
    steam_->setPosition(touch_ + design(0, 50));
}

void SpaView::moveSteamer() {
    if (setting_) setting_->HideSettingPanel();
    steamerHand_->setPosition(touch_);
    steam_->setPosition(touch_ + design(0, 50));
    if (maskArea().containsPoint(touch_) && !steamArmed_) {
        steamArmed_ = true;
        unschedule("steamComplete");
        scheduleOnce([this] { steamComplete(); }, 2.0f, "steamComplete");
    }
}

void SpaView::steamComplete() {
    steamArmed_ = false;
    icon(Towel6)->setOpacity(255);
    setDropAnimation();
    touchEndAction();
    if (!steamPraised_) {
        steamPraised_ = true;
        voiceClip("I LOVE THE STEAM .mp3");
    }
    if (!steamCounted_) {
        steamCounted_ = true;
        ++steamStage_;
        count();
        celebrate(0.2f);
    }
}
