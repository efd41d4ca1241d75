#include "game/rooms/hairsalon/HairSalon.h"

#include <string>

#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/action/Visibility.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleEmitter.h"
#include "game/effects/ParticleSetup.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenFit.h"

using engine::Vec2;

namespace {

// The spaces in these names are part of the strings passed to playback, so tidying them up would
// ask for different files.
const std::string kPraise[12] = {
    "BEAUTIFUL .mp3", "GOOD JOB .mp3", "SUPER COOL .mp3", "SUPERB .mp3", "GREAT .mp3",  "AMAZING .mp3",
    "GOOD 1.mp3",     "VERY NICE .mp3", "SO GOOD.mp3 ",  "WOW .mp3",    "NICE .mp3",   "TOO GOOD.mp3",
};

}  // namespace

HairSalon::HairSalon() : SalonRoom(&Settinghairsalon, &ParticleHairSalon, FitForm::HairSalon) {}

bool HairSalon::init() {
    // 1. A visit to room 1 starts a new look.
    resetLook();

    // 2. Input waits for the opening clip.
    setKeypadEnabled(false);
    setTouchEnabled(false);
    scheduleOnce([this] { startingVocal(); }, 1.0f, "startingVocal");

    // 3. Settings panel, celebration layer, report, no promotion pop-up.
    addSettingPanel(10000, false, true, 4);
    addCelebration(10000);
    reportScreen(kScreenName);

    // 4. Back key after 3 s; the room hangs from the top edge.
    scheduleOnce([this] { setKeyPadTouch(); }, 3.0f, "setKeyPadTouch");
    startFitting();

    // 5. Background, panel strip, face.
    background_ = engine::Sprite::create("Hairsalon_bg.png");
    background_->setPosition(design(384, 512));
    background_->setScaleX(POSX());
    background_->setScaleY(POSY());
    addChild(background_, 0);
    addBandFloor();
    panelStrip_ = engine::Sprite::create("Hairsalon_Panel.png");
    panelStrip_->setPosition(design(384, 70));
    panelStrip_->setScaleX(POSX());
    panelStrip_->setScaleY(POSY());
    addChild(panelStrip_, 6009);
    face_ = std::make_unique<HairFace>(this);
    face_->build();

    // 6.-8. Bubbles and drops, the panel, the hint hand, the tool pictures.
    hair_ = std::make_unique<HairStrands>(this);
    tools_ = std::make_unique<HairToolRules>(this, *hair_);
    tools_->buildBatches();
    panel_ = std::make_unique<HairToolPanel>(
        this, HairToolPanel::Hooks{[this] { ResetAllFlag(); },
                                   [this](HairTool tool, engine::Color3B colour) { activate(tool, colour); },
                                   [this] { tools_->removeAllBubblesAndDrops(); }});
    panel_->build();
    hint_ = engine::Sprite::create("HairSalonHand.png");
    hint_->setPosition(design(380, 387));
    hint_->setScale(0.7f * POSM());
    hint_->setRotation(20);
    hint_->setVisible(false);
    addChild(hint_, 6011);
    tools_->buildToolSprites();

    // 9. The hair.
    const auto& front = frontHairRows();
    const auto& back = backHairRows();
    hair_->addStrands(front.data(), int(front.size()), back.data(), int(back.size()));

    // 10. Reactions, the first tool, hints, the default shape.
    schedule([this](float) { face_->Random_Animation(); }, 3.0f, engine::Node::kRepeatForever, 3.0f,
             "Random_Animation");
    ResetAllFlag();
    hair_->blow(design(kBlowAtStart.x, kBlowAtStart.y));
    panel_->selectShampooAtStart();
    schedule([this](float) { ShowHint(); }, 6.0f, engine::Node::kRepeatForever, 6.0f, "ShowHint");
    ShowHint();
    hair_->applyDefaultShape(front.data(), int(front.size()), back.data(), int(back.size()));

    // 11.
    panel_->Check_Shadow();
    return true;
}

void HairSalon::addBandFloor() {
    // The room hangs from the top edge at less than full height; the strip it leaves
    // under itself shows more of the room's floor instead of an empty (black) band. The
    // floor rows of the background continue below the room's bottom edge, tall enough
    // for any squeeze the host may ask (down to about 77 %).
    constexpr float kFloorRows = 200.0f;
    constexpr float kReach = 1.5f;
    engine::RefPtr<engine::Sprite> floor = engine::Sprite::createWithTexture(
        background_->textureRef(), engine::Rect(0, 1024 - kFloorRows, 768, kFloorRows));
    floor->setAnchorPoint({0.5f, 1.0f});
    floor->setPosition(design(384, 0));
    floor->setScaleX(POSX());
    floor->setScaleY(kReach * POSY());
    addChild(floor, -1);
}

// --- timers ---

void HairSalon::startingVocal() {
    playEffectOnce(kOpeningClip);
    scheduleOnce([this] { TouchEnable(); }, 2.0f, "TouchEnable");
    scheduleOnce([this] { RandomEnable(); }, 2.1f, "RandomEnable");
}


void HairSalon::RandomEnable() { praiseBusy_ = false; }

void HairSalon::setKeyPadTouch() { setKeypadEnabled(true); }



// Blinks the hand at one point, then slides it to another with a sparkle at each end. The whole
// run takes about 1.8 s, well inside the 6 s between hints, so one has finished before the timer
// starts the next. Using a tool turns hints off until ResetAllFlag() allows them again.
void HairSalon::ShowHint() {
    if (!hintEnabled_ || !hint_) return;
    hint_->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.001f, design(152, 499)),
        engine::Show::create(),
        engine::Blink::create(0.8f, 3),
        engine::CallFunc::create([this] { ParticleOnHint(); }),
        engine::MoveTo::create(1.0f, design(639, 672)),
        engine::CallFunc::create([this] { ParticleOnHint(); }),
        engine::Hide::create(),
    }));
}

void HairSalon::ParticleOnHint() {
    auto sparkle = engine::ParticleEmitter::create("TapParticalNew.plist");
    sparkle->setPosition(hint_->position() + Vec2(0, 50 * POSY()));
    sparkle->setScale(POSM());
    // A hint every 6 s for the whole visit: each sparkle goes once it has finished.
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle, 6011);
}

void HairSalon::LevelDone() {
    if (completion_ < hairToolsToFinish()) return;
    praiseBusy_ = true;
    scheduleOnce([this] { RandomEnable(); }, kPraiseSeconds, "RandomEnable");
    if (particles_) particles_->ResetParticle(true, Vec2(0, 0), 2.0f, true);
    playEffectOnce(kClosingClip);
    if (setting_) {
        const float m = POSM();
        setting_->pulseNext(0.5f, {1.1f * m, 1.1f * m}, {m, m});
    }
}

// --- tools ---

HairTool HairSalon::activeTool() const {
    // activate() clears the array before it sets a slot, so at most one flag is up and the order
    // of the search does not matter.
    for (int k = 1; k <= kHairToolCount; ++k)
        if (active_[size_t(k)]) return static_cast<HairTool>(k);
    return HairTool::None;
}

void HairSalon::activate(HairTool tool, engine::Color3B colour) {
    active_.fill(false);
    active_[size_t(tool)] = true;
    // Other tools leave the stored colour as it was.
    if (tool == HairTool::Colour) colour_ = colour;
}

void HairSalon::stopHint() {
    if (!hint_) return;
    // Stopping the sequence also drops the Hide at its end, so the hand has to be hidden
    // explicitly below.
    hint_->stopAllActions();
    hint_->setPosition(HairToolRules::kParked);
    hint_->setVisible(false);
}

// Returns the room to having no tool in hand. A hint on screen is cut short but hints stay
// allowed, so the next one comes with the timer. Whoever picks a tool must call activate() after
// this, not before.
void HairSalon::ResetAllFlag() {
    if (loopId_) engine::AudioEngine::shared().stopEffect(loopId_);
    stopHint();
    hintEnabled_ = true;
    tools_->parkToolSprites();
    panel_->resetItems();
    active_.fill(false);
}

void HairSalon::RandomAppriciation() { playPraise(kPraise); }

void HairSalon::countFirstUse(HairTool tool) {
    firstUse_[size_t(tool)] = true;
    if (hairToolRow(tool).counts) ++completion_;
    scheduleOnce([this] { LevelDone(); }, kLevelDoneSeconds, "LevelDone");
}

// Runs for every step of a drag, so praiseBusy_ is what keeps one stroke from setting off a clip
// at each step.
void HairSalon::firstUseAndPraise(HairTool tool) {
    const HairToolRow& row = hairToolRow(tool);
    const auto praise = [this] {
        praiseBusy_ = true;
        RandomAppriciation();
        scheduleOnce([this] { RandomEnable(); }, kPraiseSeconds, "RandomEnable");
    };
    if (tool == HairTool::Colour) {
        // The spray is counted only in a step where no clip may still be playing.
        if (praiseBusy_) return;
        if (!firstUse_[size_t(tool)]) {
            praiseBusy_ = true;
            playEffectOnce(row.voice);
            scheduleOnce([this] { RandomEnable(); }, kPraiseSeconds, "RandomEnable");
            countFirstUse(tool);
        } else {
            praise();
        }
        return;
    }
    // For a tool with its own voice, the first use plays that clip even while praiseBusy_ is set,
    // so the introduction is not lost. Later uses give praise only when the flag is clear.
    if (row.voice) {
        if (!firstUse_[size_t(tool)]) {
            praiseBusy_ = true;
            playEffectOnce(row.voice);
            scheduleOnce([this] { RandomEnable(); }, kPraiseSeconds, "RandomEnable");
            countFirstUse(tool);
        } else if (!praiseBusy_) {
            praise();
        }
        return;
    }
    // A tool without a voice is counted at once, and even its first step may be answered with
    // ordinary praise.
    if (!firstUse_[size_t(tool)]) countFirstUse(tool);
    if (!praiseBusy_) praise();
}

void HairSalon::applyTool(Vec2 p) {
    const HairTool tool = activeTool();
    if (tool == HairTool::None) return;
    if (setting_) setting_->HideSettingPanel();
    firstUseAndPraise(tool);
    hairToolRow(tool).rule(*tools_, HairStep{p, strokeStart_, colour_});
    toolApplied_ = true;
    if (loopReady_) {
        const HairToolRow& row = hairToolRow(tool);
        loopId_ = engine::AudioEngine::shared().playEffect(row.loopSound, row.loopForever);
        loopReady_ = false;
    }
}

// --- input ---

Vec2 HairSalon::toRoom(const std::vector<engine::Touch*>& touches) const {
    // Only the first finger counts, in the room's own coordinates. The zero point for an empty
    // list is a fallback, as the touch handlers return before asking.
    return touches.empty() ? Vec2() : convertToNodeSpace(touches[0]->location);
}

void HairSalon::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = toRoom(touches);
    strokeStart_ = p;
    lastStep_ = p;
    if (isMultiLanguagePopupOpen) return;
    // A touch that begins on a tool's icon picks it as a tap would, so dragging a tool
    // from the panel onto the hair uses that tool, not the one picked before. A touch
    // that joins a drag under way picks nothing, as it could not tap either.
    if (!toolApplied_) panel_->pickAtTouchStart(p);
    // Checked after the pick above, so a dryer taken from the panel by this same touch starts
    // blowing straight away.
    if (activeTool() == HairTool::Dryer) {
        hair_->startFlutter();
        face_->startBlowing();
    }
}

void HairSalon::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = toRoom(touches);
    if (isMultiLanguagePopupOpen) return;
    // Travel is measured from the last accepted step, not from the last event, so many tiny moves
    // add up until together they make a step.
    if (p.distance(lastStep_) < kStepTravel) return;
    lastStep_ = p;
    applyTool(p);
    if (toolApplied_) {
        // Once a tool has touched the hair the player needs no hint, and the hand would only be in
        // the way.
        hintEnabled_ = false;
        stopHint();
    }
}

void HairSalon::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    endStroke(toRoom(touches));
}

void HairSalon::endStroke(Vec2 p) {
    if (setting_) setting_->ShowSettingPanel();
    engine::logf(engine::LogLevel::Debug, "hair salon", "%.2f*POSX, %.2f*POSY", double(p.x), double(p.y));
    if (isMultiLanguagePopupOpen) return;
    hair_->stopAllActions();
    if (activeTool() == HairTool::Dryer) face_->stopBlowing();
    if (!toolApplied_ && panel_->handleTap(p)) return;
    tools_->parkToolSprites();
    toolApplied_ = false;
    loopReady_ = true;
    if (loopId_) engine::AudioEngine::shared().stopEffect(loopId_);
    loopId_ = 0;
    tools_->resetHitMarker();
}

void HairSalon::HideOnShare() {
    // Opacity is used because a running hint switches visibility with its own Show and Hide, which
    // would bring a merely invisible hand back.
    if (hint_) hint_->setOpacity(0);
}

void HairSalon::ShowOnShare() {
    if (hint_) hint_->setOpacity(255);
}
