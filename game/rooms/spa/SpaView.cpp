/*
 * Builds the spa room's scene and turns touches into tool work. init() makes two tool helpers with
 * hooks back into the room, then creates the sprites they work with. A touch is stored in several
 * coordinate spaces in shared_, and pickTool(), runToolInHand() or touchEndAction() passes it on
 * to the helper that handles the tool; shared_.tool and shared_.locked carry the choice from one
 * touch event to the next. The room itself keeps the page, the blinking, the dirt snapshot and the
 * step count that ends the phase. An opacity of exactly 255 doubles as "can be used" for icons,
 * soap and arrows, and scale 0 marks a picture taken off the panel.
 */
#include "game/rooms/spa/SpaView.h"

#include <memory>
#include <utility>

#include "engine/action/FadeTo.h"
#include "engine/action/JumpBy.h"
#include "engine/action/Move.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "game/effects/ParticleSetup.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenFit.h"

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }
float screenW() { return My_ScreenSize.width; }
float screenH() { return My_ScreenSize.height; }

}  // namespace

SpaView::SpaView() : SalonRoom(&SpaSetting, &Spaparticle) {}

// The order matters: the helpers come before the sprites stored through washParts() and
// detailParts(), and the body layer comes before the dirt that is added to it.
bool SpaView::init() {
    // 1. A visit to the spa starts a new look.
    shared_.tool = kNoTool;
    CompletionCount_ = 0;
    resetLook();

    // 2.
    playSceneTrack(kTrack, false);

    // 3. Celebration and settings panel; input waits for the opening clip.
    addCelebration(100);
    addSettingPanel(100, true, true, 0);
    // The two come back separately: the back key after 3 s, touch after 1.5 s for start_Vocal()
    // plus 3 s for setInitVocal(), so 4.5 s in.
    setKeypadEnabled(false);
    setTouchEnabled(false);

    // 4. The detail tools, then background, panel bar, emitters, the body with the face.
    SpaDetailTools::Hooks hooks;
    // The hooks capture only the room and look up wash_, body_ and the icons when called. None of
    // those is built yet at this point, so no hook may run before init() has made what it reaches
    // for.
    hooks.maskArea = [this] { return wash_->maskArea(); };
    hooks.bodyLayer = [this] { return static_cast<engine::Node*>(body_.get()); };
    hooks.body = [this](int n) { return body(n); };
    hooks.icon = [this](int i) { return icon(i); };
    hooks.unwashMask = [this] { wash_->maskUnwashed(); };
    hooks.stopDrops = [this] { wash_->stopDrops(); };
    hooks.setTowelIcons = [this](uint8_t opacity) { setTowelIcons(opacity); };
    hooks.hideSettings = [this] {
        if (setting_) setting_->HideSettingPanel();
    };
    hooks.stopEyeBlink = [this] { stopEyeBlink(); };
    hooks.setEyeBlink = [this] { setEyeBlink(); };
    // Lets a helper end the use of its tool while the finger is still down; it takes the same path
    // as lifting the finger.
    hooks.putBack = [this] { touchEndAction(); };
    hooks.voiceClip = [this](const std::string& file) { voiceClip(file); };
    hooks.count = [this] { count(); };
    hooks.celebrate = [this](float delay) { celebrate(delay); };
    hooks.advanceCucumber = [this] { wash_->advanceCucumber(); };
    hooks.particles = [this] { return particles_; };
    detail_ = std::make_unique<SpaDetailTools>(this, shared_, std::move(hooks));
    SpaWashTools::Hooks washHooks;
    washHooks.body = [this](int n) { return body(n); };
    washHooks.icon = [this](int i) { return icon(i); };
    washHooks.hideSettings = [this] {
        if (setting_) setting_->HideSettingPanel();
    };
    washHooks.stopEyeBlink = [this] { stopEyeBlink(); };
    washHooks.setTowelIcons = [this](uint8_t opacity) { setTowelIcons(opacity); };
    washHooks.putBack = [this] { touchEndAction(); };
    washHooks.voiceClip = [this](const std::string& file) { voiceClip(file); };
    washHooks.count = [this] { count(); };
    washHooks.celebrate = [this](float delay) { celebrate(delay); };
    washHooks.drawSnapshot = [this] { setRenderTexture(); };
    washHooks.clearSnapshot = [this] { clearRenderTexture(); };
    wash_ = std::make_unique<SpaWashTools>(this, shared_, std::move(washHooks));
    const Vec2 centre(screenW() / 2, screenH() / 2);
    background_ = addSprite(this, "SpaView_I-Pad-bg.png", Vec2(), 0, true);
    background_->setPosition(centre);
    panelBar_ = addSprite(this, "SpaView_Penal.png", Vec2(), 50, true);
    panelBar_->setPosition(screenW() / 2, 78 * POSY());

    // An emitter starts parked off-screen. One created with `running` false is stopped at once and
    // has to be started by its user; the steam is left running where it is parked.
    const auto emitter = [this](const char* file, int z, bool running) {
        engine::RefPtr<engine::ParticleEmitter> e = engine::ParticleEmitter::create(file);
        e->setScale(POSM());
        e->setPosition(kParked);
        if (!running) e->stop();
        addChild(e, z);
        return e;
    };
    washParts().showerSpray = emitter("shower_view1_particle.plist", 59, false);
    washParts().steam = emitter("steamSp.plist", 61, true);
    washParts().bubbles = emitter("Buble.plist", 59, false);
    detailParts().powderPuff = emitter("talkemsp.plist", 59, false);

    // The layer is squeezed to 85 % of its height from its bottom edge: a child 100 units up shows
    // 85 units up. Touches must therefore go through the layer's own convertToNodeSpace before
    // they are compared with anything on the face.
    body_ = engine::Layer::create();
    body_->setAnchorPoint({0.5f, 0.0f});
    body_->setScaleY(0.85f);
    addChild(body_, 40);
    for (size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i] = addSprite(body_.get(), "Spa_Body_" + std::to_string(i + 1) + ".png", spa::kBodyPoints[i], 1, true);
    // These three are lifted above the dirt snapshot at z 30, the drops at 48 and the patches at
    // 49; the other body pictures stay at 1, where the snapshot covers them.
    for (int n : {6, 7, 8}) body(n)->setZOrder(50);
    body(7)->setOpacity(0);
    for (int k = 0; k < 2; ++k) {
        detailParts().patchOnFace[size_t(k)] =
            addSprite(body_.get(), "Spa_Eyemask_Use " + std::to_string(k + 1) + ".png", Vec2(), 49, true);
        park(detailParts().patchOnFace[size_t(k)].get());
    }
    // An empty node that only carries the repeat timer of the blink. Whether it has a running
    // action also tells resetPage() if the eyes are blinking or held shut.
    blinkClock_ = engine::Node::create();
    addChild(blinkClock_);

    // 5.
    setEyeBlink();
    setAllDirts();
    setBottomPanel();
    setMovableTools();

    // 6. Opening clip, report, no promotion pop-up, back key after 3 s, fitting.
    scheduleOnce([this] { start_Vocal(); }, 1.5f, "start_Vocal");
    reportScreen(kScreenName);
    scheduleOnce([this] { KeyPadEnable(); }, 3.0f, "KeyPadEnable");
    startFitting();
    return true;
}

// Creates a sprite at a design position and adds it to `parent`. With `deviceScale` it is
// stretched by the separate x and y factors like the backdrop; without it one factor serves both
// axes, so the picture keeps its proportions.
engine::RefPtr<Sprite> SpaView::addSprite(engine::Node* parent, const std::string& file, Vec2 at, int z,
                                          bool deviceScale) {
    engine::RefPtr<Sprite> s = Sprite::create(file);
    s->setPosition(design(at));
    if (deviceScale) {
        s->setScaleX(POSX());
        s->setScaleY(POSY());
    } else {
        s->setScale(POSM());
    }
    parent->addChild(s, z);
    return s;
}

// Makes a hidden marker that swings between `small` and `large` times the uniform factor, 0.3 s
// each way. The action runs from the start, so showing a marker takes no more than
// setVisible(true).
engine::RefPtr<Sprite> SpaView::addMarker(engine::Node* parent, Vec2 at, int z, float small, float large) {
    engine::RefPtr<Sprite> m = addSprite(parent, "Indication.png", at, z, false);
    m->setVisible(false);
    const float s = POSM();
    m->setScale(s * small);
    // Pulses all along; only shown markers are seen doing it.
    m->runAction(act::forever({act::scaleTo(0.3f, s * small), act::scaleTo(0.3f, s * large)}));
    return m;
}

// Places everything that lies on the face. The z values carry the layering: masks at -1 under the
// body pictures, dirt at 1, the snapshot at 30 over that dirt, drops at 48, nose strip at 55 and
// foam at 60.
void SpaView::setAllDirts() {
    engine::Node* b = body_.get();
    const float s = POSM();
    for (size_t k = 0; k < 6; ++k) {
        detailParts().traces[k] = addSprite(b, "Spa_Trace.png", spa::kBlemishPoints[k], 1, true);
        detailParts().pimples[k] = addSprite(b, "Spa_Pimpal.png", spa::kBlemishPoints[k], 1, true);
    }
    washParts().soapDust = addSprite(b, "spa_soap_dust.png", {376, 520}, 1, true);
    washParts().maskDust = addSprite(b, "spa_mask1_dust.png", {386, 424}, 1, true);
    washParts().creamMask = addSprite(b, SpaWashTools::kCreamMask, {386, 498}, -1, true);
    washParts().sprayMask = addSprite(b, SpaWashTools::kSprayMask, {385, 498}, -1, true);
    detailParts().noseDots = addSprite(b, "Spa_Nose-Dots.png", {390, 425}, 1, true);
    const Vec2 cucumber[2] = {{272, 499}, {503, 498}};
    const Vec2 eye[2] = {{271, 502}, {509, 502}};
    const Vec2 cream[2] = {{281, 396}, {493, 396}};
    const char* creamFiles[2] = {"Spa_Creamldirt.png", "Spa_Creamrdirt.png"};
    for (size_t k = 0; k < 2; ++k) {
        detailParts().cucumberDust[k] = addSprite(b, "Spa_Cucumberdust" + std::to_string(k + 1) + ".png", cucumber[k], 1, true);
        detailParts().eyeDust[k] = addSprite(b, "spa_eyedust_" + std::to_string(k + 1) + ".png", eye[k], 1, true);
        detailParts().creamDirt[k] = addSprite(b, creamFiles[k], cream[k], 1, true);
    }
    for (size_t k = 0; k < spa::kEyebrowPairs.size(); ++k) {
        // Both hairs use the left picture; the right one is mirrored by a negative x scale, which
        // replaces the scale addSprite() gave it. The tilt grows by 4 degrees a pair, so pair 9
        // stands at -36 and +36.
        engine::RefPtr<Sprite> left = addSprite(b, "Spa_LEyebrow.png", spa::kEyebrowPairs[k].left, 1, false);
        left->setRotation(-4.0f * float(k));
        engine::RefPtr<Sprite> right = addSprite(b, "Spa_LEyebrow.png", spa::kEyebrowPairs[k].right, 1, false);
        right->setScaleX(-s);
        right->setRotation(4.0f * float(k));
        // Pairs are stored interleaved, left on even slots and right on odd ones: pair 3 fills
        // slots 6 and 7.
        detailParts().eyebrows[2 * k] = left;
        detailParts().eyebrows[2 * k + 1] = right;
    }
    for (size_t i = 0; i < washParts().drops.size(); ++i) {
        // Drops, like the foam below, are in place from the start but fully transparent; showing
        // one is a matter of opacity, not of creating it.
        washParts().drops[i] = addSprite(b, "drop.png", spa::kDropPoints[i], 48, false);
        washParts().drops[i]->setOpacity(0);
    }
    for (size_t i = 0; i < washParts().foam.size(); ++i) {
        washParts().foam[i] = addSprite(b, "soap_foam.png", spa::kFoamPoints[i], 60, false);
        washParts().foam[i]->setScale(POSY());
        washParts().foam[i]->setOpacity(0);
    }
    detailParts().stripOnFace = addSprite(b, "Spa_Nose_Use.png", Vec2(), 55, true);
    detailParts().stripOnFace->setAnchorPoint({0.4f, 0.5f});
    park(detailParts().stripOnFace.get());
    // The canvas is as large as the screen and sits above the dirt at z 1, so its picture covers
    // the real dirt sprites. snapshot_ keeps the canvas alive; the shared pointer is only a plain
    // view of it.
    snapshot_ = engine::RenderCanvas::create(int(screenW()), int(screenH()));
    snapshot_->setPosition(screenW() / 2, screenH() / 2);
    b->addChild(snapshot_, 30);
    shared_.snapshot = snapshot_.get();
    detailParts().eyebrowProbe = addSprite(b, "EyeBrowDummy.png", Vec2(), 1000000, true);
    detailParts().eyebrowProbe->setVisible(false);
    park(detailParts().eyebrowProbe.get());
    washParts().showerProbe = addSprite(b, "DummyForShower.png", Vec2(), -60, true);
    washParts().showerProbe->setVisible(false);
    washParts().showerProbe->setAnchorPoint({0.3f, 0.8f});
    washParts().showerProbe->setRotation(45);
    park(washParts().showerProbe.get());

    // Markers.
    for (size_t k = 0; k < 6; ++k) {
        detailParts().pimpleMarkers[k] = addMarker(b, spa::kBlemishPoints[k], 50, 0.5f, 0.6f);
        detailParts().traceMarkers[k] = addMarker(b, spa::kBlemishPoints[k], 50, 0.5f, 0.6f);
    }
    for (size_t k = 0; k < 2; ++k) {
        // Entries 1 and 2 of the table are the pictures at (279, 525) and (497, 525). For k = 0
        // the eyebrow marker lands at (279, 605) and the two lower ones at (279, 395).
        const Vec2 eyeArea = spa::kBodyPoints[1 + k];
        detailParts().eyebrowMarkers[k] = addMarker(b, eyeArea + Vec2(0, 80), 50, 0.6f, 0.7f);
        // This marker is a child of the room, not of the body layer, so the layer's 0.85 squeeze
        // does not apply to it.
        detailParts().patchMarkers[k] = addMarker(this, eyeArea - Vec2(0, 130), 50, 0.6f, 0.7f);
        detailParts().creamDirtMarkers[k] = addMarker(b, eyeArea - Vec2(0, 130), 50, 0.6f, 0.7f);
    }
    detailParts().noseMarker = addMarker(b, {390, 425}, 55, 0.9f, 1.0f);
    detailParts().stripMarker = addMarker(b, Vec2(), 55, 0.9f, 1.0f);
    park(detailParts().stripMarker.get());
}

// Lays out the pages side by side on one wide layer, which onClickNextPrevious() slides. An icon
// on page 2 at x 374 sits at its scaled x plus two screen widths.
void SpaView::setBottomPanel() {
    panel_ = engine::Layer::create();
    addChild(panel_, 50);
    const float W = screenW();
    const auto onPage = [W](int page, Vec2 at) { return design(at) + Vec2(float(page) * W, 0); };
    for (int i = 0; i < spa::kIconCount; ++i) {
        const spa::PanelIcon& row = spa::kIcons[size_t(i)];
        engine::RefPtr<Sprite> s = Sprite::create(row.file);
        s->setPosition(onPage(row.page, row.at));
        s->setScale(POSX());
        // Towels start at 150, which pickTool() refuses, until setTowelIcons() raises them to 255.
        s->setOpacity(row.opacity);
        panel_->addChild(s);
        icons_[size_t(i)] = s;
    }
    // Pick sprites are children of the panel too, so they slide with their page and can be tested
    // against shared_.panel directly.
    const auto pick = [this](const std::string& file, Vec2 at) {
        engine::RefPtr<Sprite> s = Sprite::create(file);
        s->setPosition(at);
        s->setScaleX(POSX());
        s->setScaleY(POSY());
        panel_->addChild(s);
        return s;
    };
    // Offsets count from the icon's position, which already includes the page shift, so the icons
    // must exist first. Icon 10 at (592, 120) puts the cotton bud at (532, 115) on page 3.
    const auto beside = [this](int i, float dx, float dy) { return icon(i)->position() + design(dx, dy); };
    washParts().soapPick = pick("Spa_Soap_Penal.png", design(267, 77));
    washParts().creamPick = pick("Spa_Cream-Applier_penal.png", beside(3, 70, 30));
    detailParts().budPick = pick("Spa_Trace-Remover_Penal.png", beside(10, -60, -5));
    shared_.slicePick[0] = pick("Spa_Cuke 1_Plate.png", beside(6, -30, 0));
    shared_.slicePick[1] = pick("Spa_Cuke 2_Plate.png", beside(6, 30, 0));
    detailParts().patchPick[0] = pick("Spa_Dark Part Remover_Penal 1.png", beside(11, -15, 10));
    detailParts().patchPick[1] = pick("Spa_Dark Part Remover_Penal 2.png", beside(11, 15, -10));
    detailParts().stripPick = pick("Spa_NOseObject.png", beside(13, 7, -20));
    detailParts().tubePick = pick("Spa_Tube-Appllier_Penal.png", beside(17, 100, -50));
    detailParts().powderPick = pick("Spa_Applier_Penal.png", beside(18, 55, 30));

    const auto button = [this](int tag, Vec2 at, float sx) {
        engine::RefPtr<engine::MenuItemImage> item = engine::MenuItemImage::create(
            "Panel_prv.png", "Panel_prv.png", [this](engine::MenuItem* it) { onClickNextPrevious(it); });
        item->setTag(tag);
        item->setScaleX(sx);
        item->setScaleY(POSY());
        engine::RefPtr<engine::Menu> menu = engine::Menu::create({item});
        menu->setPosition(at);
        addChild(menu, 51);
        return item;
    };
    prevItem_ = button(kPrevTag, design(40, 75), POSX());
    // Measured from the right screen edge; the negative x scale turns the same arrow picture
    // round.
    nextItem_ = button(kNextTag, Vec2(screenW() - 40 * POSX(), 75 * POSY()), -POSX());
    // The room opens on page 0, so there is nothing to go back to; any opacity below 255 makes the
    // click handler ignore the arrow.
    prevItem_->setOpacity(150);
}

// Creates the in-hand pictures, parked off-screen. They belong to the room at z 60, above the body
// at 40 and the panel at 50, so a held tool is drawn over both. The anchor decides which point of
// the picture sits on the position a helper sets.
void SpaView::setMovableTools() {
    const auto tool = [this](const std::string& file, Vec2 anchor, float rotation) {
        engine::RefPtr<Sprite> s = Sprite::create(file);
        s->setAnchorPoint(anchor);
        s->setRotation(rotation);
        s->setScaleX(POSX());
        s->setScaleY(POSY());
        s->setPosition(kParked);
        addChild(s, 60);
        return s;
    };
    const Vec2 mid(0.5f, 0.5f);
    washParts().soapHand = tool("Spa_Soap-Use.png", mid, 0);
    washParts().showerHand = tool("spa_move_shower.png", {0.4f, 0.83f}, 0);
    washParts().towelHand = tool("spa_move_Towel.png", {0.5f, 0.4f}, 0);
    washParts().creamHand = tool("Spa_BlueApplier_Use.png", {0, 0}, 0);
    washParts().sprayHand = tool("Spa_Spray-Bottle-Use.png", {0.8f, 0.2f}, 0);
    washParts().steamerHand = tool("Spa_Steamer_Use.png", {0.5f, 0.2f}, 0);
    for (size_t k = 0; k < 2; ++k) {
        shared_.sliceHand[k] = tool("Spa_Cuke 1_Use.png", mid, 0);
        detailParts().patchHand[k] = tool("Spa_Eyemask_Use " + std::to_string(k + 1) + ".png", mid, 0);
    }
    detailParts().pimpleHand = tool("Spa_Pimple-Remover_Use.png", {0.5f, 0.1f}, -40);
    detailParts().budHand = tool("Spa_Trace-Remover_Use.png", {0.5f, 0.1f}, -60);
    detailParts().tweezerHand = tool("Spa_Tweezer-Use_Open.png", {0.8f, 0.2f}, 0);
    detailParts().stripHand = tool("Spa_Nose_Use.png", {0.5f, 0}, 0);
    // Replaces the separate x and y factors set by the lambda with one uniform scale.
    detailParts().stripHand->setScale(POSM() * 1.1f);
    detailParts().tubeHand = tool("Spa_Tube-Applier_use.png", mid, 0);
    detailParts().powderHand = tool("Spa_PowderApplier_Use.png", mid, 0);

    // Its blend function takes alpha away instead of adding colour, so drawing it onto a canvas
    // leaves a hole in its shape. It stays parked at z -10 in the room itself.
    washParts().eraser = Sprite::create("Panel_prv.png");
    washParts().eraser->setScale(POSM() * 0.5f);
    washParts().eraser->setPosition(kParked);
    washParts().eraser->setBlendFunc(engine::BlendFunc::eraseAlpha());
    addChild(washParts().eraser, -10);
}

// --- timers ---

void SpaView::start_Vocal() {
    vocalEffectId_ = playEffectOnce(kOpeningClip);
    scheduleOnce([this] { setInitVocal(); }, 3.0f, "setInitVocal");
}

void SpaView::setInitVocal() { setTouchEnabled(true); }

void SpaView::KeyPadEnable() { setKeypadEnabled(true); }

// Ends the half-second pause that touchEndAction() leaves after a put-back; until then pickTool()
// returns at once.
void SpaView::setIsTouch() { shared_.locked = false; }

void SpaView::setDropAnimation() { wash_->setDropAnimation(); }

void SpaView::setShower() { wash_->setShower(); }

void SpaView::steamComplete() { wash_->steamComplete(); }

void SpaView::setNoseDirtSFX() { detail_->setNoseDirtSFX(); }

void SpaView::setEyeBrowRemoverAnimation() { detail_->setEyeBrowRemoverAnimation(); }

void SpaView::PowderDone() { detail_->PowderDone(); }

// Shares its name with the gated clip's timer key but does a different job: this stops the latest
// rubbing clip, while the timer stops only the clip it was started for.
void SpaView::setIsSFX() { shared_.stopRubbing(); }



// Shuts the eyes for 0.4 s, opens them, and calls itself again after 5 s. Running actions are
// stopped first, so a call in the middle of a cycle restarts it rather than adding a second one.
void SpaView::setEyeBlink() {
    Sprite* open = body(6);
    Sprite* closed = body(7);
    open->stopAllActions();
    closed->stopAllActions();
    open->setOpacity(0);
    open->runAction(act::seq({act::wait(0.4f), act::call([open] { open->setOpacity(255); })}));
    closed->setOpacity(255);
    closed->runAction(act::seq({act::wait(0.4f), act::call([closed] { closed->setOpacity(0); })}));
    blinkClock_->stopAllActions();
    blinkClock_->runAction(act::seq({act::wait(5.0f), act::call([this] { setEyeBlink(); })}));
}

// Holds the eyes shut until setEyeBlink() is called. Stopping the clock matters as much as the
// opacities: otherwise the next cycle would open them again.
void SpaView::stopEyeBlink() {
    body(6)->stopAllActions();
    body(7)->stopAllActions();
    body(6)->setOpacity(0);
    body(7)->setOpacity(255);
    blinkClock_->stopAllActions();
}

// --- the dirt snapshot ---

void SpaView::setRenderTexture() {
    if (!needsDrawing_) return;
    needsDrawing_ = false;
    wash_->maskUnpainted();
    engine::RenderCanvas& c = *snapshot_;
    c.begin();
    // The drawing order is the layering on the canvas: the face pictures go first, so that the
    // dirt lands on top of them, and each trace goes before its pimple.
    for (int n = 2; n <= 5; ++n) c.drawNode(body(n));
    for (size_t k = 0; k < 6; ++k) {
        c.drawNode(detailParts().traces[k].get());
        c.drawNode(detailParts().pimples[k].get());
    }
    c.drawNode(detailParts().creamDirt[0].get());
    c.drawNode(detailParts().creamDirt[1].get());
    c.drawNode(detailParts().noseDots.get());
    c.drawNode(washParts().soapDust.get());
    c.drawNode(washParts().maskDust.get());
    // The loop runs over all the single hairs; its first two rounds also draw the dust of each
    // eye, ahead of that round's hair.
    for (size_t k = 0; k < detailParts().eyebrows.size(); ++k) {
        if (k < 2) {
            c.drawNode(detailParts().cucumberDust[k].get());
            c.drawNode(detailParts().eyeDust[k].get());
        }
        c.drawNode(detailParts().eyebrows[k].get());
    }
    c.end();
}

// Empties the canvas to full transparency, which uncovers the sprites beneath it, and drops the
// check points reached so far, as they belong to the erased copy.
void SpaView::clearRenderTexture() {
    snapshot_->clear({0, 0, 0, 0});
    needsDrawing_ = true;
    wash_->clearCheckPoints();
}

// --- progress ---

void SpaView::count() {
    ++CompletionCount_;
    if (CompletionCount_ == kSteps) scheduleOnce([this] { phaseComplete(); }, 1.0f, "phaseComplete");
}

// Takes the cream mask's position as the place for the effect, whether or not the mask is in use.
// Does nothing while there is no particle object.
void SpaView::celebrate(float delay) {
    if (particles_) particles_->ResetParticle(false, washParts().creamMask->position(), delay, true);
}

void SpaView::phaseComplete() {
    playEffectOnce(kClosingClip);
    if (setting_) setting_->pulseNext(0.5f, {POSX() * 1.1f, POSY() * 1.1f}, {POSX(), POSY()});
    if (particles_) particles_->ResetParticle(true, washParts().creamMask->position(), 0.01f, true);
}

// One voice at a time: the previous clip is cut off, including the opening clip if it still plays.
void SpaView::voiceClip(const std::string& file) {
    audio().stopEffect(vocalEffectId_);
    vocalEffectId_ = playEffectOnce(file);
}

// --- small helpers ---

void SpaView::park(engine::Node* node) { node->setPosition(kParked); }


// Opacity is the switch as well as the look: 255 lets pickTool() take a towel, anything lower
// refuses it.
void SpaView::setTowelIcons(uint8_t opacity) {
    for (int i : spa::kTowelIcons) icon(i)->setOpacity(opacity);
}


// --- input ---

void SpaView::storeTouch(const std::vector<engine::Touch*>& touches) {
    // Only the first finger counts. The panel point adds the pages scrolled past: on page 2 of a
    // 768 wide screen, a touch at x 100 becomes 1636.
    const engine::Touch& t = *touches[0];
    shared_.touch = convertToNodeSpace(t.location);
    shared_.panel = {shared_.touch.x + float(currentPage_) * screenW(), shared_.touch.y};
    shared_.stroke = body_->convertToNodeSpace(t.location);
    shared_.strokePrev = body_->convertToNodeSpace(t.previousLocation);
}

// The touch is stored first because pickTool() and the helpers read shared_ and get no touch
// passed to them.
void SpaView::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches[0]) return;
    storeTouch(touches);
    pickTool();
}

void SpaView::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches[0]) return;
    storeTouch(touches);
    runToolInHand();
}

void SpaView::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches[0]) return;
    storeTouch(touches);
    engine::logf(engine::LogLevel::Debug, "spa", "touch ended at %.1f, %.1f", double(shared_.touch.x), double(shared_.touch.y));
    touchEndAction();
}



// Tries each thing that can be picked against the touch. The lock is tested once, at the top, so a
// pick made in one step does not end the call; the later steps still run and start the chosen
// tool.
void SpaView::pickTool() {
    if (shared_.locked) return;
    const Vec2 p = shared_.panel;
    // 1. Icons that are tools themselves.
    for (int i = 0; i < spa::kIconCount; ++i) {
        // The loop index becomes the tool number, which holds because the Tool values follow the
        // icon order. Plates are skipped, since their tools are separate sprites tested below.
        Sprite* s = icon(i);
        if (spa::isPlateIcon(i) || s->opacity() != 255 || !s->boundingBox().containsPoint(p)) continue;
        shared_.locked = true;
        shared_.tool = i;
        playEffectOnce(kTap);
        // The icon vanishes from the panel while its tool is in hand; touchEndAction() sets the
        // scale back.
        s->setScale(0);
    }
    // 2. Cream applier.
    if (washParts().creamPick->boundingBox().containsPoint(p)) wash_->startCream();
    // 3., 4. Cucumber slices and eye patches from their plates.
    const float s = POSM();
    for (int k = 0; k < 2; ++k) {
        Sprite* slice = shared_.slicePick[size_t(k)].get();
        // The boxes are set by hand rather than taken from the pictures. With all factors 1 and
        // the page shift left out, the slices sit at x 159 and 219, and their boxes span 109 to
        // 209 and 219 to 319, so they do not overlap.
        const Rect sliceBox(slice->position() - Vec2(k == 0 ? 50.0f : 0.0f, 60), engine::Size(s * 100, s * 120));
        if (sliceBox.containsPoint(p) && slice->scaleX() > 0) {
            shared_.locked = true;
            // An action still running on the slice could change its scale again and make it
            // reappear on the plate while it is in hand.
            slice->stopAllActions();
            slice->setScale(0);
            shared_.tool = SliceLeft + k;
        }
        Sprite* patch = detailParts().patchPick[size_t(k)].get();
        const Rect patchBox(patch->position() - (k == 0 ? Vec2(30, 100) : Vec2()), engine::Size(s * 60, s * 120));
        if (patchBox.containsPoint(p) && patch->scaleX() > 0) {
            shared_.locked = true;
            patch->stopAllActions();
            patch->setScale(0);
            shared_.tool = PatchLeft + k;
        }
    }
    // 5. The soap dish makes the soap hop, once per hop.
    Sprite* dish = icon(0);
    // For the half second of the hop the dish is at 254, which looks the same as 255 but fails
    // this test.
    if (dish->opacity() == 255 && dish->boundingBox().containsPoint(p)) {
        playEffectOnce(kTap);
        // A jump with no displacement ends where it began, so repeated hops do not move the soap.
        washParts().soapPick->runAction(engine::JumpBy::create(0.5f, Vec2(), 5 * POSY(), 1));
        dish->setOpacity(254);
        dish->runAction(act::seq({act::wait(0.5f), act::call([dish] { dish->setOpacity(255); })}));
    }
    // 6. Soap.
    if (washParts().soapPick->opacity() == 255 && washParts().soapPick->boundingBox().containsPoint(p)) wash_->startSoap();
    // 7. What the picked tool does as it starts, then the tools with pick sprites of their own.
    switch (shared_.tool) {
        case Shower0: case Shower1: case Shower2: wash_->startShower(); break;
        case Towel0: case Towel1: case Towel2: case Towel6: wash_->startTowel(); break;
        case PimpleRemover: detail_->startPimpleRemover(); break;
        case Tweezer: detail_->startTweezer(); break;
        case SprayBottle: wash_->startSpray(); break;
        case Steamer: wash_->startSteamer(); break;
        // Subtracting the left tool's number gives the eye index: 90 becomes 0 and 91 becomes 1.
        case SliceLeft: case SliceRight: detail_->startEyeItem(shared_.sliceHand[size_t(shared_.tool - SliceLeft)].get()); break;
        case PatchLeft: case PatchRight: detail_->startEyeItem(detailParts().patchHand[size_t(shared_.tool - PatchLeft)].get()); break;
        default: break;
    }
    // These five run for every unlocked touch, even if a tool was picked above, so each has to
    // decide for itself whether the touch concerns it.
    detail_->pickCottonBud();
    detail_->pickNoseStrip();
    detail_->pullNoseStrip();
    detail_->pickDotCleaner();
    detail_->pickPowder();
}

// With nothing in hand the tool is kNoTool, which falls to the default, so dragging an empty
// finger does nothing.
void SpaView::runToolInHand() {
    switch (shared_.tool) {
        case Soap: wash_->moveSoap(); break;
        case Shower0: case Shower1: case Shower2: wash_->moveShower(); break;
        case Towel0: case Towel1: case Towel2: case Towel6: wash_->moveTowel(); break;
        case CreamApplier: wash_->moveMask(true); break;
        case SprayBottle: wash_->moveMask(false); break;
        case Steamer: wash_->moveSteamer(); break;
        case PimpleRemover: detail_->movePimpleRemover(); break;
        case CottonBud: detail_->moveCottonBud(); break;
        case Tweezer: detail_->moveTweezer(); break;
        case NoseStrip: detail_->moveNoseStrip(); break;
        case DotCleaner: detail_->moveDotCleaner(); break;
        case PowderApplier: detail_->movePowder(); break;
        case PatchLeft: case PatchRight: detail_->movePatch(shared_.tool - PatchLeft); break;
        case SliceLeft: case SliceRight: detail_->moveSlice(shared_.tool - SliceLeft); break;
        default: break;
    }
}

// Puts back whatever is in hand. It also runs after a touch that picked nothing, so its steps must
// hold with kNoTool; it is reached from a lifted finger and from the helpers' putBack hooks.
void SpaView::touchEndAction() {
    // A tool put back has no return of its own still pending (the powder asks for one).
    unschedule("touchEndAction");
    // 1.
    if (setting_) setting_->ShowSettingPanel();
    setIsSFX();
    audio().stopEffect(shared_.rubbingClip());
    wash_->stopShowerSound();
    // 2. Tools used near the eyes let them blink again, unless a slice lies on one.
    const int t = shared_.tool;
    // The tool number is kept in t because the steps below need it until shared_.tool is reset.
    // The cream applier, spray bottle and steamer are not in this list, so putting them back does
    // not restart the blinking here.
    const bool blinkTool = t == Soap || t == Shower0 || t == Towel0 || t == Shower1 || t == Towel1 || t == Shower2 ||
                           t == Towel2 || t == Tweezer || t == Towel6 || t == DotCleaner;
    if (blinkTool && !shared_.sliceOnEye[0] && !shared_.sliceOnEye[1]) setEyeBlink();
    // 3.
    wash_->fadeSpray(t);
    // 4.
    detail_->countPowder(t);
    // 5. Everything in hand goes off-screen.
    wash_->parkHands();
    detail_->parkHands();
    wash_->stopWater();
    wash_->disarmSteam();
    // 6. Markers hide; the pick sprites come back to the panel.
    detail_->hideMarkers();
    // 7.
    wash_->returnSoap(t);
    // 8. Panel pictures back to size; what is not on an eye goes back to its plate.
    for (auto& i : icons_) i->setScale(POSX());
    wash_->restoreCreamPick();
    detail_->backToPlates();
    // 9.
    shared_.tool = kNoTool;
    // The tool is cleared at once but the lock stays for half a second, so moves do nothing and no
    // new tool can be taken in between.
    if (shared_.locked) scheduleOnce([this] { setIsTouch(); }, 0.5f, "setIsTouch");
}

// Steps one page and slides the panel. At either end the matching arrow dims to 150; the other
// needs no change, since the pages in between have already set both to 255.
void SpaView::onClickNextPrevious(engine::MenuItem* item) {
    // The arrows' menus take touches of their own: they keep the room's lock too (off
    // for the opening clip and while leaving).
    if (!isTouchEnabled()) return;
    // Clicks are ignored while the panel still slides, so one slide finishes before the next page
    // is chosen.
    if (!item || panel_->numberOfRunningActions() > 0) return;
    if (item->tag() == kPrevTag && item->opacity() == 255) {
        playButtonClick();
        --currentPage_;
    } else if (item->tag() == kNextTag && item->opacity() == 255) {
        playButtonClick();
        ++currentPage_;
    }
    if (currentPage_ < 1) {
        currentPage_ = 0;
        prevItem_->setOpacity(150);
    } else if (currentPage_ > spa::kPageCount - 2) {
        currentPage_ = spa::kPageCount - 1;
        nextItem_->setOpacity(150);
    } else {
        prevItem_->setOpacity(255);
        nextItem_->setOpacity(255);
    }
    // Page 3 rests at minus three screen widths. A click on a dimmed arrow gets here too, but the
    // target is unchanged and resetPage() is skipped.
    panel_->runAction(act::moveTo(0.5f, -screenW() * float(currentPage_), 0));
    if (currentPage_ != previousPage_) resetPage();
    previousPage_ = currentPage_;
}

// Drops unfinished work when the page changes: the erased snapshot, soaping, masks, drops and
// whatever lies on the eyes. The step count is not touched here, so finished steps still count.
void SpaView::resetPage() {
    // 1.
    if (blinkClock_->numberOfRunningActions() == 0) setEyeBlink();
    clearRenderTexture();
    // 2. Half-done soaping is lost; the soap can be taken again.
    wash_->dropSoaping();
    // Back to the dimmed state, so a towel cannot be picked until the icons are raised to 255
    // again.
    setTowelIcons(150);
    // 3.
    wash_->dropMasks();
    // 4.
    wash_->stopDrops();
    // 5. Slices and patches leave the eyes.
    detail_->clearEyes();
    // 6.
    wash_->disarmSteam();
}

void SpaView::HideOnshare() { setToolBarVisible(false); }

void SpaView::showOnShare() { setToolBarVisible(true); }

// Hides or shows the panel bar, the panel and both arrows, leaving the face in view. Visibility is
// separate from opacity, so dimmed arrows and icons come back as they were.
void SpaView::setToolBarVisible(bool visible) {
    engine::Node* const parts[] = {panelBar_.get(), panel_.get(), prevItem_.get(), nextItem_.get()};
    for (engine::Node* n : parts) n->setVisible(visible);
}
