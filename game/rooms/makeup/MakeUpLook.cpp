/*
 * Puts lenses, liner, hair, crown, earrings, necklace and lashes on the character and takes them
 * off again. The choices live in game state globals, where 0 means nothing is worn. A side panel
 * tap writes the global, sends a flyer sprite from the thumbnail to its target and schedules a
 * setter on the room layer; the setter reads the global again on landing, so it shows what is
 * chosen then. Lashes take a similar path from the colour buttons through applyLash. The bare
 * parts have to be set before the sprites are built, and buildWornItems has to run before a tap is
 * handled, since taps use the worn sprites' positions.
 */
#include "game/rooms/makeup/MakeUpLook.h"

#include "engine/action/FadeTo.h"
#include "engine/action/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "game/effects/ParticleSetup.h"
#include "game/rooms/makeup/MakeUpToolBar.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/NumberedName.h"

using engine::Vec2;
using makeup::Step;

namespace {

std::string lashImage(int type, int colour) { return numbered("Makeup_Eye Lash %d_%d.png", type, colour); }

// Gives the address of the game state variable itself, so a write through it changes the stored
// choice. Null for other categories doubles as the validity check for tapped tags.
int* choiceOf(int category) {
    switch (category) {
        case 1: return &eyeBallNo;
        case 2: return &eyeLinerNo;
        case 3: return &hairNo;
        case 4: return &crownNo;
        case 5: return &earingNo;
        case 6: return &NecklashNo;
        default: return nullptr;
    }
}

// Entry 0 only pads the table so that categories 1 to 6 index it directly. There is no range
// check: the caller must have had the category accepted by choiceOf first.
Step stepOf(int category) {
    constexpr Step kSteps[] = {Step::Lens, Step::Lens, Step::Liner, Step::Hair, Step::Crown, Step::Earrings, Step::Necklace};
    return kSteps[category];
}

// Zero duration, so opacity jumps at once; as an action it can stand before and after a flight in
// a sequence.
engine::RefPtr<engine::FadeTo> fade(uint8_t to) { return engine::FadeTo::create(0, to); }

}  // namespace

MakeUpLook::MakeUpLook(engine::Layer* room, engine::Node* character, Hooks hooks)
    : room_(room), character_(character), hooks_(std::move(hooks)) {}

engine::RefPtr<engine::Sprite> MakeUpLook::worn(const std::string& image, Vec2 at, int depth) {
    engine::RefPtr<engine::Sprite> s = engine::Sprite::create(image);
    s->setPosition(at);
    character_->addChild(s, depth);
    return s;
}

// Hidden by opacity rather than by visibility, because the flight's own fades switch it on and
// off. Depth 60 puts a flyer above worn hair (56) and earrings (57).
engine::RefPtr<engine::Sprite> MakeUpLook::fly(const std::string& image) {
    engine::RefPtr<engine::Sprite> s = engine::Sprite::create(image);
    s->setOpacity(0);
    character_->addChild(s, 60);
    return s;
}

engine::Sprite* MakeUpLook::flyer(int category, int which) const {
    switch (category) {
        case 1: return lensFly_[which == 1 ? 1 : 0].get();
        case 2: return linerFly_.get();
        case 3: return hairFly_.get();
        case 4: return crownFly_.get();
        case 5: return earringFly_.get();
        case 6: return necklaceFly_.get();
        default: return nullptr;
    }
}

void MakeUpLook::buildLensFlyers() {
    for (auto& f : lensFly_) f = fly("makeUp_character_3.png");
}

// Lenses have no worn sprite of their own: the eyeballs are retextured. Nothing happens unless a
// lens is stored and both eyeballs are known.
void MakeUpLook::restoreLens() {
    if (eyeBallNo == 0 || !bare_.leftEye || !bare_.rightEye) return;
    bare_.leftEye->setTexture(numbered("Makeup_Lence %d_Use.png", eyeBallNo));
    bare_.rightEye->setTexture(numbered("Makeup_Lence %d_Use.png", eyeBallNo));
}

// Every worn sprite is created even when nothing is chosen, and then hidden, since later flights
// and bursts need its position. The image it is created with is only a placeholder until a chosen
// number replaces it.
void MakeUpLook::buildWornItems() {
    liner_ = worn("Eye Liner Use_9.png", {365, 581}, 18);
    liner_->setScaleY(0.9f);
    linerFly_ = fly("Eye Liner Use_10.png");
    if (eyeLinerNo != 0) {
        if (bare_.outline) bare_.outline->setVisible(false);
        liner_->setTexture(numbered("Eye Liner Use_%d.png", eyeLinerNo));
    } else {
        liner_->setVisible(false);
    }
    // The same vertical scale as the liner, so swapping one for the other keeps the proportions
    // alike.
    if (bare_.outline) bare_.outline->setScaleY(0.9f);

    hair_ = worn("Hair 1_Use.png", {353, 413}, 56);
    hairFly_ = fly("Hair 1_Use.png");
    if (hairNo != 0) {
        if (bare_.hair) bare_.hair->setVisible(false);
        hair_->setTexture(numbered("Hair %d_Use.png", hairNo));
    } else {
        hair_->setVisible(false);
    }

    // The two sprite fields are references to the class members, so assigning them in the loop
    // fills crown_, crownFly_ and the rest.
    struct Accessory {
        engine::RefPtr<engine::Sprite>& sprite;
        engine::RefPtr<engine::Sprite>& flyer;
        const char* pattern;
        Vec2 at;
        int depth;
        int value;
    };
    const Accessory accessories[] = {
        {crown_, crownFly_, "Crown %d_Use.png", {373, 842}, 1000, crownNo},
        {earrings_, earringFly_, "Earing %d_Use.png", {366, 425}, 57, earingNo},
        {necklace_, necklaceFly_, "Neckles %d_Use.png", {371, 199}, 39, NecklashNo},
    };
    for (const Accessory& a : accessories) {
        a.sprite = worn(numbered(a.pattern, 1), a.at, a.depth);
        a.flyer = fly(numbered(a.pattern, 1));
        if (a.value != 0) a.sprite->setTexture(numbered(a.pattern, a.value));
        else a.sprite->setVisible(false);
    }

    // Worn lashes take the place of the bare ones; the fixed point serves only when there is no
    // bare lash sprite.
    const Vec2 lashAt = bare_.lashes ? bare_.lashes->position() : Vec2(364, 595);
    lashes_ = worn("Makeup_Eye Lash 1_1.png", lashAt, 20);
    lashFly_ = fly("Makeup_Eye Lash 1_1.png");
    lashes_->setVisible(false);
    if (eyeLashNo != 0) {
        lashes_->setVisible(true);
        if (bare_.lashes) bare_.lashes->setVisible(false);
        lashes_->setTexture(lashImage(eyeLashNo, eyeLashColorNo));
        // Types 1 to 3 belong to page 3 and 4 to 6 to page 4, so a stored type 5 becomes page 4's
        // selection and leaves page 3's at its default.
        setSelectedLashType(eyeLashNo <= 3 ? 3 : 4, eyeLashNo);
    }
}

// A type that does not belong to the page is ignored and the earlier selection stays: page 3 with
// type 5 changes nothing.
void MakeUpLook::setSelectedLashType(int page, int type) {
    if (page == 3 && type >= 1 && type <= 3) lashTypeP1_ = type;
    else if (page == 4 && type >= 4 && type <= 6) lashTypeP2_ = type;
}

void MakeUpLook::burst(Vec2 at, float delay) {
    ParticleSetup* p = hooks_.particles ? hooks_.particles() : nullptr;
    if (!p) return;
    // The item's point is the character layer's; the burst goes off in the celebration layer.
    p->ResetParticle(false, p->convertToNodeSpace(character_->convertToWorldSpace(at)), delay, true);
}

// Stopping the old actions lets a new flight replace one still running. Scale starts at 0 because
// the growth runs from the current scale to 1. Moving and growing run side by side for the same
// time, so the item reaches full size just as it arrives.
void MakeUpLook::flyAndGrow(engine::Sprite* s, Vec2 target) {
    s->stopAllActions();
    s->setScale(0);
    s->runAction(engine::Spawn::create({
        act::seq({fade(255), engine::MoveTo::create(kFlySeconds, target), fade(0)}),
        act::seq({fade(255), act::scaleTo(kFlySeconds, 1), fade(0)}),
    }));
}

void MakeUpLook::SidePanelMenuAction(engine::MenuItem* item, MakeUpToolBar& bar) {
    if (!item) return;
    engine::logf(engine::LogLevel::Debug, "make-up", "SidePanel Tag : %d", item->tag());
    engine::Menu* menu = bar.thumbnailMenu();
    // The wait started below counts as a running action, so it acts as the lock: taps within 0.6
    // seconds of an accepted one are dropped, which outlasts the 0.45 second flight.
    if (menu->numberOfRunningActions() > 0) return;
    // Tag 305 gives category 3, item 5. An item number of 0 or above the category's count is
    // rejected before any sound or state change.
    const int category = item->tag() / 100, n = item->tag() % 100;
    int* choice = choiceOf(category);
    if (!choice || n < 1 || n > makeup::kItemsPerCategory) return;
    playEffectOnce("Tap button.mp3");
    // Until this ends no item can be taken off before its setter has shown it.
    menu->runAction(act::wait(kTapBlockSeconds));
    bar.settleVisibleThumbnails();
    // Tapping the worn item removes it, without reporting a step or checking for completion.
    if (n == *choice) {
        takeOff(category);
        return;
    }
    *choice = n;
    const float scale = makeup::thumbnailScale(category);
    item->runAction(act::forever({act::scaleTo(0.3f, scale + 0.1f), act::scaleTo(0.3f, scale)}));
    // The step is reported at the tap, not on landing; lashes report theirs only once shown. The
    // choice is already stored here, as the setter scheduled by putOn depends on it.
    if (hooks_.stepDone) hooks_.stepDone(stepOf(category));
    if (hooks_.levelComplete) hooks_.levelComplete();
    putOn(category, n);
}

// Hides the worn sprite, brings back the bare part where there is one, and clears the stored
// choice. With the choice at 0, a setter that still fires shows nothing.
void MakeUpLook::takeOff(int category) {
    switch (category) {
        case 1:
            if (bare_.leftEye) bare_.leftEye->setTexture("makeUp_character_2.png");
            if (bare_.rightEye) bare_.rightEye->setTexture("makeUp_character_3.png");
            break;
        case 2:
            liner_->setVisible(false);
            if (bare_.outline) bare_.outline->setVisible(true);
            break;
        case 3:
            hair_->setVisible(false);
            if (bare_.hair) bare_.hair->setVisible(true);
            break;
        case 4: crown_->setVisible(false); break;
        case 5: earrings_->setVisible(false); break;
        case 6: necklace_->setVisible(false); break;
        default: return;
    }
    *choiceOf(category) = 0;
}

// Expects a category from 1 to 6. The timers capture this object, so it must stay alive until they
// have fired or the room layer has dropped them.
void MakeUpLook::putOn(int category, int n) {
    const Vec2 start = makeup::flyStart(category, n);
    if (category == 1) {
        engine::Sprite* eyes[2] = {bare_.leftEye, bare_.rightEye};
        for (int i = 0; i < 2; ++i) {
            engine::Sprite* f = lensFly_[i].get();
            f->stopAllActions();
            f->setPosition(start);
            f->setTexture(numbered("Makeup_Lence %d_Use.png", n));
            // Without an eyeball to aim at, the lens flyer stays at its start point.
            const Vec2 target = eyes[i] ? eyes[i]->position() : start;
            f->runAction(act::seq({fade(255), engine::MoveTo::create(kFlySeconds, target), fade(0)}));
        }
        // One timer serves both eyes, since the two flights take equally long.
        room_->scheduleOnce([this] { setEyeBallTexture(); }, kFlySeconds, "setEyeBallTexture");
        return;
    }
    struct Flight {
        engine::Sprite* flyer;
        const char* pattern;
        Vec2 target;
        std::function<void()> setter;
        const char* key;
    };
    // Indexed by category; entries 0 and 1 are empty because lenses returned above. The whole
    // table is built on each call, so even a liner tap reads the crown's, earrings' and necklace's
    // positions and needs those sprites to exist.
    const Flight flights[] = {
        {},
        {},
        {linerFly_.get(), "Eye Liner Use_%d.png", bare_.outline ? bare_.outline->position() : Vec2(365, 577),
         [this] { setEyeLinerTexture(); }, "setEyeLinerTexture"},
        {hairFly_.get(), "Hair %d_Use.png", bare_.hair ? bare_.hair->position() : Vec2(389, 414),
         [this] { setHairTexture(); }, "setHairTexture"},
        {crownFly_.get(), "Crown %d_Use.png", crown_->position(), [this] { setCrownTexture(); }, "setCrownTexture"},
        {earringFly_.get(), "Earing %d_Use.png", earrings_->position(), [this] { setEaringTexture(); },
         "setEaringTexture"},
        {necklaceFly_.get(), "Neckles %d_Use.png", necklace_->position(), [this] { setNecklashTexture(); },
         "setNecklashTexture"},
    };
    const Flight& f = flights[category];
    f.flyer->setPosition(start);
    f.flyer->setTexture(numbered(f.pattern, n));
    flyAndGrow(f.flyer, f.target);
    room_->scheduleOnce(f.setter, kFlySeconds, f.key);
}

// The burst uses the liner's position, which is valid even while the liner is hidden. It comes
// before the check for 0, so it goes off even if the choice has been cleared.
void MakeUpLook::setEyeBallTexture() {
    burst(liner_->position(), 0.01f);
    if (eyeBallNo == 0) return;
    if (bare_.leftEye) bare_.leftEye->setTexture(numbered("Makeup_Lence %d_Use.png", eyeBallNo));
    if (bare_.rightEye) bare_.rightEye->setTexture(numbered("Makeup_Lence %d_Use.png", eyeBallNo));
}

void MakeUpLook::setEyeLinerTexture() {
    burst(liner_->position(), 0.01f);
    if (eyeLinerNo == 0) return;
    liner_->setVisible(true);
    if (bare_.outline) bare_.outline->setVisible(false);
    liner_->setTexture(numbered("Eye Liner Use_%d.png", eyeLinerNo));
}

void MakeUpLook::setHairTexture() {
    // Raised 400 above the hair sprite's position: from (353, 413) the burst goes to (353, 813).
    burst(hair_->position() + Vec2(0, 400), 0.01f);
    if (hairNo == 0) return;
    hair_->setOpacity(255);
    hair_->setVisible(true);
    if (bare_.hair) bare_.hair->setVisible(false);
    hair_->setTexture(numbered("Hair %d_Use.png", hairNo));
}

void MakeUpLook::setCrownTexture() {
    burst(crown_->position(), 0.01f);
    if (crownNo == 0) return;
    crown_->setOpacity(255);
    crown_->setVisible(true);
    crown_->setTexture(numbered("Crown %d_Use.png", crownNo));
}

void MakeUpLook::setEaringTexture() {
    burst(earrings_->position(), 0.01f);
    if (earingNo == 0) return;
    earrings_->setOpacity(255);
    earrings_->setVisible(true);
    earrings_->setTexture(numbered("Earing %d_Use.png", earingNo));
}

void MakeUpLook::setNecklashTexture() {
    burst(necklace_->position(), 0.01f);
    if (NecklashNo == 0) return;
    necklace_->setOpacity(255);
    necklace_->setVisible(true);
    necklace_->setTexture(numbered("Neckles %d_Use.png", NecklashNo));
}

void MakeUpLook::setEyeLashP1() { applyLash(lashTypeP1_); }

void MakeUpLook::setEyeLashP2() { applyLash(lashTypeP2_); }

// Type and colour together decide between on and off. With type 2 in colour 3 applied, the same
// pair again removes it, while type 2 in colour 4 counts as a new choice and flies on.
void MakeUpLook::applyLash(int type) {
    const int colour = eyeLashColorNo;
    if (type == appliedType_ && colour == appliedColour_) {
        engine::log(engine::LogLevel::Debug, "make-up", "Eye Lash Removed");
        // Clearing the remembered pair lets the same type and colour be put on again by the next
        // press.
        appliedType_ = appliedColour_ = 0;
        eyeLashNo = 0;
        if (bare_.lashes) bare_.lashes->setVisible(true);
        lashes_->setVisible(false);
        return;
    }
    appliedType_ = type;
    appliedColour_ = colour;
    eyeLashNo = type;
    engine::logf(engine::LogLevel::Debug, "make-up", "Eye Lash No : %d", type);
    // Started at the press instead of in the setter, so the delay of 0.46 seconds holds it back
    // until just after the 0.45 second flight.
    burst(lashes_->position(), 0.46f);
    // The flight starts where the finger was: its room-layer point, in the character layer.
    const Vec2 finger = hooks_.lastTouch ? hooks_.lastTouch() : Vec2();
    lashFly_->setPosition(character_->convertToNodeSpace(room_->convertToWorldSpace(finger)));
    lashFly_->setTexture(lashImage(type, colour));
    flyAndGrow(lashFly_.get(), lashes_->position());
    room_->scheduleOnce([this] { setEyeLashTexture(); }, kFlySeconds, "setEyeLashTexture");
}

void MakeUpLook::setEyeLashTexture() {
    // Taken off again during the flight: nothing to show.
    if (eyeLashNo == 0) return;
    if (bare_.lashes) bare_.lashes->setVisible(false);
    lashes_->setVisible(true);
    if (hooks_.stepDone) hooks_.stepDone(Step::EyeLashes);
    if (hooks_.levelComplete) hooks_.levelComplete();
    // Type and colour are read from the game state on landing, not carried over from the press.
    lashes_->setTexture(lashImage(eyeLashNo, eyeLashColorNo));
}
