// The spa's detail tools, each treating one part of the face: cucumber slices and eye
// patches on the eyes, the pimple remover and the cotton bud, the tweezer, the nose
// strip, the dot cleaner and the powder applier.
#include <cstdint>
#include <utility>

#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/base/Log.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ParticleEmitter.h"
#include "game/effects/ParticleSetup.h"
#include "game/rooms/spa/SpaDetailTools.h"
#include "game/rooms/spa/SpaTables.h"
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

// Only stores the references and takes over the hooks. The sprites in parts_ are still null here,
// and the methods use them unchecked, so the room has to fill parts() before it calls a tool
// method.
SpaDetailTools::SpaDetailTools(engine::Node* room, SpaShared& shared, Hooks hooks)
    : room_(room), shared_(shared), hooks_(std::move(hooks)) {}

// --- cucumber slices and eye patches ---

void SpaDetailTools::startEyeItem(Sprite* inHand) {
    // Shared pick-up step for a slice or a patch. The item is raised to z 51 and shown 70 design
    // units above the finger; the move methods then carry it at 80.
    playEffectOnce(spa::kTap);
    shared_.locked = true;
    hooks_.unwashMask();
    hooks_.stopDrops();
    inHand->setZOrder(51);
    inHand->setPosition(shared_.touch + design(0, 70));
}

// Carries slice k and drops it on the first free eye whose area contains the point 100 design
// units above the touch. Either slice fits either eye, so two pairs of flags are kept: slice 1
// laid on the first eye sets sliceOnEye[0] and slicePlaced[1].
void SpaDetailTools::moveSlice(int k) {
    Sprite* slice = shared_.sliceHand[size_t(k)].get();
    hooks_.setTowelIcons(150);
    hooks_.hideSettings();
    slice->setPosition(shared_.touch + design(0, 80));
    for (int eye = 0; eye < 2; ++eye) {
        Sprite* area = hooks_.body(2 + eye);
        if (shared_.sliceOnEye[size_t(eye)] || !area->boundingBox().containsPoint(shared_.touch + design(0, 100))) continue;
        hooks_.stopEyeBlink();
        shared_.sliceOnEye[size_t(eye)] = true;
        slice->setPosition(area->position() - design(0, 100));
        slice->setZOrder(51);
        // Has to be set before putBack: the put-back step backToPlates parks a slice in hand that
        // is not marked as placed. The slice on the eye is the very sprite that was in hand, so it
        // would vanish from the face.
        shared_.slicePlaced[size_t(k)] = true;
        hooks_.putBack();
        shared_.stopRubbing();
        shared_.rubClip("lemon put.mp3");
        // One slice covers one eye.
        break;
    }
    shared_.bothSlices = shared_.sliceOnEye[0] && shared_.sliceOnEye[1];
    if (!shared_.bothSlices) return;
    // clearEyes frees the eyes but leaves this flag set, so laying both slices again after a page
    // turn neither counts a second care step nor advances the cucumber chain again.
    if (!slicesCounted_) {
        slicesCounted_ = true;
        hooks_.count();
        hooks_.celebrate(0.01f);
        hooks_.advanceCucumber();
    }
    if (!slicesPraised_) {
        slicesPraised_ = true;
        parts_.cucumberDust[0]->setScale(0);
        parts_.cucumberDust[1]->setScale(0);
        hooks_.voiceClip("VERY NATURAL .mp3");
    }
}

// Carries patch k, which fits only its own eye: patch 0 goes with body part 2, patch 1 with body
// part 3. The marker shows where it belongs while it is carried, and the eye is tested 200 design
// units above the touch, well above the drawn patch.
void SpaDetailTools::movePatch(int k) {
    const size_t i = size_t(k);
    hooks_.setTowelIcons(150);
    hooks_.hideSettings();
    parts_.patchHand[i]->setPosition(shared_.touch + design(0, 80));
    parts_.patchMarkers[i]->setVisible(true);
    Sprite* area = hooks_.body(2 + k);
    if (!patchOnEye_[i] && area->boundingBox().containsPoint(shared_.touch + design(0, 200))) {
        hooks_.stopEyeBlink();
        parts_.patchMarkers[i]->setVisible(false);
        patchOnEye_[i] = true;
        // Unlike a slice, a patch changes sprites on landing: the one in hand is parked and
        // patchOnFace takes its place, shifted 7 design units outwards from the area's position,
        // to the left for patch 0 and to the right for patch 1.
        park(parts_.patchHand[i].get());
        parts_.patchOnFace[i]->setPosition(area->position() + design(k == 0 ? -7.0f : 7.0f, -35));
        patchPlaced_[i] = true;
        hooks_.putBack();
        shared_.stopRubbing();
        shared_.rubClip("lemon put.mp3");
    }
    // Worked out after putBack, and left true when the loop below clears the per-eye flags.
    // backToPlates relies on that to leave the picks alone while they wait to grow back.
    bothPatches_ = patchOnEye_[0] && patchOnEye_[1];
    if (!bothPatches_) return;
    // Both patches worked: they come off after a second and the dark rings are gone.
    for (size_t e = 0; e < 2; ++e) {
        parts_.patchPick[e]->runAction(act::seq({act::wait(1.0f), act::scaleTo(0.5f, POSX(), POSY())}));
        // The plain pointer is enough for the callback because the action runs on that same
        // sprite. The patch waits 1 second, slides down for 0.5 and is then parked, so it is off
        // the face after 1.5 seconds.
        Sprite* onFace = parts_.patchOnFace[e].get();
        onFace->runAction(act::seq({act::wait(1.0f), engine::MoveBy::create(0.5f, design(0, -500)),
                                    act::call([onFace] { park(onFace); })}));
        park(parts_.patchMarkers[e].get());
        parts_.eyeDust[e]->setScale(0);
        park(parts_.eyeDust[e].get());
        // Clearing the flags lets the patches be laid again later. The once-flags below still
        // hold, so a second round plays the same removal without another count or praise.
        patchOnEye_[e] = patchPlaced_[e] = false;
    }
    hooks_.setEyeBlink();
    if (!patchesCounted_) {
        patchesCounted_ = true;
        hooks_.count();
        hooks_.celebrate(0.01f);
    }
    if (!patchesPraised_) {
        patchesPraised_ = true;
        parts_.cucumberDust[0]->setScale(0);
        parts_.cucumberDust[1]->setScale(0);
        hooks_.voiceClip("PERFECT .mp3");
    }
}

// --- pimple remover and cotton bud ---

void SpaDetailTools::clearBlemish(Sprite* blemish, Sprite* marker, const char* clip) {
    sparkle(hooks_.bodyLayer(), "New_pimple.plist", blemish->position());
    blemish->setScale(0);
    park(blemish);
    marker->setVisible(false);
    shared_.stopRubbing();
    shared_.rubClip(clip);
}

void SpaDetailTools::startPimpleRemover() {
    shared_.locked = true;
    // Points out only the pimples still there; those removed on an earlier turn have scale 0 and
    // keep their markers hidden.
    for (size_t k = 0; k < 6; ++k)
        if (parts_.pimples[k]->scaleX() > 0) parts_.pimpleMarkers[k]->setVisible(true);
    parts_.pimpleHand->setPosition(shared_.touch);
}

void SpaDetailTools::movePimpleRemover() {
    hooks_.hideSettings();
    parts_.pimpleHand->setPosition(shared_.touch);
    // The working point is the remover's tip, not the finger. In design units, a touch at (400,
    // 300) tests the markers at (300, 500).
    const Vec2 tip = shared_.touch + design(-100, 200);
    bool all = true;
    for (size_t k = 0; k < 6; ++k) {
        if (parts_.pimples[k]->scaleX() > 0 && parts_.pimpleMarkers[k]->boundingBox().containsPoint(tip))
            clearBlemish(parts_.pimples[k].get(), parts_.pimpleMarkers[k].get(), "pimple remove.mp3");
        // Checked after the removal above, so the move that takes the last pimple also finishes
        // the step. A pimple left at any other scale keeps it open.
        all = all && parts_.pimples[k]->scaleX() == 0;
    }
    if (!all || pimplesDone_) return;
    pimplesDone_ = true;
    hooks_.putBack();
    shared_.rubClip("pimple remove.mp3");
    hooks_.celebrate(0.2f);
    hooks_.count();
    hooks_.voiceClip("NO PIMPLES .mp3");
}

// The pick lies on the panel, so it is tested with the panel's touch point, while the bud in hand
// follows shared_.touch. A pick that is not fully opaque cannot be taken.
void SpaDetailTools::pickCottonBud() {
    const Vec2 p = shared_.panel;
    if (parts_.budPick->opacity() != 255 || !parts_.budPick->boundingBox().containsPoint(p)) return;
    playEffectOnce(spa::kTap);
    shared_.tool = spa::CottonBud;
    shared_.locked = true;
    for (size_t k = 0; k < 6; ++k)
        if (parts_.traces[k]->scaleX() > 0) parts_.traceMarkers[k]->setVisible(true);
    // Parked rather than hidden; hideMarkers brings it back beside its icon on put-back.
    park(parts_.budPick.get());
    parts_.budHand->setPosition(shared_.touch + design(-5, 0));
}

// Works like movePimpleRemover, on the traces. The bud is drawn 50 design units right of the
// finger while its tip is tested 20 to the left and 180 above, so the two offsets have to change
// together.
void SpaDetailTools::moveCottonBud() {
    hooks_.hideSettings();
    parts_.budHand->setPosition(shared_.touch + design(50, 0));
    const Vec2 tip = shared_.touch + design(-20, 180);
    bool all = true;
    for (size_t k = 0; k < 6; ++k) {
        if (parts_.traces[k]->scaleX() > 0 && parts_.traceMarkers[k]->boundingBox().containsPoint(tip))
            clearBlemish(parts_.traces[k].get(), parts_.traceMarkers[k].get(), "Cotton bud clean.mp3");
        all = all && parts_.traces[k]->scaleX() == 0;
    }
    if (!all || tracesDone_) return;
    tracesDone_ = true;
    hooks_.putBack();
    hooks_.celebrate(0.2f);
    hooks_.count();
    hooks_.voiceClip("WONDERFUL .mp3");
}

// --- tweezer ---

void SpaDetailTools::startTweezer() {
    playEffectOnce(spa::kTap);
    shared_.locked = true;
    hooks_.stopEyeBlink();
    // The patches make way for the tweezer.
    for (int k = 0; k < 2; ++k) {
        patchOnEye_[size_t(k)] = patchPlaced_[size_t(k)] = false;
        // Only the patches are sent away. Slices lying on the eyes keep their places and their
        // flags.
        slideOffEye(k, false, true);
    }
    bothPatches_ = false;
    // The hairs of the two brows alternate in the array: even ones have a positive scaleX and
    // belong to marker 0, odd ones are mirrored with a negative scaleX and belong to marker 1. A
    // brow gets its marker only while it still has a hair.
    for (size_t n = 0; n < parts_.eyebrows.size(); ++n) {
        const float sx = parts_.eyebrows[n]->scaleX();
        if (n % 2 == 0 && sx > 0) {
            engine::logf(engine::LogLevel::Debug, "spa", "i1=%d", int(n));
            parts_.eyebrowMarkers[0]->setVisible(true);
        } else if (n % 2 == 1 && sx < 0) {
            engine::logf(engine::LogLevel::Debug, "spa", "i2=%d", int(n));
            parts_.eyebrowMarkers[1]->setVisible(true);
        }
    }
    parts_.tweezerHand->setPosition(shared_.touch);
}

void SpaDetailTools::moveTweezer() {
    hooks_.hideSettings();
    parts_.tweezerHand->setPosition(shared_.touch);
    // The probe sprite stands for the tweezer's tip. It has to be moved before its box is read, or
    // the hairs would be tested against the previous position.
    parts_.eyebrowProbe->setPosition(shared_.touch + design(-130, 180));
    const engine::Rect probe = parts_.eyebrowProbe->boundingBox();
    bool all = true;
    for (size_t n = 0; n < parts_.eyebrows.size(); ++n) {
        Sprite* hair = parts_.eyebrows[n].get();
        // Compared with 0 and not with "greater than 0", because the mirrored hairs have a
        // negative scale. One move can pluck several hairs if the probe touches them together.
        if (hair->scaleX() != 0 && hair->boundingBox().intersectsRect(probe)) {
            playEffectOnce("eyebrow hair pick.mp3");
            sparkle(hooks_.bodyLayer(), "eyebrow_pra.plist", hair->position());
            // The first hair plucked from a brow already hides that brow's marker, even though
            // others remain.
            parts_.eyebrowMarkers[n % 2]->setVisible(false);
            hair->setScale(0);
            park(hair);
            setEyeBrowRemoverAnimation();
        }
        all = all && hair->scaleX() == 0;
    }
    if (!all || eyebrowsDone_) return;
    eyebrowsDone_ = true;
    hooks_.putBack();
    hooks_.celebrate(0.01f);
    hooks_.voiceClip("THAT'S NICE .mp3");
    hooks_.count();
}

// Restarts the rubbing clip for the plucked hair and snaps the tweezer shut and open again.
void SpaDetailTools::setEyeBrowRemoverAnimation() {
    shared_.stopRubbing();
    shared_.rubClip("eyebrow hair pick.mp3");
    parts_.tweezerHand->runAction(engine::Animate::create(
        engine::Animation::create({"Spa_Tweezer-Use_Close.png", "Spa_Tweezer-Use_Open.png"}, 0.1f, 2)));
}

// --- nose strip ---

void SpaDetailTools::pickNoseStrip() {
    const Vec2 p = shared_.panel;
    if (parts_.stripPick->opacity() != 255 || !parts_.stripPick->boundingBox().containsPoint(p)) return;
    playEffectOnce(spa::kTap);
    shared_.tool = spa::NoseStrip;
    parts_.noseMarker->setVisible(true);
    park(parts_.stripPick.get());
    parts_.stripHand->setPosition(shared_.touch + design(0, 60));
}

void SpaDetailTools::moveNoseStrip() {
    hooks_.hideSettings();
    parts_.stripHand->setPosition(shared_.touch + design(0, 60));
    // Laying the strip parks this marker, so later moves no longer reach the code below.
    if (!parts_.noseMarker->boundingBox().containsPoint(shared_.touch + design(0, 170))) return;
    // Laid on the nose: the box has no second strip.
    parts_.stripPick->setOpacity(0);
    shared_.tool = spa::kNoTool;
    hooks_.putBack();
    shared_.rubClip("tape release.mp3");
    // The strip on the face and the marker that will catch the pull both take their place from the
    // nose marker, so it may be parked only after these two lines.
    parts_.stripOnFace->setPosition(parts_.noseMarker->position() + design(-10, 0));
    parts_.stripMarker->setPosition(parts_.noseMarker->position());
    park(parts_.noseMarker.get());
}

// Second half of the nose strip: a touch on the laid strip pulls it off. Parking the marker at
// once keeps a second touch from pulling again, and the step itself is counted half a second later
// by setNoseDirtSFX.
void SpaDetailTools::pullNoseStrip() {
    // The marker lies in the squeezed body layer: the touch is taken there too, so the
    // strip is pulled where it is drawn.
    if (!parts_.stripMarker->boundingBox().containsPoint(shared_.stroke)) return;
    shared_.locked = true;
    park(parts_.stripMarker.get());
    parts_.noseDots->setScale(0);
    parts_.stripOnFace->runAction(engine::MoveBy::create(1.0f, design(0, -500)));
    // Dimmed but visible again. As pickNoseStrip asks for opacity 255, the used strip cannot be
    // taken from the panel.
    parts_.stripPick->setOpacity(150);
    hooks_.icon(13)->setOpacity(150);
    shared_.stopRubbing();
    shared_.rubClip("Nose tap.mp3");
    room_->scheduleOnce([this] { setNoseDirtSFX(); }, 0.5f, "setNoseDirtSFX");
    hooks_.celebrate(1.3f);
}

void SpaDetailTools::setNoseDirtSFX() {
    hooks_.icon(13)->setOpacity(150);
    if (noseDone_) return;
    noseDone_ = true;
    hooks_.count();
    hooks_.voiceClip("HMM ALL THE BLACKHEADS ARE REMOVED .mp3");
}

// --- dot cleaner ---

void SpaDetailTools::pickDotCleaner() {
    const Vec2 p = shared_.panel;
    if (parts_.tubePick->opacity() != 255 || !parts_.tubePick->boundingBox().containsPoint(p)) return;
    parts_.creamDirtMarkers[0]->setVisible(true);
    parts_.creamDirtMarkers[1]->setVisible(true);
    playEffectOnce(spa::kTap);
    shared_.tool = spa::DotCleaner;
    // Hidden in place instead of parked; hideMarkers makes it visible again on put-back.
    parts_.tubePick->setVisible(false);
    parts_.tubeHand->setPosition(shared_.touch + design(0, 40));
}

// Fades the two cream spots while the probe, set 120 design units above the finger, overlaps them.
// It borrows the tweezer's probe sprite, so the two tools cannot be in use together.
void SpaDetailTools::moveDotCleaner() {
    hooks_.hideSettings();
    parts_.tubeHand->setPosition(shared_.touch + design(0, 40));
    parts_.eyebrowProbe->setPosition(shared_.touch + design(0, 120));
    const engine::Rect probe = parts_.eyebrowProbe->boundingBox();
    for (size_t k = 0; k < 2; ++k) {
        Sprite* spot = parts_.creamDirt[k].get();
        if (!spot->boundingBox().intersectsRect(probe)) continue;
        parts_.creamDirtMarkers[k]->setVisible(false);
        // Stops work on a spot that is already gone, and keeps the subtraction below from wrapping
        // round: the smallest opacity that gets through is 11, which gives 7.
        if (spot->opacity() <= 10) continue;
        shared_.gatedClip("Powder drag.mp3", 1.0f);
        spot->setOpacity(uint8_t(spot->opacity() - 4));
        // Clears the faint rest in one go. A spot that starts at 255 is down to 51 after 51 moves
        // over it; the 52nd makes it 47, which becomes 0 here and sets off the particles.
        if (spot->opacity() < 50) {
            park(parts_.creamDirtMarkers[k].get());
            spot->setOpacity(0);
            if (ParticleSetup* p = hooks_.particles()) p->ResetParticle(false, spot->position(), 0.01f, true);
        }
    }
    // Both spots have to be below 11, whichever was rubbed in this move. The flag ends the step
    // once and keeps later moves from putting the tool back again.
    if (parts_.creamDirt[0]->opacity() >= 11 || parts_.creamDirt[1]->opacity() >= 11 || dotCleanerDone_) return;
    dotCleanerDone_ = true;
    if (!creamDirtDone_) {
        creamDirtDone_ = true;
        for (size_t k = 0; k < 2; ++k) {
            park(parts_.creamDirt[k].get());
            park(parts_.creamDirtMarkers[k].get());
        }
        playEffectOnce("VERY BEAUTIFUL .mp3");
        hooks_.count();
    }
    hooks_.putBack();
}

// --- powder ---

void SpaDetailTools::pickPowder() {
    const Vec2 p = shared_.panel;
    if (parts_.powderPick->opacity() != 255 || !parts_.powderPick->boundingBox().containsPoint(p)) return;
    playEffectOnce(spa::kTap);
    shared_.tool = spa::PowderApplier;
    // The puff is placed before its reset, so the new particles start at the applier and not where
    // the puff was parked.
    parts_.powderPuff->setPosition(shared_.touch + design(-27, 85));
    parts_.powderPuff->reset();
    parts_.powderPick->setVisible(false);
    parts_.powderHand->setPosition(shared_.touch + design(0, 40));
}

void SpaDetailTools::movePowder() {
    hooks_.hideSettings();
    parts_.powderPuff->setPosition(shared_.touch + design(-27, 85));
    parts_.powderHand->setPosition(shared_.touch + design(0, 40));
    if (!parts_.powderHand->boundingBox().intersectsRect(hooks_.maskArea())) return;
    shared_.gatedClip("brush.mp3", 1.0f);
    // The brush sounds wherever the applier overlaps the mask area, but the powder sets only with
    // the finger above 550 design units. With POSY() at 0.5 that is a y of 275.
    if (shared_.touch.y > 550 * POSY()) {
        // Kept over the face long enough, the powder has set and the applier goes back.
        room_->scheduleOnce([this] { PowderDone(); }, 0.9f, "PowderDone");
        room_->scheduleOnce([this] { hooks_.putBack(); }, 1.0f, "touchEndAction");
    }
}

// Only notes that the powder has set; the care step is counted by countPowder when the applier
// goes back.
void SpaDetailTools::PowderDone() { powderDone_ = true; }

// --- the room's resets ---

void SpaDetailTools::slideOffEye(int k, bool slice, bool patch) {
    const size_t i = size_t(k);
    const float sx = POSX(), sy = POSY();
    const auto restore = [sx, sy](Sprite* s, float after) {
        // A scaling time of 0 makes the pick reappear in one step, after a wait that matches the
        // 0.5 second slide of the item leaving the eye.
        s->runAction(act::seq({act::wait(after), act::scaleTo(0, sx, sy)}));
    };
    const auto away = [](Sprite* s) {
        s->runAction(act::seq({engine::MoveBy::create(0.5f, design(0, -500)), act::call([s] { park(s); })}));
    };
    if (slice) {
        restore(shared_.slicePick[i].get(), 0.5f);
        away(shared_.sliceHand[i].get());
    }
    if (patch) {
        restore(parts_.patchPick[i].get(), 0.5f);
        away(parts_.patchHand[i].get());
        away(parts_.patchOnFace[i].get());
    }
}

void SpaDetailTools::clearEyes() {
    for (int k = 0; k < 2; ++k) {
        shared_.sliceOnEye[size_t(k)] = shared_.slicePlaced[size_t(k)] = false;
        patchOnEye_[size_t(k)] = patchPlaced_[size_t(k)] = false;
        slideOffEye(k, true, true);
    }
    shared_.bothSlices = bothPatches_ = false;
}

void SpaDetailTools::countPowder(int tool) {
    // Cancelled whatever the tool. An applier put back before the timer fires therefore leaves
    // powderDone_ unset and earns nothing.
    room_->unschedule("PowderDone");
    if (tool == spa::PowderApplier && powderDone_ && !powderCounted_) {
        powderCounted_ = true;
        hooks_.celebrate(0.01f);
        hooks_.count();
    }
}

void SpaDetailTools::parkHands() {
    // The probe is parked with the tools so that its box no longer touches a hair or a spot.
    // Slices and patches are left out because backToPlates decides about them by their placement
    // flags.
    for (Sprite* s : {parts_.eyebrowProbe.get(), parts_.budHand.get(), parts_.pimpleHand.get(),
                      parts_.tubeHand.get(), parts_.powderHand.get(), parts_.tweezerHand.get(),
                      parts_.stripHand.get()})
        park(s);
    park(parts_.powderPuff.get());
    parts_.powderPuff->stop();
}

void SpaDetailTools::hideMarkers() {
    for (size_t k = 0; k < 2; ++k) {
        parts_.patchMarkers[k]->setVisible(false);
        parts_.eyebrowMarkers[k]->setVisible(false);
        parts_.creamDirtMarkers[k]->setVisible(false);
    }
    parts_.noseMarker->setVisible(false);
    for (size_t k = 0; k < 6; ++k) {
        parts_.pimpleMarkers[k]->setVisible(false);
        parts_.traceMarkers[k]->setVisible(false);
    }
    parts_.tubePick->setVisible(true);
    parts_.powderPick->setVisible(true);
    parts_.budPick->setPosition(hooks_.icon(10)->position() + design(-60, -5));
    // Only the position comes back. The opacity set by moveNoseStrip or pullNoseStrip stays, so a
    // used strip remains out of reach.
    parts_.stripPick->setPosition(hooks_.icon(13)->position() + design(7, -20));
    for (auto& s : shared_.sliceHand) s->setZOrder(51);
}

// Restores the pick and parks the item in hand for whatever was let go without reaching an eye;
// placed items are left where they are.
void SpaDetailTools::backToPlates() {
    for (size_t k = 0; k < 2; ++k) {
        if (!shared_.slicePlaced[k]) {
            shared_.slicePick[k]->setScaleX(POSX());
            shared_.slicePick[k]->setScaleY(POSY());
            park(shared_.sliceHand[k].get());
        }
        // Once both patches have worked, patchPlaced_ is false again while bothPatches_ is still
        // true. Without the second test a put-back in that time would show the picks at full size
        // before their timed return.
        if (!patchPlaced_[k] && !bothPatches_) {
            parts_.patchPick[k]->setScaleX(POSX());
            parts_.patchPick[k]->setScaleY(POSY());
            park(parts_.patchHand[k].get());
        }
    }
}
