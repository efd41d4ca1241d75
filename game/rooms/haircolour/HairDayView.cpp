/*
 * Runs the hair-colour room: init() builds the scene, then panel choices and touches drive it. The
 * panel's hooks pick the region, colour or glitter, while a touch grabs a brush, strokes with it
 * and sends it home. Each stroke goes to the painting, which says when a region is fully covered,
 * and that leads to the celebration and the check for the end of the room. busy_ refuses new
 * touches and endLock_ keeps a brush from being sent home twice; both are cleared together by a
 * timer. region_ ties the active brush, the dots and the painting together.
 */
#include "game/rooms/haircolour/HairDayView.h"

#include <string>

#include "engine/action/Move.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "game/effects/ParticleSetup.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/SoundCueAction.h"

using engine::Vec2;

namespace {

constexpr int kBrushZ = 60;
constexpr int kHintZ = 100;
constexpr int kResetZ = 50;
constexpr int kGlitterZ = 40;
constexpr int kSettingZ = 100;
// The negative x keeps the brushes of regions 2 and 3 left of the screen until their tab is
// chosen.
constexpr float kBrushAway = -312.75f;

}  // namespace

HairDayView::HairDayView() : SalonRoom(&settingHD, nullptr) {}

bool HairDayView::init() {
    // 1. Music, input off until the opening clip has been heard.
    playSceneTrack(kTrack, false);
    // The clip starts at 1 s, the touch timer fires at 2 s and the back key returns at 3 s.
    setTouchEnabled(false);
    setKeypadEnabled(false);
    scheduleOnce([this] { TouchEnable(); }, 2.0f, "TouchEnable");
    scheduleOnce([this] { StartingVocal(); }, 1.0f, "StartingVocal");

    // 2. Settings panel and background.
    addSettingPanel(kSettingZ, true, true, 1);
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    background_ = engine::Sprite::create("HD_I pad Size.png");
    background_->setPosition(w / 2, h / 2);
    background_->setScaleX(POSX());
    background_->setScaleY(POSY());
    addChild(background_);

    // 3. The girl with her look, blinking.
    face_ = std::make_unique<HairDayFace>(this);
    face_->build();
    face_->setEyeBlink();

    // 4. Glitter, hair and snapshots, panel, brushes, reset, hints, dots.
    glitter_ = engine::Sprite::create("HD_Glitter_Use_2.png");
    glitter_->setPosition(design(367, 544.02f));
    glitter_->setScaleX(POSX());
    glitter_->setScaleY(0.8f);
    // Built invisible; glitterChosen() swaps in the picked picture and makes it opaque.
    glitter_->setOpacity(0);
    addChild(glitter_, kGlitterZ);
    painting_ = std::make_unique<HairPainting>(this);
    painting_->build();
    // The painting is made before the panel because the first hook asks it for colours, and the
    // panel may call its hooks as soon as it is built.
    panel_ = std::make_unique<HairColourPanel>(
        this, HairColourPanel::Hooks{[this](int region) { return painting_->chosenColour(region); },
                                     [this](int tab) { tabChosen(tab); },
                                     [this](int region, int colour) { colourChosen(region, colour); },
                                     [this](int glitter) { glitterChosen(glitter); }});
    panel_->build();
    buildBrushes();
    reset_ = engine::Sprite::create("Setting_Reply.png");
    reset_->setScale(POSY());
    reset_->setPosition(w - 60 * POSX(), h - 160 * POSY());
    // The opacity doubles as the button's enabled state: onTouchesBegan() takes a tap only at 255,
    // which stroke() sets once paint has touched a dot.
    reset_->setOpacity(HairColourPanel::kDim);
    addChild(reset_, kResetZ);
    popup_ = std::make_unique<HairResetPopup>(this, [this] { reSetAllHairRT(); });
    popup_->createReSetPopup();
    buildHints();
    // Comes after buildHints() and painting_->build(), since it moves the marker and the dots they
    // create.
    setCompeletionDot(1);

    // 5. Report, no promotion pop-up, back key after 3 s, fitting.
    reportScreen(kScreenName);
    scheduleOnce([this] { KeyPadEnable(); }, 3.0f, "KeyPadEnable");
    startFitting();
    return true;
}

void HairDayView::buildBrushes() {
    for (int k = 1; k <= kHairRegionCount; ++k) {
        engine::RefPtr<engine::Sprite> brush = engine::Sprite::create("HD_Brush_2.png");
        brush->setScale(POSX());
        engine::RefPtr<engine::Sprite> handle = engine::Sprite::create("HD_Brush_1.png");
        const engine::Size s = brush->contentSize();
        handle->setPosition(s.width / 2, s.height / 2);
        brush->addChild(handle, -1);
        brush->setColor(hairPaintColour(1));
        // Region k uses brushes_[k - 1]. Only the first brush starts at home, matching the initial
        // region_ of 1, so only that one pulses.
        brush->setPosition(design(k == 1 ? 105.75f : kBrushAway, kBrushHome.y));
        addChild(brush, kBrushZ);
        brushes_[size_t(k - 1)] = brush;
    }
    pulseAtHome(brushes_[0].get());
}

void HairDayView::pulseAtHome(engine::Sprite* brush) {
    const float px = POSX();
    // The scales are absolute, so a restarted pulse doesn't grow. It never ends by itself: whoever
    // takes the brush must stop its actions and set the scale again.
    brush->runAction(act::forever({act::scaleTo(0.3f, px * 1.1f), act::scaleTo(0.3f, px)}));
}

void HairDayView::buildHints() {
    const float px = POSX();
    hand_ = engine::Sprite::create("Plumwick Hand.png");
    hand_->setScale(px * 0.8f);
    hand_->setRotation(-120);
    hand_->setAnchorPoint({0.1f, 0.9f});
    hand_->setPosition(design(kBrushHome + Vec2(0, 100)));
    addChild(hand_, kHintZ);
    // The two relative moves cancel out over a full cycle. Stopped halfway, the hand stays off its
    // place, which is why tabChosen() sets the position again.
    hand_->runAction(act::forever({engine::MoveBy::create(0.3f, Vec2(0, 10)), engine::MoveBy::create(0.3f, Vec2(0, -10))}));
    marker_ = engine::Sprite::create("Indication.png");
    marker_->setScale(px * 0.8f);
    marker_->setOpacity(0);
    marker_->setPosition(design(hairRegionRow(1).hint));
    addChild(marker_, kHintZ);
    marker_->runAction(act::forever({act::scaleTo(0.3f, px * 0.7f), act::scaleTo(0.3f, px * 0.8f)}));
}

// --- timers ---

void HairDayView::StartingVocal() { playEffectOnce(kOpeningClip); }


void HairDayView::KeyPadEnable() { setKeypadEnabled(true); }

void HairDayView::setIsTouch() {
    busy_ = false;
    endLock_ = false;
}

void HairDayView::setIsSFX() { sfxGate_ = false; }



// --- painting ---

void HairDayView::setCompeletionDot(int region) {
    marker_->setPosition(design(hairRegionRow(region).hint));
    painting_->placeDots(region);
}

void HairDayView::setIsCompletionDotDone() { painting_->clearTouched(region_); }

void HairDayView::checkIsHairColorChang() {
    if (!painting_->bakeColourChanges()) return;
    // A bake may have been for another region than the one in hand (a colour picked,
    // then another tab): the dots and marker must still stand on the region painted now.
    setCompeletionDot(region_);
}

void HairDayView::checkLevelCompeletion() {
    // Reached both from a finished region and from a picked glitter, so either may come last.
    // complete_ lets the ending play once, and everDone() still counts a region that was later
    // recoloured or reset.
    if (complete_ || !glitterUsed_) return;
    for (int k = 1; k <= kHairRegionCount; ++k)
        if (!painting_->everDone(k)) return;
    complete_ = true;
    engine::RefPtr<ParticleSetup> shower = ParticleSetup::create();
    if (shower) {
        addChild(shower, kCelebrationZ);
        shower->ResetParticle(true, Vec2(0, 0), 1.5f, true);
        shower->runAction(act::seq({act::wait(1.0f), SoundCueAction::create(kClosingClip, 3.0f)}));
    }
    if (setting_) setting_->pulseNext(0.5f, {POSX() * 1.1f, POSY() * 1.1f}, {POSX(), POSY()});
}

void HairDayView::reSetAllHairRT() {
    // Dimming switches the button off until the next paint. glitterUsed_ stays set, so a glitter
    // tried before the reset still counts towards the end of the room.
    reset_->setOpacity(HairColourPanel::kDim);
    painting_->resetAll();
    glitter_->setOpacity(0);
    panel_->clearGlitter();
}

void HairDayView::touchEndAction() {
    // Without busy_ no brush was taken, and with endLock_ it is already on its way. When a region
    // completes in mid-stroke the brush goes home at once, and the later lift of the finger
    // returns here.
    if (!busy_ || endLock_) return;
    marker_->setOpacity(0);
    engine::Sprite* hand = hand_.get();
    hand_->runAction(act::seq({act::wait(0.3f), act::call([hand] { hand->setOpacity(255); })}));
    painting_->park();
    engine::Sprite* brush = brushes_[size_t(region_ - 1)].get();
    brush->stopAllActions();
    const Vec2 home = design(kBrushHome);
    brush->runAction(act::seq({act::rotateTo(0.3f, 0), act::moveTo(0.3f, home.x, home.y),
                               act::call([this, brush] { pulseAtHome(brush); })}));
    // Cleared at once, so a finger still moving on the screen paints no more.
    brushInHand_ = false;
    endLock_ = true;
    // 0.6 s is the brush's way home, 0.3 s to turn upright plus 0.3 s to move, so it can't be
    // grabbed before it has arrived.
    scheduleOnce([this] { setIsTouch(); }, 0.6f, "setIsTouch");
}

void HairDayView::completeRegion(int region) {
    // The tag marks the previous region's burst, so at most one of them is on the layer.
    removeChildByTag(kRegionBurstTag);
    engine::RefPtr<ParticleSetup> burst = ParticleSetup::create();
    if (burst) addChild(burst, kCelebrationZ, kRegionBurstTag);
    // Has to come before checkLevelCompeletion(), which reads the everDone flag set here.
    painting_->completeRegion(region);
    if (burst) burst->ResetParticle(false, design(hairRegionRow(region).celebration), 0, true);
    randAprs();
    checkLevelCompeletion();
    touchEndAction();
}

// --- panel choices ---

void HairDayView::tabChosen(int tab) {
    // The glitters decode on the workers while the child looks at them, not in the frame
    // that puts one on (each is a whole-screen picture).
    if (tab == HairColourPanel::kGlitterTab)
        for (int g = 1; g <= HairColourPanel::kGlitterCount; ++g) engine::TextureCache::instance().load(glitterPicture(g));
    // All brushes leave first, to design x 105.58 - 300 = -194.42; the chosen region's brush is
    // then called back below.
    for (auto& brush : brushes_) {
        brush->stopAllActions();
        brush->setRotation(0);
        brush->runAction(act::moveTo(0.3f, (kBrushHome.x - 300) * POSX(), kBrushHome.y * POSY()));
    }
    hand_->stopAllActions();
    hand_->setOpacity(0);
    const int region = HairColourPanel::regionOfTab(tab);
    // A tab without a region, for which regionOfTab() gives 0, leaves region_ as it was and all
    // brushes away.
    if (region == 0) return;
    setCompeletionDot(region);
    region_ = region;
    engine::Sprite* hand = hand_.get();
    const Vec2 handHome = design(kBrushHome + Vec2(0, 100));
    hand_->setPosition(handHome);
    // 0.68 s is when the brush arrives: 0.28 s of waiting plus 0.4 s of moving.
    hand_->runAction(act::seq({act::wait(0.68f), act::call([hand] { hand->setOpacity(255); })}));
    hand_->runAction(act::forever({engine::MoveBy::create(0.3f, Vec2(0, 10)), engine::MoveBy::create(0.3f, Vec2(0, -10))}));
    engine::Sprite* brush = brushes_[size_t(region - 1)].get();
    const Vec2 home = design(kBrushHome);
    brush->runAction(act::seq({act::wait(0.28f), act::moveTo(0.4f, home.x, home.y),
                               act::call([this, brush] { pulseAtHome(brush); })}));
    // Both flags are needed: busy_ refuses a grab while the brushes travel, and endLock_ keeps the
    // lift of the finger from being taken for the end of a stroke. The 1 s timer outlasts the 0.68
    // s journey.
    busy_ = true;
    endLock_ = true;
    scheduleOnce([this] { setIsTouch(); }, 1.0f, "setIsTouch");
}

void HairDayView::colourChosen(int region, int colour) {
    // The painting only notes the choice; the hair is recoloured when a brush is next grabbed. The
    // brush shows the new colour right away.
    painting_->chooseColour(region, colour);
    brushes_[size_t(region - 1)]->setColor(hairPaintColour(colour));
}

std::string HairDayView::glitterPicture(int glitter) { return "HD_Glitter_Use_" + std::to_string(glitter) + ".png"; }

void HairDayView::glitterChosen(int glitter) {
    // 0 means no glitter: the picture is hidden, but a glitter used earlier still counts.
    if (glitter == 0) {
        glitter_->setOpacity(0);
        return;
    }
    glitterUsed_ = true;
    checkLevelCompeletion();
    randAprs();
    glitter_->setTexture(glitterPicture(glitter));
    glitter_->setOpacity(255);
    engine::RefPtr<ParticleSetup> burst = ParticleSetup::create();
    if (!burst) return;
    addChild(burst, kCelebrationZ);
    burst->ResetParticle(false, glitter_->position() + Vec2(0, 400), 0, false);
    // Each pick brings its own layer; once its burst and cue are over it goes, so a child
    // trying every glitter again and again leaves no pile of spent layers behind.
    ParticleSetup* spent = burst.get();
    burst->runAction(act::seq({act::wait(0.1f), SoundCueAction::create(kGlitterSound, 1.0f), act::wait(2.0f),
                               act::call([spent] { spent->removeFromParent(); })}));
}

void HairDayView::randAprs() {
    // The room's own running action serves as the timer: while the 4 s wait lasts no other clip
    // starts. Any other action run on the room layer itself would silence the praise as well.
    if (numberOfRunningActions() > 0) return;
    runAction(act::wait(kPraiseSeconds));
    const auto& clips = hairColourPraise();
    playPraise(clips.data(), clips.size());
}

// --- input ---

void HairDayView::grabBrush(Vec2 p) {
    const float px = POSX();
    // The search covers all brushes, yet stroke() moves the brush of region_. The two agree
    // because only that region's brush stands at home while the others wait off the screen.
    for (auto& brush : brushes_) {
        if (!brush->boundingBox().containsPoint(p)) continue;
        brush->stopAllActions();
        brush->setRotation(HairPainting::kBrushRotation);
        // The pulse may have been stopped at up to 1.1 times the size, so the plain scale is set
        // again.
        brush->setScale(px);
        brushInHand_ = true;
    }
    if (!brushInHand_) return;
    hand_->setOpacity(0);
    marker_->setOpacity(255);
    // Pending colours are baked before the first stroke, so the brush uncovers the new colour.
    checkIsHairColorChang();
    reset_->setVisible(false);
    if (setting_) setting_->HideSettingPanel();
    playEffectOnce(kGrabSound);
    // Keeps a second finger from grabbing again and lets touchEndAction() run when the finger
    // lifts.
    busy_ = true;
}

void HairDayView::stroke(Vec2 latest, Vec2 previous) {
    hand_->setOpacity(0);
    if (painting_->touchDots(region_, latest) > 0) {
        marker_->setOpacity(0);
        // The gate holds the paint sound to once in 0.5 s however many dots are hit, and the work
        // inside it is skipped as well while it is closed.
        if (!sfxGate_) {
            reset_->setOpacity(255);
            playEffectOnce(kPaintSound);
            sfxGate_ = true;
            scheduleOnce([this] { setIsSFX(); }, 0.5f, "setIsSFX");
            painting_->setStarted(region_);
        }
    }
    engine::Sprite* brush = brushes_[size_t(region_ - 1)].get();
    brush->setPosition(latest);
    brush->setRotation(HairPainting::kBrushRotation);
    painting_->erase(region_, latest, previous);
    // done() keeps a covered region from celebrating on each further move; a recolour or a reset
    // clears it, so the region can celebrate again.
    if (painting_->allTouched(region_) && !painting_->done(region_)) completeRegion(region_);
}

void HairDayView::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || busy_) return;
    const Vec2 p = convertToNodeSpace(touches[0]->location);
    if (reset_->opacity() == 255 && reset_->isVisible() && reset_->boundingBox().containsPoint(p)) {
        playButtonClick();
        const float py = POSY();
        reset_->runAction(act::seq({act::scaleTo(0.1f, py * 0.9f), act::scaleTo(0.1f, py)}));
        popup_->openReSetPopup();
    }
    grabBrush(p);
}

void HairDayView::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertToNodeSpace(touches[0]->location);
    // The eyes follow each move of the first finger, with or without a brush in hand.
    if (brushInHand_) stroke(p, convertToNodeSpace(touches[0]->previousLocation));
    face_->setEyeRotation(p);
}

void HairDayView::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    endTouch(convertToNodeSpace(touches[0]->location));
}

void HairDayView::endTouch(Vec2 p) {
    face_->stopEyeRotation();
    engine::logf(engine::LogLevel::Debug, "hair colour", "%.2f*POSX, %.2f*POSY", double(p.x), double(p.y));
    // Undoes the hiding done in grabBrush(), even when touchEndAction() below has nothing left to
    // do.
    reset_->setVisible(true);
    if (setting_) setting_->ShowSettingPanel();
    touchEndAction();
}

void HairDayView::keyBackClicked() {
    if (popup_->isOpen()) {
        popup_->closeReSetPopup();
        return;
    }
    SalonRoom::keyBackClicked();
}

void HairDayView::HideOnShare() {
    // Visibility is used instead of opacity, so ShowOnShare() brings back a dimmed reset button or
    // a faded marker just as it was.
    reset_->setVisible(false);
    panel_->setMenusVisible(false);
    for (auto& brush : brushes_) brush->setVisible(false);
    hand_->setVisible(false);
    marker_->setVisible(false);
}

void HairDayView::ShowOnShare() {
    reset_->setVisible(true);
    panel_->setMenusVisible(true);
    for (auto& brush : brushes_) brush->setVisible(true);
    hand_->setVisible(true);
    marker_->setVisible(true);
}
