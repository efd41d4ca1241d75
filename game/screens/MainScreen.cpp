/*
 * Runs the title screen: a title as picture or text, a blinking character, a play button that
 * fades to the hub, and a drawer with music, voice and language buttons. init builds it with touch
 * and back key off, and one-shot timers open them at 1 s and 3 s. The drawer rests on three
 * values: drawerState_ (1 closed, 2 open), drawerBusy_ while it slides, and subActive_ once its
 * buttons may be pressed. onTouchesBegan sorts out what was hit and passes a drawer button to
 * SettingBtnAction through selected_.
 */
#include "game/screens/MainScreen.h"

#include <cmath>
#include <cstdio>

#include "engine/action/Ease.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/run/Director.h"
#include "game/bridge/demoClass.h"
#include "game/effects/ParticleSetup.h"
#include "game/localisation/LanguageSelection.h"
#include "game/localisation/LocalisedStrings.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/SceneMaker.h"
#include "game/shell/SceneSqueeze.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ScreenRegistry.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// The languages that have a title picture of their own.
bool hasTitlePicture(int language) {
    for (int id : {2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54})
        if (id == language) return true;
    return false;
}

// The closed place of all four drawer buttons, in design units; openPosition measures downwards
// from it.
constexpr Vec2 kDrawerPoint{54, 974};
constexpr float kTitleBoxWidth = 600;

}  // namespace

RefPtr<engine::Scene> MainScreen::scene() { return sceneWithLayer<MainScreen>(); }

RefPtr<MainScreen> MainScreen::create() { return createLayer<MainScreen>(); }

bool MainScreen::init() {
    // 1. Report the screen; the promotion pop-up stays down while we build.
    reportScreen(kScreenName);

    // 2. Fitting, back key after 3 s, celebration layer, drawer closed, touch off.
    startFitting();
    setKeypadEnabled(false);
    scheduleOnce([this] { keyPadTouch(); }, 3.0f, "keyPadTouch");
    isMainScreen = true;
    RefPtr<ParticleSetup> particles = ParticleSetup::create();
    parOBJ = particles.get();
    addChild(particles, 1000);
    // Must come before buildDrawer, which changes it to 2 when isMainSettingOpen is set.
    drawerState_ = 1;
    setTouchEnabled(false);

    // 3. Timers.
    scheduleOnce([this] { titleVocal(); }, 0.5f, "titleVocal");
    scheduleOnce([this] { touchOnOff(); }, 1.0f, "touchOnOff");
    // Taps on the title do nothing for the first 3 s, until titleSound clears this; by then the 2
    // s drop of the title is over.
    titleLock_ = true;
    scheduleOnce([this] { titleSound(); }, 3.0f, "titleSound");
    scheduleOnce([this] { showCustomPopup(); }, 1.0f, "showCustomPopup");
    popupAhead_.startOn(*this);

    // 4. Background.
    background_ = Sprite::create("MS_bg.png");
    background_->setPosition(My_ScreenSize.width / 2, My_ScreenSize.height / 2);
    background_->setScaleX(POSX());
    background_->setScaleY(POSY());
    addChild(background_, 0);

    // 5.-6. Title text and picture.
    buildTitle();

    // 7. The girl, and her closed eyes for the blink.
    character_ = Sprite::create("MS_character.png");
    character_->setPosition(382 * POSX(), 334 * POSY());
    character_->setScaleX(POSX());
    character_->setScaleY(0.8f * POSX());
    addChild(character_, 5);
    eyesClosed_ = Sprite::create("MS_CharacterEyeClose.png");
    // Same place and scale as the girl, since SetEyeBlink swaps the two pictures; a change to one
    // must be made to both.
    eyesClosed_->setPosition(character_->position());
    eyesClosed_->setScaleX(POSX());
    eyesClosed_->setScaleY(0.8f * POSX());
    eyesClosed_->setVisible(false);
    addChild(eyesClosed_, 5);
    SetEyeBlink();

    // 8. Hands slide up into view.
    const float handX[2] = {253, 525};
    // The hands start 200 units below the bottom edge and rise to 89, at order 6 in front of the
    // girl at 5.
    for (size_t i = 0; i < hands_.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "MS_hand%zu.png", i + 1);
        hands_[i] = Sprite::create(name);
        hands_[i]->setScaleX(POSX());
        hands_[i]->setScaleY(POSY());
        hands_[i]->setPosition(handX[i] * POSX(), -200 * POSY());
        addChild(hands_[i], 6);
        hands_[i]->runAction(act::moveTo(0.3f, handX[i] * POSX(), 89 * POSY()));
    }

    // 9.-11. The settings drawer.
    buildDrawer();

    // 12. The play button grows in, then bobs.
    play_ = Sprite::create("MS_play.png");
    play_->setPosition(389 * POSX(), 150 * POSY());
    play_->setScale(0);
    addChild(play_, 5);
    // Raw pointers in these call-backs: the action runs on the node it names (or on its
    // parent), so the node outlives it, and no node ends up owning itself.
    engine::Node* play = play_.get();
    // The bob starts from the call-back, after the 0.6 s growth. Its targets are absolute, so 389
    // and 150 must match the position set above.
    play_->runAction(act::seq({act::scaleTo(0.6f, POSM()), act::call([play] {
        play->runAction(act::forever({act::moveTo(1.0f, 389 * POSX(), 160 * POSY()),
                                      act::moveTo(1.0f, 389 * POSX(), 150 * POSY())}));
    })}));
    return true;
}

void MainScreen::buildTitle() {
    // In the title pictures' round bold face and candy pink, so a translated name still
    // reads as the game's logo.
    titleText_ = engine::Label::create(NimbMultiLanguageString("Tressaly"), "Arial Rounded MT Bold", 100);
    // Long translations shrink to fit the 600-unit box on one line.
    const float width = titleText_->textSize().width;
    // The test avoids a division by zero. A text 800 wide at size 100 gives 100 * 600 / 800 = 75
    // and shrinks; one 500 wide gives 120 and keeps 100, as the size is only ever lowered.
    if (width > 0) {
        const float fitted = std::trunc(titleText_->fontSize() * kTitleBoxWidth / width);
        if (fitted < titleText_->fontSize()) titleText_->setFontSize(fitted);
    }
    titleText_->setDimensions({kTitleBoxWidth, 400});
    titleText_->setHorizontalAlignment(engine::TextAlign::Center);
    titleText_->setVerticalAlignment(engine::TextVerticalAlign::Center);
    titleText_->setTextColor({240, 62, 140, 255});
    titleText_->enableShadow({4, 4}, 150, 1);
    titleText_->setScaleX(POSX());
    titleText_->setScaleY(POSY());
    titleText_->setPosition(379 * POSX(), 958 * POSY());
    addChild(titleText_, 10);
    titleText_->runAction(act::forever({act::wait(5), act::scaleTo(0.2f, 0.9f * POSX(), 0.9f * POSY()),
                                        act::scaleTo(0.2f, POSX(), POSY())}));
    // Runs beside the pulse above without clashing, since one changes position and the other
    // scale.
    titleText_->runAction(engine::EaseElasticOut::create(act::moveTo(2.0f, 379 * POSX(), 784 * POSY())));

    const bool own = hasTitlePicture(LanguageID);
    char name[40];
    // A language without its own picture still gets number 13, hidden, because onTouchesBegan and
    // TitleEffect use titlePicture_ without a null check.
    std::snprintf(name, sizeof name, "MainScreen_Title%d.png", own ? LanguageID : 13);
    titlePicture_ = Sprite::create(name);
    titlePicture_->setVisible(own);
    titleText_->setVisible(!own);
    titlePicture_->setPosition(384 * POSX(), 1086 * POSY());
    titlePicture_->setScaleX(POSX());
    titlePicture_->setScaleY(POSY());
    addChild(titlePicture_, 10);
    titlePicture_->runAction(engine::EaseElasticOut::create(act::moveTo(2.0f, 384 * POSX(), 886 * POSY())));
    schedule([this](float) { TitleEffect(); }, 5.0f, engine::Node::kRepeatForever, 0, "TitleEffect");
}

void MainScreen::buildDrawer() {
    for (int i = 1; i <= 4; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "MS_setting_btn%d.png", i);
        std::string file = name;
        // The value 1 means switched on. The picture has to be right from the start, since
        // SettingBtnAction changes it only on a press.
        if (i == 2 && musicBG != 1) file = "MS_MusicOff.png";
        if (i == 3 && musicVocal != 1) file = "MS_VocalOff.png";
        RefPtr<Sprite> button = Sprite::create(file);
        button->setPosition(kDrawerPoint.x * POSX(), kDrawerPoint.y * POSY());
        button->setScale(POSM());
        // Order 6 - i puts button 1 at 5 and button 4 at 2, so the first covers the rest while
        // they share the closed point.
        addChild(button, 6 - i);
        drawer_[static_cast<size_t>(i - 1)] = button;
    }
    // Here the drawer is built already open: the buttons go to their places without a slide, but
    // still wait 1 s for subActive_, as after a normal opening.
    if (isMainSettingOpen) {
        drawerState_ = 2;
        scheduleOnce([this] { SettingActionOnOff(); }, 1.0f, "SettingActionOnOff");
        for (int i = 2; i <= 4; ++i) {
            drawerButton(i)->setPosition(openPosition(i));
            startSubPulse(i);
        }
    }
    drawer_[0]->runAction(act::forever({act::wait(2), act::scaleTo(0.1f, 0.9f * POSY()), act::scaleTo(0.1f, POSY())}));
}

// With the scales at 1 and buttons 100 high, buttons 2, 3 and 4 land at y 855, 745 and 635, one
// height plus 10 apart; the first is 974 - (100 + 20 - 1). The height comes from contentSize, so a
// pulse in progress does not shift the result.
Vec2 MainScreen::openPosition(int i) const {
    const Sprite* button = drawerButton(i);
    const float h = button->contentSize().height * POSM();
    const Vec2 d(kDrawerPoint.x * POSX(), kDrawerPoint.y * POSY());
    return {d.x, d.y - ((i - 1) * h + 10 * i * POSY() - 1)};
}

// Button i waits i seconds, so 2, 3 and 4 start in turn and after the 1 s slide. stopAllActions on
// the button ends both the wait and the pulse.
void MainScreen::startSubPulse(int i) {
    Sprite* button = drawerButton(i);
    engine::Node* keep = button;
    button->runAction(act::seq({act::wait(static_cast<float>(i)), act::call([keep] {
        keep->runAction(act::forever({act::scaleTo(0.6f, 1.1f * POSM()), act::scaleTo(0.6f, POSM())}));
    })}));
}

// Ends at POSM, so it suits only nodes whose resting scale is POSM.
void MainScreen::pressPulse(engine::Node* node) {
    node->runAction(engine::EaseBackInOut::create(
        act::seq({act::scaleTo(0.25f, 1.1f * POSM()), act::scaleTo(0.25f, POSM())})));
}

void MainScreen::toggleDrawer() {
    playButtonClick();
    pressPulse(drawer_[0].get());
    // Blocks the next toggle until EnableSettingPanel runs after 1 s, the length of the slide.
    drawerBusy_ = true;
    scheduleOnce([this] { EnableSettingPanel(); }, 1.0f, "EnableSettingPanel");
    if (drawerState_ == 1) {
        isMainSettingOpen = true;
        drawerState_ = 2;
        scheduleOnce([this] { SettingActionOnOff(); }, 1.0f, "SettingActionOnOff");
        for (int i = 2; i <= 4; ++i) {
            Sprite* b = drawerButton(i);
            // Ends earlier moves and pulses, which would otherwise run on beside the new ones.
            b->stopAllActions();
            const Vec2 p = openPosition(i);
            b->runAction(engine::EaseBackOut::create(act::moveTo(1.0f, p.x, p.y)));
            startSubPulse(i);
        }
    } else {
        isMainSettingOpen = false;
        drawerState_ = 1;
        // The buttons go deaf at once, while they are still sliding. The timer is cancelled too,
        // since a late SettingActionOnOff would make them live again in a closed drawer.
        subActive_ = false;
        unschedule("SettingActionOnOff");
        for (int i = 2; i <= 4; ++i) {
            Sprite* b = drawerButton(i);
            b->stopAllActions();
            b->runAction(act::moveTo(1.0f, kDrawerPoint.x * POSX(), kDrawerPoint.y * POSY()));
        }
    }
}

// Input goes off first, so a second tap on play cannot ask for the hub again during the fade.
void MainScreen::goToHub() {
    isMainScreen = false;
    setKeypadEnabled(false);
    setTouchEnabled(false);
    parOBJ->ResetParticle(false, Vec2(388 * POSX(), 154 * POSY()), 0, true);
    pressPulse(play_.get());
    demoClass::NIMBPromotion_HideMoreButton();
    engine::Director::instance().replaceScene(hubScene(), engine::Director::Transition::Fade);
}

void MainScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (isMultiLanguagePopupOpen || touches.empty() || !touches[0]) return;
    const Vec2 p = convertToNodeSpace(touches[0]->location);
    lastTouch_ = p;
    if (drawer_[0]->boundingBox().containsPoint(p)) {
        if (!drawerBusy_) toggleDrawer();
    } else if (titlePicture_->isVisible() && titlePicture_->boundingBox().containsPoint(p)) {
        if (!titleLock_) {
            // Holds off repeat taps for 2.5 s, longer than the 1.8 s swing, so swings and vocals
            // do not pile up.
            titleLock_ = true;
            scheduleOnce([this] { titleSound(); }, 2.5f, "titleSound");
            titlePicture_->runAction(act::seq({act::rotateTo(0.6f, -7), act::rotateTo(0.6f, 7), act::rotateTo(0.6f, 0)}));
            playEffectOnce(kTitleVocal);
        }
    } else if (titleText_->isVisible() && titleText_->boundingBox().containsPoint(p)) {
        if (!titleLock_) {
            titleLock_ = true;
            scheduleOnce([this] { titleSound(); }, 2.5f, "titleSound");
            titleText_->runAction(act::seq({engine::EaseBounceOut::create(act::scaleTo(0.2f, 0.8f * POSX(), 0.8f * POSY())),
                                            engine::EaseBounceOut::create(act::scaleTo(0.2f, POSX(), POSY()))}));
            playEffectOnce(kTitleVocal);
        }
    } else if (play_->boundingBox().containsPoint(p)) {
        goToHub();
        return;
    }
    // This loop also runs after a hit above, except on play, which returns. A tap that closes the
    // drawer gets no further, because toggleDrawer has already cleared subActive_.
    for (int i = 2; i <= 4; ++i) {
        Sprite* b = drawerButton(i);
        // The opacity test is what refuses the language button while it rests at 254.
        if (subActive_ && b->opacity() == 255 && b->boundingBox().containsPoint(p)) {
            playButtonClick();
            pressPulse(b);
            selected_ = i;
            SettingBtnAction();
            break;
        }
    }
}

void MainScreen::SettingBtnAction() {
    Sprite* button = drawerButton(selected_);
    switch (selected_) {
    case 2:
        if (musicBG == 1) {
            setMusicSwitch(false);
            button->setTexture("MS_MusicOff.png");
        } else {
            setMusicSwitch(true);
            playButtonClick();
            button->setTexture("MS_setting_btn2.png");
        }
        break;
    case 3:
        if (musicVocal != 1) {
            // The volume comes back before the click, so the click is heard.
            button->setTexture("MS_setting_btn3.png");
            setVoiceSwitch(true);
            playButtonClick();
        } else {
            setVoiceSwitch(false);
            button->setTexture("MS_VocalOff.png");
        }
        break;
    case 4: {
        // 254 for 2 s: a second press cannot open a second popup. A timer of the
        // screen, not an action of the button, since moving the drawer stops those.
        button->setOpacity(254);
        scheduleOnce([this] { drawerButton(4)->setOpacity(255); }, 2.0f, "LanguageButtonRest");
        demoClass::NIMBPromotion_HideMoreButton();
        setTouchEnabled(false);
        // From here onTouchesBegan returns at once, so the screen ignores taps although its touch
        // is switched on again below; keyBackClicked clears the flag.
        isMultiLanguagePopupOpen = true;
        RefPtr<LanguageSelection> popup = popupAhead_.take();
        MultiLanguage = popup.get();
        addChild(popup, 500);
        setTouchEnabled(true);
        break;
    }
    default:
        break;
    }
}

void MainScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty() && touches[0]) lastTouch_ = convertToNodeSpace(touches[0]->location);
}

void MainScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches[0]) return;
    lastTouch_ = convertToNodeSpace(touches[0]->location);
    engine::logf(engine::LogLevel::Debug, "screens", "ccp(POSX*%2.0f,POSY*%2.0f)", static_cast<double>(lastTouch_.x / POSX()),
                 static_cast<double>(lastTouch_.y / POSY()));
}

void MainScreen::keyBackClicked() {
    // A language was picked: the title restarts in it in a moment, whatever the key says.
    if (MultiLanguage && MultiLanguage->languageChosen()) return;
    stopAllEffects();
    if (isMultiLanguagePopupOpen) {
        demoClass::NIMBPromotion_ShowHomeScreenPopup(true);
        demoClass::NIMBPromotion_ShowMoreButton();
        isMultiLanguagePopupOpen = false;
        // A popup no longer attached to this screen is not removed again. The pointer is cleared
        // so that the languageChosen test does not read through it on the next press.
        if (MultiLanguage && MultiLanguage->parent() == this) MultiLanguage->removeFromParent();
        MultiLanguage = nullptr;
        return;
    }
    // With no popup open the scene stays as it is and the press is passed on to demoClass.
    demoClass::HandOverBackKey();
    engine::log(engine::LogLevel::Debug, "screens", "Back Key Click");
}

void MainScreen::keyPadTouch() { setKeypadEnabled(true); }

void MainScreen::titleVocal() { playEffectOnce(kTitleVocal); }

// Touch and music start together 1 s after init, half a second behind the first vocal.
void MainScreen::touchOnOff() {
    setTouchEnabled(true);
    playSceneTrack(kTrack, true);
}

// Plays nothing: it only releases titleLock_, 3 s after init or 2.5 s after a title tap.
void MainScreen::titleSound() { titleLock_ = false; }

void MainScreen::showCustomPopup() {
    demoClass::NIMBPromotion_ShowMoreButton();
    demoClass::NIMBPromotion_ShowHomeScreenPopup(true);
}

void MainScreen::SettingActionOnOff() { subActive_ = true; }

void MainScreen::EnableSettingPanel() { drawerBusy_ = false; }

// An even number swings the picture for 1.8 s, an odd one dips its scale for 1.2 s. Both are over
// well before the next 5 s tick.
void MainScreen::TitleEffect() {
    if (engine::random32() % 2 == 0) {
        titlePicture_->runAction(act::seq({act::rotateTo(0.6f, -10), act::rotateTo(0.6f, 10), act::rotateTo(0.6f, 0)}));
    } else {
        titlePicture_->runAction(act::seq({act::scaleTo(0.6f, 0.9f * POSX(), 0.9f * POSY()),
                                           act::scaleTo(0.6f, POSX(), POSY())}));
    }
}

// Needs both pictures to exist already. The loop runs on the screen, and each call-back changes
// both pictures together, so one of the two is always showing. A cycle takes 3.3 s, with the eyes
// shut for the last 0.3 s.
void MainScreen::SetEyeBlink() {
    engine::Node* eyes = eyesClosed_.get();
    engine::Node* girl = character_.get();
    runAction(act::forever({act::wait(3), act::call([eyes, girl] {
                                eyes->setVisible(true);
                                girl->setVisible(false);
                            }),
                            act::wait(0.3f), act::call([eyes, girl] {
                                eyes->setVisible(false);
                                girl->setVisible(true);
                            })}));
}


