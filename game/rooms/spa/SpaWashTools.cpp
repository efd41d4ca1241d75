// The spa's washing and mask tools: soap, the three showers, the four towels, the
// cream applier and the spray bottle (they paint a mask by erasing the dirt
// snapshot), the steamer, and the drops the water leaves for the towels.
#include <cstdint>
#include <utility>

#include "engine/action/FadeTo.h"
#include "engine/action/JumpBy.h"
#include "engine/action/Move.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "game/rooms/spa/SpaWashTools.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/ScreenFit.h"

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// Largest 32-bit unsigned value, the divisor that turns a 32-bit random number into a fraction
// from 0 to 1.
constexpr double kRandomMax = 4294967295.0;

// Compares the two boxes just as boundingBox() returns them, with no conversion between parents,
// so both nodes have to be measured in the same coordinates.
bool overlaps(const engine::Node* a, const engine::Node* b) { return a->boundingBox().intersectsRect(b->boundingBox()); }

}  // namespace

SpaWashTools::SpaWashTools(engine::Node* room, SpaShared& shared, Hooks hooks)
    : room_(room), shared_(shared), hooks_(std::move(hooks)) {}

// Gives each drop two endless loops, one that shows and slides it and one that shrinks it. These
// running actions are also the mark of a wet face: moveTowel() takes a drop without them as dry.
void SpaWashTools::setDropAnimation() {
    const float s = POSM();
    for (auto& drop : parts_.drops) {
        // A shower can get here again while the drops already run; stopping them first keeps a
        // second pair of loops from piling up on the same sprite.
        drop->stopAllActions();
        // The wait lies between 0.3 and 1.5 seconds, so the drops do not fall in step; a random
        // fraction of 0.5 gives 0.9.
        const float d = float(double(engine::random32()) * 1.2 / kRandomMax + 0.3);
        const float f = float(double(engine::random32()) * 0.05 / kRandomMax);
        drop->runAction(act::forever({act::wait(d), engine::FadeTo::create(f, 255),
                                      engine::MoveBy::create(1.0f, design(0, -5)), act::wait(0.2f),
                                      engine::MoveBy::create(0, design(0, 5))}));
        // This loop lasts d + 1.2 seconds (0.5 extra wait, 0.5 shrink, 0.2 pause), the same as the
        // slide loop but for its short fade, so the drop is nearly gone when it jumps back up.
        drop->runAction(act::forever({act::wait(d + 0.5f), act::scaleTo(0.5f, 0), act::wait(0.2f), act::scaleTo(0, s)}));
    }
}

// --- soap ---

void SpaWashTools::startSoap() {
    hooks_.stopEyeBlink();
    park(parts_.soapPick.get());
    playEffectOnce(spa::kTap);
    shared_.tool = spa::Soap;
    parts_.bubbles->setPosition(shared_.touch + design(0, 70));
    parts_.bubbles->reset();
    parts_.soapHand->setPosition(shared_.touch + design(0, 40));
}

// Runs once per finger move. Each foam patch under the soap gains a little opacity, and the step
// is complete when every patch has reached 200, however many strokes that takes.
void SpaWashTools::moveSoap() {
    hooks_.hideSettings();
    parts_.bubbles->setPosition(shared_.touch + design(0, 70));
    parts_.soapHand->setPosition(shared_.touch + design(0, 40));
    const Rect soap = parts_.soapHand->boundingBox();
    bool allFoamed = true;
    for (auto& foam : parts_.foam) {
        if (foam->boundingBox().intersectsRect(soap)) {
            // Fresh foam takes the towels away again: startTowel() accepts only an icon at opacity
            // 255, so 150 both dims and locks them.
            hooks_.setTowelIcons(150);
            stopDrops();
            shared_.gatedClip("soap rub.mp3", 0.68f);
            // A patch starting at 0 needs 100 touching moves to reach 200. The test before the
            // addition caps it at 201, far from overflowing the byte.
            if (foam->opacity() < 200) foam->setOpacity(uint8_t(foam->opacity() + 2));
        }
        allFoamed = allFoamed && foam->opacity() >= 200;
    }
    if (!allFoamed) return;
    // Only the first full soaping moves the chain from 0 to 1 and counts; soaping again later
    // leaves the stage where it is.
    if (!soaped_) {
        soaped_ = true;
        soapStage_ = 1;
        playEffectOnce("GOOD JOB .mp3");
        hooks_.count();
    }
    if (!rinsed_) hooks_.celebrate(0.01f);
    // The soap has done its part until the shower rinses it off.
    hooks_.icon(0)->setOpacity(150);
    parts_.soapPick->setOpacity(150);
    hooks_.putBack();
}

// --- showers ---

void SpaWashTools::startShower() {
    // The tool number is not set here, unlike in startSoap(); moveShower() reads shared_.tool to
    // tell the three showers apart, so it has to be set by the caller.
    shared_.locked = true;
    hooks_.stopEyeBlink();
    playEffectOnce(spa::kTap);
    // The id is kept because stopShowerSound() needs it to end this sound.
    showerEffectId_ = engine::AudioEngine::shared().playEffect("Spa_Shower.mp3", true);
    parts_.showerHand->setPosition(shared_.touch);
    parts_.showerSpray->setPosition(shared_.touch + design(-80, 100));
    parts_.showerSpray->reset();
}

void SpaWashTools::moveShower() {
    hooks_.hideSettings();
    // Above this height the shower follows the finger only sideways. The two branches meet at the
    // limit: a touch at 650 puts the spray at 750 and the probe at 740 either way, so nothing
    // jumps.
    const float top = 650 * POSY();
    if (shared_.touch.y > top) {
        parts_.showerHand->setPosition(shared_.touch.x, top);
        parts_.showerSpray->setPosition(shared_.touch.x - 80 * POSX(), 750 * POSY());
        parts_.showerProbe->setPosition(shared_.touch.x - 150 * POSX(), 740 * POSY());
    } else {
        parts_.showerHand->setPosition(shared_.touch);
        parts_.showerSpray->setPosition(shared_.touch + design(-80, 100));
        parts_.showerProbe->setPosition(shared_.touch + design(-150, 90));
    }
    const Rect probe = parts_.showerProbe->boundingBox();
    // Takes 2 off per call and never wraps below zero. From 200 the foam stops at 10, while from
    // 201 it passes 11 and then drops to 0; that is why an opacity of 10 or less counts as rinsed
    // below.
    const auto rinse = [](Sprite* s) {
        if (s->opacity() <= 10) return;
        const int o = s->opacity() - 2;
        s->setOpacity(uint8_t(o < 10 ? 0 : o));
    };

    if (shared_.tool == spa::Shower0) {
        bool rinsedAll = true;
        for (auto& foam : parts_.foam) {
            if (foam->boundingBox().intersectsRect(probe)) {
                rinse(foam.get());
                // Runs once for each foam patch under the probe, so the dust fades faster where
                // patches lie close together.
                if (soapStage_ == 1) rinse(parts_.soapDust.get());
            }
            rinsedAll = rinsedAll && foam->opacity() <= 10;
        }
        // Clean foam alone is not enough: the water must also be over body part 2 or 3. Foam that
        // was never applied passes the first test, so showering an unsoaped face still wets it and
        // lights the towel, but counts nothing.
        if (!rinsedAll || !(hooks_.body(2)->boundingBox().intersectsRect(probe) || hooks_.body(3)->boundingBox().intersectsRect(probe)))
            return;
        if (!rinsed_ && soapStage_ == 1) {
            rinsed_ = true;
            soapStage_ = 2;
            hooks_.count();
            parts_.soapDust->setScale(0);
            hooks_.celebrate(0.01f);
            playEffectOnce("COOL SHOWER.mp3");
        }
        // The shower stays in hand for another 1.5 seconds before it is put back.
        room_->scheduleOnce([this] { hooks_.putBack(); }, 1.5f, "touchEndAction");
        setDropAnimation();
        hooks_.icon(spa::Towel0)->setOpacity(255);
        // Undoes the dimming that moveSoap() applied, so soaping can be repeated.
        parts_.soapPick->setOpacity(255);
        hooks_.icon(0)->setOpacity(255);
        return;
    }

    if (shared_.tool == spa::Shower1) {
        // The mask is washed from its right side only.
        if (!(shared_.touch.y > 468 * POSY() && shared_.touch.x > 541 * POSX())) return;
        if (maskArea().intersectsRect(probe) && !maskWashed_) {
            // One more wash per move: the longer the finger works, the faster the mask goes.
            parts_.showerProbe->runAction(act::forever({act::wait(1.0f), act::call([this] { setShower(); })}));
        }
        return;
    }

    // Page 2: the water lifts the cucumber slices off the eyes.
    if (overlaps(shared_.sliceHand[0].get(), parts_.showerProbe.get()) || overlaps(shared_.sliceHand[1].get(), parts_.showerProbe.get())) {
        shared_.rubOnce("cucumber pick out.mp3");
        // Stage 1 is reached through advanceCucumber(), once both slices lie on the eyes. Washing
        // them off moves the chain to 2, the stage the matching towel waits for.
        if (!slicesWashed_ && cucumberStage_ == 1) {
            slicesWashed_ = true;
            cucumberStage_ = 2;
            hooks_.count();
            hooks_.celebrate(0.01f);
        }
        for (size_t k = 0; k < 2; ++k) {
            // The slices in hand slide down out of view and park, while their picks on the panel
            // grow back after a second.
            shared_.slicePick[k].get()->runAction(act::seq({act::wait(1.0f), act::scaleTo(0, POSX(), POSY())}));
            Sprite* slice = shared_.sliceHand[k].get();
            slice->runAction(
                act::seq({engine::MoveBy::create(0.7f, design(0, -500)), act::call([slice] { park(slice); })}));
        }
        // Has to run before maskWashed_ is set and slicesOff() is called below, since it reads the
        // state those two change.
        if (!slicesWashedPraise_ && !maskWashed_ && shared_.sliceOnEye[0] && shared_.sliceOnEye[1]) {
            slicesWashedPraise_ = true;
            hooks_.voiceClip("GOOD JOB .mp3");
        }
    } else if (!(hooks_.body(2)->boundingBox().intersectsRect(probe) || hooks_.body(3)->boundingBox().intersectsRect(probe))) {
        return;
    }
    // Reached by washing off slices or simply by wetting body part 2 or 3. Either way the face
    // ends with no mask, a cleared snapshot, running drops and a lit towel.
    maskWashed_ = true;
    parts_.showerProbe->stopAllActions();
    hooks_.icon(spa::Towel2)->setOpacity(255);
    room_->scheduleOnce([this] { hooks_.putBack(); }, 1.5f, "touchEndAction");
    setDropAnimation();
    hooks_.clearSnapshot();
    resetMasks();
    maskPainted_ = false;
    shared_.slicesOff();
}

void SpaWashTools::setShower() {
    // Several loops may call this method; once one of them has finished the wash, a call still to
    // come must not complete it a second time.
    if (maskWashed_) {
        parts_.showerProbe->stopAllActions();
        return;
    }
    if (shared_.tool != spa::Shower1) return;
    // From 255 it takes 125 calls to get below 6 (255 - 250 = 5). One loop calls once a second, so
    // ten loops started by ten moves need about 13 seconds. The clamp keeps the byte from
    // wrapping.
    const int o = parts_.creamMask->opacity() - 2;
    parts_.creamMask->setOpacity(uint8_t(o < 0 ? 0 : o));
    if (parts_.creamMask->opacity() >= 6) return;
    // The washed mask moves behind the face before it regains full opacity, so it does not
    // reappear and is whole for the next painting.
    parts_.creamMask->setZOrder(-10);
    parts_.creamMask->setOpacity(255);
    // Only a mask that was fully painted has brought the chain to 1, so washing an unfinished one
    // ends the wash without counting it.
    if (!creamWashCounted_ && creamStage_ == 1) {
        creamWashCounted_ = true;
        creamStage_ = 2;
        hooks_.count();
        hooks_.celebrate(0.01f);
    }
    if (!maskDustCleared_ && maskPainted_) {
        maskDustCleared_ = true;
        parts_.maskDust->setScale(0);
        hooks_.voiceClip("GOOD JOB .mp3");
    }
    maskWashed_ = true;
    parts_.showerProbe->stopAllActions();
    parts_.sprayMask->setZOrder(-10);
    parts_.sprayMask->setOpacity(255);
    hooks_.icon(spa::Towel1)->setOpacity(255);
    hooks_.clearSnapshot();
    setDropAnimation();
    hooks_.putBack();
}

// --- towels ---

void SpaWashTools::startTowel() {
    shared_.locked = true;
    playEffectOnce(spa::kTap);
    // Opacity 255 is the permission to use a towel: the showers and the steamer grant it, and
    // soaping, painting a mask or drying takes it back. A dimmed towel is dropped from the hand at
    // once.
    if (hooks_.icon(shared_.tool)->opacity() == 255) {
        hooks_.stopEyeBlink();
        parts_.towelHand->setPosition(shared_.touch);
    } else {
        shared_.tool = spa::kNoTool;
    }
}

void SpaWashTools::moveTowel() {
    hooks_.hideSettings();
    parts_.towelHand->setPosition(shared_.touch);
    parts_.eraser->setScale(POSM());
    // The eraser sprite serves as the wiping area, set off from the towel's own position; it is
    // not drawn into the snapshot here.
    parts_.eraser->setPosition(shared_.touch + design(-20, 150));
    if (overlaps(parts_.eraser.get(), parts_.creamMask.get())) shared_.gatedClip("towel.mp3", 0.8f);
    const Rect wipe = parts_.eraser->boundingBox();
    bool dropsLeft = false;
    for (auto& drop : parts_.drops) {
        if (drop->boundingBox().intersectsRect(wipe)) {
            drop->stopAllActions();
            drop->setOpacity(0);
        }
        // A drop that still has running actions is still wet. Drying goes on only when the last
        // one has been wiped, over as many moves as needed.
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
    // Each row ties a towel to its chain: the stage it needs, its once-flag and its clip. Soap
    // goes 1 foamed, 2 rinsed, 3 dried. The steam row starts from 1 because steaming has no rinse
    // in between.
    const Dried rows[] = {
        {spa::Towel0, &soapStage_, 2, &dried0_, "VERY NICE .mp3"},
        {spa::Towel1, &creamStage_, 2, &dried1_, "VERY GOOD .mp3"},
        {spa::Towel2, &cucumberStage_, 2, &dried2_, "THAT'S VERY NICE .mp3"},
        {spa::Towel6, &steamStage_, 1, &dried6_, "THAT'S VERY NICE .mp3"},
    };
    const int tool = shared_.tool;
    for (const Dried& row : rows) {
        // A towel used at another stage, or for a second time, still dries the face and is put
        // back but is not counted.
        if (row.tool != tool || *row.stage != row.from || *row.once) continue;
        *row.once = true;
        playEffectOnce(row.clip);
        *row.stage = row.from + 1;
        hooks_.celebrate(0.01f);
        hooks_.count();
    }
    // Locks the towel until water or steam wets the face again.
    hooks_.icon(tool)->setOpacity(150);
    if (shared_.bothSlices && maskWashed_) {
        shared_.bothSlices = false;
        maskWashed_ = false;
    }
    hooks_.putBack();
    resetMasks();
    maskWashed_ = maskPainted_ = false;
}

// --- masks ---

void SpaWashTools::startCream() {
    shared_.locked = true;
    playEffectOnce(spa::kTap);
    parts_.creamPick->stopAllActions();
    parts_.creamPick->setPosition(hooks_.icon(3)->position() + design(70, 30));
    parts_.creamPick->runAction(engine::JumpBy::create(0.5f, Vec2(), 5 * POSY(), 1));
    shared_.tool = spa::CreamApplier;
    parts_.creamMask->setZOrder(29);
    maskWashed_ = false;
    // A wash was under way: the mask starts again from a fresh snapshot.
    if (parts_.creamMask->opacity() != 255) hooks_.clearSnapshot();
    stopDrops();
    parts_.creamMask->setOpacity(255);
    // The mask is opaque from the start; the player seems to paint it because moveMask() erases
    // the dirt drawn here.
    hooks_.drawSnapshot();
}

void SpaWashTools::startSpray() {
    shared_.locked = true;
    playEffectOnce(spa::kTap);
    parts_.sprayHand->stopAllActions();
    parts_.sprayHand->setPosition(shared_.touch + design(0, 60));
    // Stops the fade that fadeSpray() may still be running; otherwise it would go on making the
    // mask transparent under the new strokes. A mask caught in or after that fade is below 255 and
    // gets a cleared snapshot.
    parts_.sprayMask->stopAllActions();
    parts_.sprayMask->setZOrder(29);
    if (parts_.sprayMask->opacity() != 255) hooks_.clearSnapshot();
    stopDrops();
    parts_.sprayMask->setOpacity(255);
    hooks_.drawSnapshot();
}

// Serves both the cream and the spray, which differ in hand sprite, offset, sound and counting. A
// mask is finished when every check point has been touched, not when the whole snapshot is erased.
void SpaWashTools::moveMask(bool cream) {
    hooks_.setTowelIcons(150);
    if (cream) {
        parts_.creamPick->stopAllActions();
        parts_.creamPick->setScale(0);
    }
    hooks_.hideSettings();
    if (cream) parts_.creamHand->setPosition(shared_.touch + design(-100, 0));
    else parts_.sprayHand->setPosition(shared_.touch + design(0, 60));
    parts_.eraser->setScale(POSM() * 0.5f);
    // A new angle for each move keeps the edge of the stroke from looking regular.
    parts_.eraser->setRotation(float(engine::random32() % 360u));
    if (overlaps(parts_.eraser.get(), parts_.creamMask.get()))
        cream ? shared_.gatedClip("mask spred.mp3", 1.0f) : shared_.gatedClip("spray.mp3", 0.3f);

    // Erase the snapshot along the stroke, one stamp per unit of travel.
    const Vec2 offset = cream ? design(-70, 190) : design(-50, 220);
    const float d = shared_.stroke.distance(shared_.strokePrev);
    // A move too short to stamp leaves the canvas closed: there is nothing to publish.
    if (d > 1) {
        shared_.snapshot->begin();
        // Stamps run from the newest point back towards the previous one. A move of 4.5 units
        // gives 4 stamps, at 0, 0.22, 0.44 and 0.67 of the way. The check d > 1 also keeps the
        // division away from zero.
        const int n = int(d);
        for (int i = 0; i < n; ++i) {
            parts_.eraser->setPosition(shared_.stroke + (shared_.strokePrev - shared_.stroke) * (float(i) / d) + offset);
            shared_.snapshot->drawNode(parts_.eraser.get());
        }
        shared_.snapshot->end();
    }
    // This is the box of the last stamp placed, so each move tests one position against the check
    // points.
    const Rect stamp = parts_.eraser->boundingBox();
    bool all = true;
    for (size_t i = 0; i < spa::kCheckPoints.size(); ++i) {
        const Rect cp(design(spa::kCheckPoints[i]),
                      engine::Size(spa::kCheckPointSize * POSX(), spa::kCheckPointSize * POSY()));
        // Touched points stay set across moves, so they can be covered in any order until
        // clearCheckPoints() resets them.
        if (cp.intersectsRect(stamp)) checkTouched_[i] = true;
        all = all && checkTouched_[i];
    }
    if (!all) return;
    if (cream) {
        if (!creamCounted_) {
            creamCounted_ = true;
            hooks_.count();
            // Runs only once, taking the cream chain from 0 to 1, the stage setShower() expects
            // before it counts the wash.
            ++creamStage_;
            hooks_.voiceClip("GREAT MASK .mp3");
        }
        if (!creamWashCounted_) hooks_.celebrate(0.01f);
    } else if (!sprayDone_) {
        sprayDone_ = true;
        hooks_.count();
        hooks_.celebrate(0.01f);
        hooks_.voiceClip("FEELING FRESH .mp3");
    }
    maskPainted_ = true;
    // Removing what is left of the dirt picture shows the mask whole, including spots between the
    // check points that no stroke reached.
    hooks_.clearSnapshot();
    hooks_.putBack();
}

// --- steamer ---

void SpaWashTools::startSteamer() {
    shared_.locked = true;
    shared_.rubClip("steam machine.mp3", true);
    parts_.steamerHand->setPosition(shared_.touch);
    parts_.steam->setPosition(shared_.touch + design(0, 50));
}

void SpaWashTools::moveSteamer() {
    hooks_.hideSettings();
    parts_.steamerHand->setPosition(shared_.touch);
    parts_.steam->setPosition(shared_.touch + design(0, 50));
    // The finger itself must be inside the mask area, not the steam. The flag keeps later moves
    // from restarting the two seconds, and leaving the area does not cancel them.
    if (maskArea().containsPoint(shared_.touch) && !steamArmed_) {
        steamArmed_ = true;
        room_->unschedule("steamComplete");
        room_->scheduleOnce([this] { steamComplete(); }, 2.0f, "steamComplete");
    }
}

void SpaWashTools::steamComplete() {
    // Cleared first so that the steamer can be used again; later rounds wet the face and light the
    // towel but neither praise nor count.
    steamArmed_ = false;
    hooks_.icon(spa::Towel6)->setOpacity(255);
    setDropAnimation();
    hooks_.putBack();
    if (!steamPraised_) {
        steamPraised_ = true;
        hooks_.voiceClip("I LOVE THE STEAM .mp3");
    }
    if (!steamCounted_) {
        steamCounted_ = true;
        ++steamStage_;
        hooks_.count();
        hooks_.celebrate(0.2f);
    }
}

// Leaves the drops without actions, which moveTowel() reads as dry; setDropAnimation() fades them
// in again.
void SpaWashTools::stopDrops() {
    for (auto& d : parts_.drops) {
        d->stopAllActions();
        d->setOpacity(0);
    }
}

// --- masks and the room's resets ---

Rect SpaWashTools::maskArea() const {
    // A missing, cut or garbled mask picture stands in as a small checker or a box of no
    // use: the wash, the steam and the powder could never reach it, and the room could
    // not be finished. The spray mask covers the same area; failing both, the mask's size.
    const engine::TextureCache& cache = engine::TextureCache::instance();
    if (!cache.isPlaceholder(kCreamMask)) return parts_.creamMask->boundingBox();
    if (!cache.isPlaceholder(kSprayMask)) return parts_.sprayMask->boundingBox();
    const Vec2 c = parts_.creamMask->position();
    const engine::Size size(kMaskSize.width * POSX(), kMaskSize.height * POSY());
    // Turns the mask's centre into the corner that Rect starts from: at scale 1 the box begins 210
    // left of and 230 below the centre.
    return Rect(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height);
}

void SpaWashTools::resetMasks() {
    for (Sprite* m : {parts_.creamMask.get(), parts_.sprayMask.get()}) {
        m->setZOrder(-10);
        m->setOpacity(255);
    }
}

void SpaWashTools::stopShowerSound() { engine::AudioEngine::shared().stopEffect(showerEffectId_); }

void SpaWashTools::fadeSpray(int tool) {
    if (tool == spa::SprayBottle) parts_.sprayMask->runAction(engine::FadeTo::create(1.0f, 0));
}

// Parked sprites are so far off that their boxes meet nothing on the face. The soap is left out
// because returnSoap() handles it along with its dish.
void SpaWashTools::parkHands() {
    for (Sprite* s : {parts_.sprayHand.get(), parts_.steamerHand.get(), parts_.showerProbe.get(),
                      parts_.creamHand.get(), parts_.eraser.get(), parts_.showerHand.get(), parts_.towelHand.get()})
        park(s);
}

void SpaWashTools::stopWater() {
    // Also ends the wash loops that moveShower() hung on the probe, so the mask stops fading once
    // the shower is put back.
    parts_.showerProbe->stopAllActions();
    park(parts_.steam.get());
    parts_.showerSpray->stop();
    parts_.bubbles->stop();
}

void SpaWashTools::returnSoap(int tool) {
    // The soap goes back to its dish whenever it is in hand: a second finger may have
    // picked another tool while the first still held it.
    if (tool == spa::Soap || parts_.soapHand->position() != kParked) {
        parts_.soapPick->setPosition(design(267, 77));
        park(parts_.soapHand.get());
    }
}

// Needed because moveMask() shrinks the pick to nothing while the cream is being spread.
void SpaWashTools::restoreCreamPick() { parts_.creamPick->setScale(POSX()); }

// Clears the foam but not the stage or the once-flag, so a soaping already counted stays counted.
void SpaWashTools::dropSoaping() {
    for (auto& f : parts_.foam) f->setOpacity(0);
    hooks_.icon(0)->setOpacity(255);
    parts_.soapPick->setOpacity(255);
}

void SpaWashTools::dropMasks() {
    resetMasks();
    maskPainted_ = maskWashed_ = false;
}

// Both steps are needed: a timer left running would finish the steaming after the page has turned,
// and a flag left set would keep moveSteamer() from ever starting a new one.
void SpaWashTools::disarmSteam() {
    steamArmed_ = false;
    room_->unschedule("steamComplete");
}
