/*
 * Builds the hub as one building sprite with six families of room sprites inside it, sets them
 * moving, and turns a tap into a scene change or a popup. init lays everything out with input off
 * and lets named timers switch it on. A tap on a room stores its number in whichLevel and closes
 * input; OpenRoom reads that number once the burst has played. Room hits are tested in the
 * building's coordinates, the two buttons in the layer's. While isMultiLanguagePopupOpen is set,
 * new taps are ignored and the back key closes the popup instead of leaving.
 */
#include "game/screens/LevelScreen.h"

#include <cstdio>
#include <vector>

#include "engine/action/Visibility.h"
#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ParticleEmitter.h"
#include "game/bridge/demoClass.h"
#include "game/effects/ParticleSetup.h"
#include "game/localisation/LanguageSelection.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/RoomRegistry.h"
#include "game/shell/SceneMaker.h"
#include "game/shell/SceneSqueeze.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ScreenRegistry.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// N is deduced from both the array and the position table, so sizes that differ do not compile.
// File numbers start at 0 and equal the array index.
template <size_t N>
void makeFamily(std::array<RefPtr<Sprite>, N>& family, const char* format, Sprite* building,
                const Vec2 (&positions)[N]) {
    for (size_t i = 0; i < N; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, format, static_cast<int>(i));
        family[i] = Sprite::create(name);
        family[i]->setPosition(positions[i]);
        building->addChild(family[i], -1);
    }
}

// A frame animation of the files, 0.7 s a frame, forever.
RefPtr<engine::RepeatForever> blinkOf(const std::vector<std::string>& frames) {
    return engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, 0.7f)));
}

// Frames all last equally long, so a longer hold is written as repeats. Runs of A once, B once and
// A three times become A B A A A: at 0.7 s a frame, a 3.5 s loop with B showing from 0.7 to 1.4 s.
std::vector<std::string> repeatFrames(const std::vector<std::pair<const char*, int>>& runs) {
    std::vector<std::string> out;
    for (auto [file, times] : runs)
        for (int i = 0; i < times; ++i) out.emplace_back(file);
    return out;
}

}  // namespace

RefPtr<engine::Scene> LevelScreen::scene() { return sceneWithLayer<LevelScreen>(); }

RefPtr<LevelScreen> LevelScreen::create() { return createLayer<LevelScreen>(); }

bool LevelScreen::init() {
    // 1. Input off until the building has settled; the celebration layer on top.
    setTouchEnabled(false);
    // The back key returns through the timer named KeyPadEnable; leaveTouchAndBackKeyOff cancels
    // it by that same string, so the two must match.
    setKeypadEnabled(false);
    RefPtr<ParticleSetup> particles = ParticleSetup::create();
    ParticleLS = particles.get();
    // Order 10000 keeps bursts above the language popup, which goes in at 500.
    addChild(particles, 10000);
    scheduleOnce([this] { TouchEnable(); }, 2.0f, "TouchEnable");
    scheduleOnce([] {
        demoClass::NIMBPromotion_ShowMoreButton();
        demoClass::ShowFullScreenAd();
    }, 1.0f, "showCustomPopup");

    // 2. The hub's own track.
    playSceneTrack(kTrack, true);

    // 3. Background.
    background_ = Sprite::create("LS_bg.png");
    background_->setPosition(My_ScreenSize.width / 2, My_ScreenSize.height / 2);
    background_->setScaleX(POSX());
    background_->setScaleY(POSY());
    addChild(background_, 0);

    // 4. The building stands on the bottom edge.
    building_ = Sprite::create("LS_building.png");
    // Both scales come from POSY, so the building keeps one shape whatever the screen's width.
    building_->setScaleX(POSY());
    building_->setScaleY(0.9f * POSY());
    building_->setAnchorPoint({0.5f, 0});
    building_->setPosition(384 * POSX(), 0);
    addChild(building_);

    // 5.-6. Home and language buttons.
    home_ = Sprite::create("Setting_home-button.png");
    home_->setPosition(55 * POSX(), 970 * POSY());
    home_->setScale(0.85f * POSM());
    addChild(home_, 20);
    home_->runAction(act::forever({act::wait(2), act::scaleTo(0.1f, 0.9f * POSY()), act::scaleTo(0.1f, 0.85f * POSY())}));
    language_ = Sprite::create("MS_setting_btn4.png");
    language_->setPosition(155 * POSX(), 970 * POSY());
    language_->setScale(POSM());
    addChild(language_, 20);
    language_->runAction(act::forever({act::wait(2), act::scaleTo(0.1f, 0.9f * POSY()), act::scaleTo(0.1f, POSY()),
                                       act::wait(2.5f)}));

    // 7.-9. Rooms, their characters and the spa's shower.
    buildRooms();
    startBlinks();
    scheduleOnce([this] { startAmbient(); }, 1.0f, "startAmbient");
    addShower();

    // 10. Report, promotion flag down, back key after 3 s, fitting.
    reportScreen(kScreenName);
    // Taken as the back-key timer starts, so OpenRoom can work out how much of the 3 s is left
    // after that timer was cancelled.
    createdAt_ = engine::Director::instance().elapsed();
    scheduleOnce([this] { KeyPadEnable(); }, kBackKeyDelay, "KeyPadEnable");
    startFitting();
    popupAhead_.startOn(*this);
    return true;
}

// Must run before startBlinks, startAmbient and addShower, which index into these families. The
// tables are in the building's own units, since the sprites are its children.
void LevelScreen::buildRooms() {
    Sprite* b = building_.get();
    static const Vec2 spa[6] = {{235, 674}, {228, 653}, {228, 652}, {285, 629}, {155, 614}, {321, 676}};
    static const Vec2 makeup[7] = {{512, 666}, {540, 644}, {501, 635}, {571, 671}, {566, 597}, {488, 649}, {561, 606}};
    static const Vec2 hairDey[3] = {{237, 484}, {250, 472}, {304, 497}};
    static const Vec2 hairSalon[5] = {{537, 484}, {531, 474}, {442, 441}, {591, 502}, {0, 0}};
    static const Vec2 dressup[3] = {{526, 317}, {504, 303}, {551, 302}};
    static const Vec2 reception[5] = {{286, 140}, {284, 130}, {391, 152}, {375, 98}, {283, 119}};
    makeFamily(spa_, "LS_spa_%d.png", b, spa);
    makeFamily(makeup_, "LS_makeup_%d.png", b, makeup);
    makeFamily(hairDey_, "LS_hairDey_%d.png", b, hairDey);
    makeFamily(hairSalon_, "LS_hairSalon_%d.png", b, hairSalon);
    makeFamily(dressup_, "LS_dressup_%d.png", b, dressup);
    makeFamily(reception_, "LS_reception_%d.png", b, reception);
    // The pivot near the top makes this picture swing from above when startAmbient turns it
    // between -10 and 10 degrees.
    dressup_[2]->setAnchorPoint({0.5f, 0.9f});
    b->reorderChild(reception_[4].get(), 1);
    spa_[2]->setOpacity(0);
    // The fifth hair-salon picture only lends its frames to the window's animation. It
    // has no place of its own: left at the building's corner, half of it hangs below the
    // hub and shows in the empty strip when the hub is squeezed.
    hairSalon_[4]->setVisible(false);
}

// The patterns differ, which spreads the blinks: dressup 1 shuts its eyes in the fourth of six
// frames (2.1 to 2.8 s), makeup 1 in the last (3.5 to 4.2 s).
void LevelScreen::startBlinks() {
    hairSalon_[1]->runAction(blinkOf(repeatFrames({{"LS_hairSalon_1.png", 1}, {"LS_CloseEyes1.png", 1}, {"LS_hairSalon_1.png", 3}})));
    spa_[1]->runAction(blinkOf(repeatFrames({{"LS_spa_1.png", 2}, {"LS_CloseEyes2.png", 1}, {"LS_spa_1.png", 1}})));
    hairDey_[1]->runAction(blinkOf(repeatFrames({{"LS_hairDey_1.png", 1}, {"LS_CloseEyes3.png", 1}, {"LS_hairDey_1.png", 4}})));
    makeup_[1]->runAction(blinkOf(repeatFrames({{"LS_makeup_1.png", 5}, {"LS_CloseEyes4.png", 1}})));
    dressup_[1]->runAction(blinkOf(repeatFrames({{"LS_dressup_1.png", 3}, {"LS_CloseEyes5.png", 1}, {"LS_dressup_1.png", 2}})));
    reception_[1]->runAction(blinkOf(repeatFrames({{"LS_reception_1.png", 2}, {"LS_CloseEyes6.png", 1}, {"LS_reception_1.png", 3}})));
    reception_[2]->runAction(blinkOf(repeatFrames({{"LS_reception_2.png", 4}, {"LS_CloseEyes7.png", 1}, {"LS_reception_2.png", 1}})));
}

// The moves name absolute targets, so a picture shifted in buildRooms must be shifted here too.
// Spa 3 ends each 4 s pass at its table position (285, 629), having called FadeStep after seconds
// 1, 2 and 3.
void LevelScreen::startAmbient() {
    auto fade = [this] { FadeStep(); };
    spa_[3]->runAction(act::forever({act::moveTo(1, 262, 616), act::call(fade), act::moveTo(1, 227, 638), act::call(fade),
                                     act::moveTo(1, 272, 669), act::call(fade), act::moveTo(1, 285, 629)}));
    spa_[5]->runAction(act::forever({act::wait(5), act::rotateTo(0.6f, -15), act::rotateTo(0.6f, 0)}));
    makeup_[6]->runAction(act::forever({act::moveTo(1, 548, 609), act::moveTo(1, 561, 610)}));
    makeup_[5]->runAction(act::forever({act::wait(3), act::scaleTo(0.4f, 1.2f), act::scaleTo(0.4f, 1)}));
    // It shows at (279, 526), sinks to (303, 473), hides there and travels back unseen. On the
    // first pass the way up is visible too, as nothing has hidden it yet.
    hairDey_[2]->runAction(act::forever({act::moveTo(1, 279, 526), engine::Show::create(), act::moveTo(1, 303, 473),
                                         engine::Hide::create()}));
    hairSalon_[2]->runAction(act::forever({act::scaleTo(0.4f, 0.9f), act::scaleTo(0.4f, 1)}));
    dressup_[2]->runAction(act::forever({act::rotateTo(1, -10), act::rotateTo(1, 10)}));
    hairSalon_[3]->runAction(engine::RepeatForever::create(engine::Animate::create(
        engine::Animation::create({"LS_hairSalon_4.png", "LS_hairSalon_3.png"}, 0.6f))));
}

// The counter stops at 3, which keeps the index inside kSteps; the calls from later loops then do
// nothing and the sprite stays at 255.
void LevelScreen::FadeStep() {
    static constexpr uint8_t kSteps[3] = {150, 200, 255};
    if (fadeSteps_ < 3) spa_[2]->setOpacity(kSteps[fadeSteps_++]);
}

// The definition is changed in place through the reference, after the plist has been loaded, so
// these values replace the plist's. The position is in the coordinates of spa 4, the emitter's
// parent.
void LevelScreen::addShower() {
    RefPtr<engine::ParticleEmitter> shower = engine::ParticleEmitter::create("my_Shower.plist");
    shower->setPosition(12, 100);
    shower->setScale(0.3f);
    engine::ParticleDefinition& d = shower->definition();
    d.life = 0.7f;
    d.lifeVariance = 0;
    d.startSize = 10;
    d.startSizeVariance = 0;
    d.finishSize = 10;
    shower->setRotation(270);
    spa_[4]->addChild(shower);
}

// The range check comes before the index, so number 6 of the six spa sprites, a negative number or
// an unknown family gives nullptr.
Sprite* LevelScreen::roomSprite(const std::string& family, int number) const {
    auto pick = [number](const auto& arr) -> Sprite* {
        return number >= 0 && static_cast<size_t>(number) < arr.size() ? arr[static_cast<size_t>(number)].get() : nullptr;
    };
    if (family == "spa") return pick(spa_);
    if (family == "makeup") return pick(makeup_);
    if (family == "hairDey") return pick(hairDey_);
    if (family == "hairSalon") return pick(hairSalon_);
    if (family == "dressup") return pick(dressup_);
    if (family == "reception") return pick(reception_);
    return nullptr;
}

// The pending timer must go as well as the switch. After a tap at 2.5 s it would otherwise turn
// the back key on at 3.0 s, before OpenRoom runs at 3.2 s, and a press could start a second scene
// change.
void LevelScreen::leaveTouchAndBackKeyOff() {
    setTouchEnabled(false);
    unschedule("KeyPadEnable");
    setKeypadEnabled(false);
    demoClass::NIMBPromotion_HideMoreButton();
}

void LevelScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (isMultiLanguagePopupOpen || touches.empty() || !touches[0]) return;
    touchInLayer_ = convertToNodeSpace(touches[0]->location);
    touchInBuilding_ = building_->convertToNodeSpace(touches[0]->location);

    struct Room { Sprite* area; int number; Vec2 burst; };
    // The first box that contains the point wins, so the order matters where boxes overlap. Sprite
    // 0 of a family is its tap area; burst is in the layer's design units, not the building's.
    const Room rooms[] = {
        {spa_[0].get(), 2, {226, 649}}, {makeup_[0].get(), 4, {527, 651}}, {hairDey_[0].get(), 3, {241, 477}},
        {hairSalon_[0].get(), 1, {526, 475}}, {dressup_[0].get(), 5, {525, 324}},
    };
    for (const Room& r : rooms) {
        if (!r.area->boundingBox().containsPoint(touchInBuilding_)) continue;
        // Touch goes off below until OpenRoom has read this, so a second tap cannot change the
        // room.
        whichLevel = r.number;
        // The room is built in one frame when the burst is over; what it draws at once
        // decodes on the workers meanwhile.
        if (const RoomHooks* hooks = roomHooksFor(r.number); hooks && hooks->requestPictures) hooks->requestPictures();
        ParticleLS->ResetParticle(false, Vec2(r.burst.x * POSX(), r.burst.y * POSY()), 0, true);
        scheduleOnce([this] { OpenRoom(); }, kRoomOpenDelay, "OpenRoom");
        leaveTouchAndBackKeyOff();
        return;
    }
    if (home_->boundingBox().containsPoint(touchInLayer_)) {
        playButtonClick();
        home_->runAction(act::seq({act::scaleTo(0.2f, POSM()), act::scaleTo(0.2f, 0.85f * POSM())}));
        leaveTouchAndBackKeyOff();
        engine::Director::instance().replaceScene(titleScene(), engine::Director::Transition::Fade);
        return;
    }
    if (language_->boundingBox().containsPoint(touchInLayer_)) {
        playButtonClick();
        language_->runAction(act::seq({act::scaleTo(0.2f, 0.8f * POSM()), act::scaleTo(0.2f, POSM())}));
        demoClass::NIMBPromotion_HideMoreButton();
        RefPtr<LanguageSelection> popup = popupAhead_.take();
        MultiLanguageLevel = popup.get();
        addChild(popup, 500);
        isMultiLanguagePopupOpen = true;
    }
}

// Runs with touch and back key already off, so when there is no scene for the room it has to
// restore both itself.
void LevelScreen::OpenRoom() {
    demoClass::NIMBPromotion_HideMoreButton();
    RefPtr<engine::Scene> room = sceneForRoom(whichLevel);
    if (!room) {
        // The hub stays and stays usable; its back key still waits out the first 3 s.
        setTouchEnabled(true);
        // Makes up for the cancelled timer: a tap at 2.1 s arrives here at 2.8 s and waits the
        // remaining 0.2 s, while a tap at 4 s arrives at 4.7 s and gets the key at once.
        const double age = engine::Director::instance().elapsed() - createdAt_;
        if (age >= kBackKeyDelay) setKeypadEnabled(true);
        else scheduleOnce([this] { KeyPadEnable(); }, static_cast<float>(kBackKeyDelay - age), "KeyPadEnable");
        return;
    }
    engine::Director::instance().replaceScene(room, engine::Director::Transition::Fade);
}

void LevelScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches[0]) return;
    touchInLayer_ = convertToNodeSpace(touches[0]->location);
    touchInBuilding_ = building_->convertToNodeSpace(touches[0]->location);
}

void LevelScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches[0]) return;
    touchInLayer_ = convertToNodeSpace(touches[0]->location);
    touchInBuilding_ = building_->convertToNodeSpace(touches[0]->location);
    // Dividing by POSX and POSY undoes the screen scaling, so the logged pair is in placement
    // units: the middle of the home button logs as 55, 970.
    engine::logf(engine::LogLevel::Debug, "screens", "ccp(POSX*%2.0f,POSY*%2.0f)", static_cast<double>(touchInLayer_.x / POSX()),
                 static_cast<double>(touchInLayer_.y / POSY()));
}

void LevelScreen::keyBackClicked() {
    // A language was picked: the title screen in it follows in a moment, whatever the key says.
    if (MultiLanguageLevel && MultiLanguageLevel->languageChosen()) return;
    if (isMultiLanguagePopupOpen) {
        demoClass::NIMBPromotion_ShowMoreButton();
        isMultiLanguagePopupOpen = false;
        // The parent check skips a popup that is no longer this layer's child. The pointer is
        // cleared because the languageChosen test above would read through it on the next press.
        if (MultiLanguageLevel && MultiLanguageLevel->parent() == this) MultiLanguageLevel->removeFromParent();
        MultiLanguageLevel = nullptr;
        return;
    }
    demoClass::NIMBPromotion_HideMoreButton();
    // Input goes off before the scene is replaced, so no further press starts another change
    // during the fade.
    setKeypadEnabled(false);
    setTouchEnabled(false);
    stopAllEffects();
    engine::Director::instance().replaceScene(titleScene(), engine::Director::Transition::Fade);
}


void LevelScreen::KeyPadEnable() { setKeypadEnabled(true); }


