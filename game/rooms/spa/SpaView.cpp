#include "game/rooms/spa/SpaView.h"

#include "engine/action/FadeTo.h"
#include "engine/action/JumpBy.h"
#include "engine/action/Move.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "game/bridge/demoClass.h"
#include "game/effects/ParticleSetup.h"
#include "game/reporting/GoogleAnalytics.h"
#include "game/screens/LeaveRoom.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/SceneMaker.h"
#include "game/shell/SceneSqueeze.h"
#include "game/shell/ScreenFit.h"

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }
float screenW() { return My_ScreenSize.width; }
float screenH() { return My_ScreenSize.height; }

constexpr const char* kCreamMask = "spa_mask_1.png";
constexpr const char* kSprayMask = "Spa_SprayBottle-Mask.png";
// The masks' size in the content pack, for when neither picture can be read.
constexpr engine::Size kMaskSize{420, 460};

}  // namespace

SpaView::~SpaView() {
    // The handles point into this scene only.
    if (SpaSetting == setting_) SpaSetting = nullptr;
    if (Spaparticle == particles_) Spaparticle = nullptr;
}

engine::RefPtr<engine::Scene> SpaView::scene() { return sceneWithLayer<SpaView>(); }

engine::RefPtr<SpaView> SpaView::create() { return createLayer<SpaView>(); }

bool SpaView::init() {
    // 1. A visit to the spa starts a new look.
    whichTool_ = kNoTool;
    soapStage_ = creamStage_ = cucumberStage_ = steamStage_ = 0;
    CompletionCount_ = 0;
    resetLook();

    // 2.
    playSceneTrack(kTrack, false);

    // 3. Celebration and settings panel; input waits for the opening clip.
    engine::RefPtr<ParticleSetup> particles = ParticleSetup::create();
    if (particles) {
        addChild(particles, 100);
        particles_ = particles.get();
    }
    Spaparticle = particles_;
    engine::RefPtr<SettingPanel> setting = SettingPanel::create();
    if (setting) {
        addChild(setting, 100);
        setting->setSettingPanel(true, true, 0);
        setting_ = setting.get();
    }
    SpaSetting = setting_;
    setKeypadEnabled(false);
    setTouchEnabled(false);

    // 4. Background, panel bar, emitters, the body with the face.
    const Vec2 centre(screenW() / 2, screenH() / 2);
    background_ = addSprite(this, "SpaView_I-Pad-bg.png", Vec2(), 0, true);
    background_->setPosition(centre);
    panelBar_ = addSprite(this, "SpaView_Penal.png", Vec2(), 50, true);
    panelBar_->setPosition(screenW() / 2, 78 * POSY());

    const auto emitter = [this](const char* file, int z, bool running) {
        engine::RefPtr<engine::ParticleEmitter> e = engine::ParticleEmitter::create(file);
        e->setScale(POSM());
        e->setPosition(kParked);
        if (!running) e->stop();
        addChild(e, z);
        return e;
    };
    showerSpray_ = emitter("shower_view1_particle.plist", 59, false);
    steam_ = emitter("steamSp.plist", 61, true);
    bubbles_ = emitter("Buble.plist", 59, false);
    powderPuff_ = emitter("talkemsp.plist", 59, false);

    body_ = engine::Layer::create();
    body_->setAnchorPoint({0.5f, 0.0f});
    body_->setScaleY(0.85f);
    addChild(body_, 40);
    for (size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i] = addSprite(body_.get(), "Spa_Body_" + std::to_string(i + 1) + ".png", spa::kBodyPoints[i], 1, true);
    for (int n : {6, 7, 8}) body(n)->setZOrder(50);
    body(7)->setOpacity(0);
    for (int k = 0; k < 2; ++k) {
        patchOnFace_[size_t(k)] =
            addSprite(body_.get(), "Spa_Eyemask_Use " + std::to_string(k + 1) + ".png", Vec2(), 49, true);
        park(patchOnFace_[size_t(k)].get());
    }
    blinkClock_ = engine::Node::create();
    addChild(blinkClock_);

    // 5.
    setEyeBlink();
    setAllDirts();
    setBottomPanel();
    setMovableTools();

    // 6. Opening clip, report, no promotion pop-up, back key after 3 s, fitting.
    scheduleOnce([this] { start_Vocal(); }, 1.5f, "start_Vocal");
    GoogleAnalytics::report(*this, kScreenName);
    demoClass::NIMBPromotion_ShowHomeScreenPopup(false);
    scheduleOnce([this] { KeyPadEnable(); }, 3.0f, "KeyPadEnable");
    schedule([this](float dt) { ScaleMyView(dt); }, 0, engine::Node::kRepeatForever, 0, "ScaleMyView");
    ScaleMyView_Init();
    return true;
}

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

engine::RefPtr<Sprite> SpaView::addMarker(engine::Node* parent, Vec2 at, int z, float small, float large) {
    engine::RefPtr<Sprite> m = addSprite(parent, "Indication.png", at, z, false);
    m->setVisible(false);
    const float s = POSM();
    m->setScale(s * small);
    // Pulses all along; only shown markers are seen doing it.
    m->runAction(act::forever({act::scaleTo(0.3f, s * small), act::scaleTo(0.3f, s * large)}));
    return m;
}

void SpaView::setAllDirts() {
    engine::Node* b = body_.get();
    const float s = POSM();
    for (size_t k = 0; k < 6; ++k) {
        traces_[k] = addSprite(b, "Spa_Trace.png", spa::kBlemishPoints[k], 1, true);
        pimples_[k] = addSprite(b, "Spa_Pimpal.png", spa::kBlemishPoints[k], 1, true);
    }
    soapDust_ = addSprite(b, "spa_soap_dust.png", {376, 520}, 1, true);
    maskDust_ = addSprite(b, "spa_mask1_dust.png", {386, 424}, 1, true);
    creamMask_ = addSprite(b, kCreamMask, {386, 498}, -1, true);
    sprayMask_ = addSprite(b, kSprayMask, {385, 498}, -1, true);
    noseDots_ = addSprite(b, "Spa_Nose-Dots.png", {390, 425}, 1, true);
    const Vec2 cucumber[2] = {{272, 499}, {503, 498}};
    const Vec2 eye[2] = {{271, 502}, {509, 502}};
    const Vec2 cream[2] = {{281, 396}, {493, 396}};
    const char* creamFiles[2] = {"Spa_Creamldirt.png", "Spa_Creamrdirt.png"};
    for (size_t k = 0; k < 2; ++k) {
        cucumberDust_[k] = addSprite(b, "Spa_Cucumberdust" + std::to_string(k + 1) + ".png", cucumber[k], 1, true);
        eyeDust_[k] = addSprite(b, "spa_eyedust_" + std::to_string(k + 1) + ".png", eye[k], 1, true);
        creamDirt_[k] = addSprite(b, creamFiles[k], cream[k], 1, true);
    }
    for (size_t k = 0; k < spa::kEyebrowPairs.size(); ++k) {
        engine::RefPtr<Sprite> left = addSprite(b, "Spa_LEyebrow.png", spa::kEyebrowPairs[k].left, 1, false);
        left->setRotation(-4.0f * float(k));
        engine::RefPtr<Sprite> right = addSprite(b, "Spa_LEyebrow.png", spa::kEyebrowPairs[k].right, 1, false);
        right->setScaleX(-s);
        right->setRotation(4.0f * float(k));
        eyebrows_[2 * k] = left;
        eyebrows_[2 * k + 1] = right;
    }
    for (size_t i = 0; i < drops_.size(); ++i) {
        drops_[i] = addSprite(b, "drop.png", spa::kDropPoints[i], 48, false);
        drops_[i]->setOpacity(0);
    }
    for (size_t i = 0; i < foam_.size(); ++i) {
        foam_[i] = addSprite(b, "soap_foam.png", spa::kFoamPoints[i], 60, false);
        foam_[i]->setScale(POSY());
        foam_[i]->setOpacity(0);
    }
    stripOnFace_ = addSprite(b, "Spa_Nose_Use.png", Vec2(), 55, true);
    stripOnFace_->setAnchorPoint({0.4f, 0.5f});
    park(stripOnFace_.get());
    snapshot_ = engine::RenderCanvas::create(int(screenW()), int(screenH()));
    snapshot_->setPosition(screenW() / 2, screenH() / 2);
    b->addChild(snapshot_, 30);
    eyebrowProbe_ = addSprite(b, "EyeBrowDummy.png", Vec2(), 1000000, true);
    eyebrowProbe_->setVisible(false);
    park(eyebrowProbe_.get());
    showerProbe_ = addSprite(b, "DummyForShower.png", Vec2(), -60, true);
    showerProbe_->setVisible(false);
    showerProbe_->setAnchorPoint({0.3f, 0.8f});
    showerProbe_->setRotation(45);
    park(showerProbe_.get());

    // Markers.
    for (size_t k = 0; k < 6; ++k) {
        pimpleMarkers_[k] = addMarker(b, spa::kBlemishPoints[k], 50, 0.5f, 0.6f);
        traceMarkers_[k] = addMarker(b, spa::kBlemishPoints[k], 50, 0.5f, 0.6f);
    }
    for (size_t k = 0; k < 2; ++k) {
        const Vec2 eyeArea = spa::kBodyPoints[1 + k];
        eyebrowMarkers_[k] = addMarker(b, eyeArea + Vec2(0, 80), 50, 0.6f, 0.7f);
        patchMarkers_[k] = addMarker(this, eyeArea - Vec2(0, 130), 50, 0.6f, 0.7f);
        creamDirtMarkers_[k] = addMarker(b, eyeArea - Vec2(0, 130), 50, 0.6f, 0.7f);
    }
    noseMarker_ = addMarker(b, {390, 425}, 55, 0.9f, 1.0f);
    stripMarker_ = addMarker(b, Vec2(), 55, 0.9f, 1.0f);
    park(stripMarker_.get());
}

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
        s->setOpacity(row.opacity);
        panel_->addChild(s);
        icons_[size_t(i)] = s;
    }
    const auto pick = [this](const std::string& file, Vec2 at) {
        engine::RefPtr<Sprite> s = Sprite::create(file);
        s->setPosition(at);
        s->setScaleX(POSX());
        s->setScaleY(POSY());
        panel_->addChild(s);
        return s;
    };
    const auto beside = [this](int i, float dx, float dy) { return icon(i)->position() + design(dx, dy); };
    soapPick_ = pick("Spa_Soap_Penal.png", design(267, 77));
    creamPick_ = pick("Spa_Cream-Applier_penal.png", beside(3, 70, 30));
    budPick_ = pick("Spa_Trace-Remover_Penal.png", beside(10, -60, -5));
    slicePick_[0] = pick("Spa_Cuke 1_Plate.png", beside(6, -30, 0));
    slicePick_[1] = pick("Spa_Cuke 2_Plate.png", beside(6, 30, 0));
    patchPick_[0] = pick("Spa_Dark Part Remover_Penal 1.png", beside(11, -15, 10));
    patchPick_[1] = pick("Spa_Dark Part Remover_Penal 2.png", beside(11, 15, -10));
    stripPick_ = pick("Spa_NOseObject.png", beside(13, 7, -20));
    tubePick_ = pick("Spa_Tube-Appllier_Penal.png", beside(17, 100, -50));
    powderPick_ = pick("Spa_Applier_Penal.png", beside(18, 55, 30));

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
    nextItem_ = button(kNextTag, Vec2(screenW() - 40 * POSX(), 75 * POSY()), -POSX());
    prevItem_->setOpacity(150);
}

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
    soapHand_ = tool("Spa_Soap-Use.png", mid, 0);
    showerHand_ = tool("spa_move_shower.png", {0.4f, 0.83f}, 0);
    towelHand_ = tool("spa_move_Towel.png", {0.5f, 0.4f}, 0);
    creamHand_ = tool("Spa_BlueApplier_Use.png", {0, 0}, 0);
    sprayHand_ = tool("Spa_Spray-Bottle-Use.png", {0.8f, 0.2f}, 0);
    steamerHand_ = tool("Spa_Steamer_Use.png", {0.5f, 0.2f}, 0);
    for (size_t k = 0; k < 2; ++k) {
        sliceHand_[k] = tool("Spa_Cuke 1_Use.png", mid, 0);
        patchHand_[k] = tool("Spa_Eyemask_Use " + std::to_string(k + 1) + ".png", mid, 0);
    }
    pimpleHand_ = tool("Spa_Pimple-Remover_Use.png", {0.5f, 0.1f}, -40);
    budHand_ = tool("Spa_Trace-Remover_Use.png", {0.5f, 0.1f}, -60);
    tweezerHand_ = tool("Spa_Tweezer-Use_Open.png", {0.8f, 0.2f}, 0);
    stripHand_ = tool("Spa_Nose_Use.png", {0.5f, 0}, 0);
    stripHand_->setScale(POSM() * 1.1f);
    tubeHand_ = tool("Spa_Tube-Applier_use.png", mid, 0);
    powderHand_ = tool("Spa_PowderApplier_Use.png", mid, 0);

    eraser_ = Sprite::create("Panel_prv.png");
    eraser_->setScale(POSM() * 0.5f);
    eraser_->setPosition(kParked);
    eraser_->setBlendFunc(engine::BlendFunc::eraseAlpha());
    addChild(eraser_, -10);
}

// --- timers ---

void SpaView::start_Vocal() {
    vocalEffectId_ = playEffectOnce(kOpeningClip);
    scheduleOnce([this] { setInitVocal(); }, 3.0f, "setInitVocal");
}

void SpaView::setInitVocal() { setTouchEnabled(true); }

void SpaView::KeyPadEnable() { setKeypadEnabled(true); }

void SpaView::setIsTouch() { isTouch_ = false; }

void SpaView::setIsSFX() {
    audio().stopEffect(sfxEffectId_);
    isSFX_ = false;
}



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
    maskPainted_ = false;
    engine::RenderCanvas& c = *snapshot_;
    c.begin();
    for (int n = 2; n <= 5; ++n) c.drawNode(body(n));
    for (size_t k = 0; k < 6; ++k) {
        c.drawNode(traces_[k].get());
        c.drawNode(pimples_[k].get());
    }
    c.drawNode(creamDirt_[0].get());
    c.drawNode(creamDirt_[1].get());
    c.drawNode(noseDots_.get());
    c.drawNode(soapDust_.get());
    c.drawNode(maskDust_.get());
    for (size_t k = 0; k < eyebrows_.size(); ++k) {
        if (k < 2) {
            c.drawNode(cucumberDust_[k].get());
            c.drawNode(eyeDust_[k].get());
        }
        c.drawNode(eyebrows_[k].get());
    }
    c.end();
}

void SpaView::clearRenderTexture() {
    snapshot_->clear({0, 0, 0, 0});
    needsDrawing_ = true;
    checkTouched_.fill(false);
}

// --- progress ---

void SpaView::count() {
    ++CompletionCount_;
    if (CompletionCount_ == kSteps) scheduleOnce([this] { phaseComplete(); }, 1.0f, "phaseComplete");
}

void SpaView::celebrate(float delay) {
    if (particles_) particles_->ResetParticle(false, creamMask_->position(), delay, true);
}

void SpaView::phaseComplete() {
    playEffectOnce(kClosingClip);
    if (setting_) setting_->pulseNext(0.5f, {POSX() * 1.1f, POSY() * 1.1f}, {POSX(), POSY()});
    if (particles_) particles_->ResetParticle(true, creamMask_->position(), 0.01f, true);
}

void SpaView::voiceClip(const std::string& file) {
    audio().stopEffect(vocalEffectId_);
    vocalEffectId_ = playEffectOnce(file);
}

void SpaView::gatedClip(const std::string& file, float seconds) {
    if (isSFX_) return;
    isSFX_ = true;
    // A clip whose timer still runs ends here, and the timer is this clip's now.
    if (isScheduled("setIsSFX")) {
        audio().stopEffect(gatedEffectId_);
        unschedule("setIsSFX");
    }
    gatedEffectId_ = sfxEffectId_ = playEffectOnce(file);
    scheduleOnce([this] { endGatedClip(); }, seconds, "setIsSFX");
}

void SpaView::endGatedClip() {
    // Only the clip the timer was started for: sfxEffectId may hold a newer sound by
    // now (the steamer's loop, "lemon put"), which plays on.
    audio().stopEffect(gatedEffectId_);
    isSFX_ = false;
}

// --- small helpers ---

void SpaView::park(engine::Node* node) { node->setPosition(kParked); }

void SpaView::stopDrops() {
    for (auto& d : drops_) {
        d->stopAllActions();
        d->setOpacity(0);
    }
}

void SpaView::setTowelIcons(uint8_t opacity) {
    for (int i : spa::kTowelIcons) icon(i)->setOpacity(opacity);
}

void SpaView::resetMasks() {
    for (Sprite* m : {creamMask_.get(), sprayMask_.get()}) {
        m->setZOrder(-10);
        m->setOpacity(255);
    }
}

void SpaView::slideOffEye(int k, bool slice, bool patch) {
    const size_t i = size_t(k);
    const float sx = POSX(), sy = POSY();
    const auto restore = [sx, sy](Sprite* s, float after) {
        s->runAction(act::seq({act::wait(after), act::scaleTo(0, sx, sy)}));
    };
    const auto away = [this](Sprite* s) {
        s->runAction(act::seq({engine::MoveBy::create(0.5f, design(0, -500)), act::call([this, s] { park(s); })}));
    };
    if (slice) {
        restore(slicePick_[i].get(), 0.5f);
        away(sliceHand_[i].get());
    }
    if (patch) {
        restore(patchPick_[i].get(), 0.5f);
        away(patchHand_[i].get());
        away(patchOnFace_[i].get());
    }
}

// --- input ---

void SpaView::storeTouch(const std::vector<engine::Touch*>& touches) {
    const engine::Touch& t = *touches[0];
    touch_ = convertToNodeSpace(t.location);
    stroke_ = body_->convertToNodeSpace(t.location);
    strokePrev_ = body_->convertToNodeSpace(t.previousLocation);
}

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
    engine::logf(engine::LogLevel::Debug, "spa", "touch ended at %.1f, %.1f", double(touch_.x), double(touch_.y));
    touchEndAction();
}

void SpaView::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    // A cancelled drag puts the tool back like a lifted finger, so no loop keeps sounding.
    onTouchesEnded(touches);
}

Vec2 SpaView::panelPoint() const { return {touch_.x + float(currentPage_) * screenW(), touch_.y}; }

Rect SpaView::maskArea() const {
    // A missing, cut or garbled mask picture stands in as a small checker or a box of no
    // use: the wash, the steam and the powder could never reach it, and the room could
    // not be finished. The spray mask covers the same area; failing both, the mask's size.
    const engine::TextureCache& cache = engine::TextureCache::instance();
    if (!cache.isPlaceholder(kCreamMask)) return creamMask_->boundingBox();
    if (!cache.isPlaceholder(kSprayMask)) return sprayMask_->boundingBox();
    const Vec2 c = creamMask_->position();
    const engine::Size size(kMaskSize.width * POSX(), kMaskSize.height * POSY());
    return Rect(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height);
}

void SpaView::pickTool() {
    if (isTouch_) return;
    const Vec2 p = panelPoint();
    // 1. Icons that are tools themselves.
    for (int i = 0; i < spa::kIconCount; ++i) {
        Sprite* s = icon(i);
        if (spa::isPlateIcon(i) || s->opacity() != 255 || !s->boundingBox().containsPoint(p)) continue;
        isTouch_ = true;
        whichTool_ = i;
        playEffectOnce(kTap);
        s->setScale(0);
    }
    // 2. Cream applier.
    if (creamPick_->boundingBox().containsPoint(p)) startCream();
    // 3., 4. Cucumber slices and eye patches from their plates.
    const float s = POSM();
    for (int k = 0; k < 2; ++k) {
        Sprite* slice = slicePick_[size_t(k)].get();
        const Rect sliceBox(slice->position() - Vec2(k == 0 ? 50.0f : 0.0f, 60), engine::Size(s * 100, s * 120));
        if (sliceBox.containsPoint(p) && slice->scaleX() > 0) {
            isTouch_ = true;
            slice->stopAllActions();
            slice->setScale(0);
            whichTool_ = SliceLeft + k;
        }
        Sprite* patch = patchPick_[size_t(k)].get();
        const Rect patchBox(patch->position() - (k == 0 ? Vec2(30, 100) : Vec2()), engine::Size(s * 60, s * 120));
        if (patchBox.containsPoint(p) && patch->scaleX() > 0) {
            isTouch_ = true;
            patch->stopAllActions();
            patch->setScale(0);
            whichTool_ = PatchLeft + k;
        }
    }
    // 5. The soap dish makes the soap hop, once per hop.
    Sprite* dish = icon(0);
    if (dish->opacity() == 255 && dish->boundingBox().containsPoint(p)) {
        playEffectOnce(kTap);
        soapPick_->runAction(engine::JumpBy::create(0.5f, Vec2(), 5 * POSY(), 1));
        dish->setOpacity(254);
        dish->runAction(act::seq({act::wait(0.5f), act::call([dish] { dish->setOpacity(255); })}));
    }
    // 6. Soap.
    if (soapPick_->opacity() == 255 && soapPick_->boundingBox().containsPoint(p)) startSoap();
    // 7. What the picked tool does as it starts, then the tools with pick sprites of their own.
    switch (whichTool_) {
        case Shower0: case Shower1: case Shower2: startShower(); break;
        case Towel0: case Towel1: case Towel2: case Towel6: startTowel(); break;
        case PimpleRemover: startPimpleRemover(); break;
        case Tweezer: startTweezer(); break;
        case SprayBottle: startSpray(); break;
        case Steamer: startSteamer(); break;
        case SliceLeft: case SliceRight: startEyeItem(sliceHand_[size_t(whichTool_ - SliceLeft)].get()); break;
        case PatchLeft: case PatchRight: startEyeItem(patchHand_[size_t(whichTool_ - PatchLeft)].get()); break;
        default: break;
    }
    pickCottonBud();
    pickNoseStrip();
    pullNoseStrip();
    pickDotCleaner();
    pickPowder();
}

void SpaView::runToolInHand() {
    switch (whichTool_) {
        case Soap: moveSoap(); break;
        case Shower0: case Shower1: case Shower2: moveShower(); break;
        case Towel0: case Towel1: case Towel2: case Towel6: moveTowel(); break;
        case CreamApplier: moveMask(true); break;
        case SprayBottle: moveMask(false); break;
        case Steamer: moveSteamer(); break;
        case PimpleRemover: movePimpleRemover(); break;
        case CottonBud: moveCottonBud(); break;
        case Tweezer: moveTweezer(); break;
        case NoseStrip: moveNoseStrip(); break;
        case DotCleaner: moveDotCleaner(); break;
        case PowderApplier: movePowder(); break;
        case PatchLeft: case PatchRight: movePatch(whichTool_ - PatchLeft); break;
        case SliceLeft: case SliceRight: moveSlice(whichTool_ - SliceLeft); break;
        default: break;
    }
}

void SpaView::touchEndAction() {
    // A tool put back has no return of its own still pending (the powder asks for one).
    unschedule("touchEndAction");
    // 1.
    if (setting_) setting_->ShowSettingPanel();
    setIsSFX();
    audio().stopEffect(sfxEffectId_);
    audio().stopEffect(showerEffectId_);
    // 2. Tools used near the eyes let them blink again, unless a slice lies on one.
    const int t = whichTool_;
    const bool blinkTool = t == Soap || t == Shower0 || t == Towel0 || t == Shower1 || t == Towel1 || t == Shower2 ||
                           t == Towel2 || t == Tweezer || t == Towel6 || t == DotCleaner;
    if (blinkTool && !sliceOnEye_[0] && !sliceOnEye_[1]) setEyeBlink();
    // 3.
    if (t == SprayBottle) sprayMask_->runAction(engine::FadeTo::create(1.0f, 0));
    // 4.
    unschedule("PowderDone");
    if (t == PowderApplier && powderDone_ && !powderCounted_) {
        powderCounted_ = true;
        celebrate(0.01f);
        count();
    }
    // 5. Everything in hand goes off-screen.
    for (Sprite* s : {eyebrowProbe_.get(), sprayHand_.get(), steamerHand_.get(), budHand_.get(), pimpleHand_.get(),
                      showerProbe_.get(), tubeHand_.get(), powderHand_.get(), creamHand_.get(), eraser_.get(),
                      showerHand_.get(), towelHand_.get(), tweezerHand_.get(), stripHand_.get()})
        park(s);
    showerProbe_->stopAllActions();
    park(steam_.get());
    park(powderPuff_.get());
    showerSpray_->stop();
    bubbles_->stop();
    powderPuff_->stop();
    unschedule("steamComplete");
    steamArmed_ = false;
    // 6. Markers hide; the pick sprites come back to the panel.
    for (size_t k = 0; k < 2; ++k) {
        patchMarkers_[k]->setVisible(false);
        eyebrowMarkers_[k]->setVisible(false);
        creamDirtMarkers_[k]->setVisible(false);
    }
    noseMarker_->setVisible(false);
    for (size_t k = 0; k < 6; ++k) {
        pimpleMarkers_[k]->setVisible(false);
        traceMarkers_[k]->setVisible(false);
    }
    tubePick_->setVisible(true);
    powderPick_->setVisible(true);
    budPick_->setPosition(icon(10)->position() + design(-60, -5));
    stripPick_->setPosition(icon(13)->position() + design(7, -20));
    for (auto& s : sliceHand_) s->setZOrder(51);
    // 7. The soap goes back to its dish whenever it is in hand: a second finger may
    // have picked another tool while the first still held it.
    if (t == Soap || soapHand_->position() != kParked) {
        soapPick_->setPosition(design(267, 77));
        park(soapHand_.get());
    }
    // 8. Panel pictures back to size; what is not on an eye goes back to its plate.
    for (auto& i : icons_) i->setScale(POSX());
    creamPick_->setScale(POSX());
    for (size_t k = 0; k < 2; ++k) {
        if (!slicePlaced_[k]) {
            slicePick_[k]->setScaleX(POSX());
            slicePick_[k]->setScaleY(POSY());
            park(sliceHand_[k].get());
        }
        if (!patchPlaced_[k] && !bothPatches_) {
            patchPick_[k]->setScaleX(POSX());
            patchPick_[k]->setScaleY(POSY());
            park(patchHand_[k].get());
        }
    }
    // 9.
    whichTool_ = kNoTool;
    if (isTouch_) scheduleOnce([this] { setIsTouch(); }, 0.5f, "setIsTouch");
}

void SpaView::onClickNextPrevious(engine::MenuItem* item) {
    // The arrows' menus take touches of their own: they keep the room's lock too (off
    // for the opening clip and while leaving).
    if (!isTouchEnabled()) return;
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
    panel_->runAction(act::moveTo(0.5f, -screenW() * float(currentPage_), 0));
    if (currentPage_ != previousPage_) resetPage();
    previousPage_ = currentPage_;
}

void SpaView::resetPage() {
    // 1.
    if (blinkClock_->numberOfRunningActions() == 0) setEyeBlink();
    clearRenderTexture();
    // 2. Half-done soaping is lost; the soap can be taken again.
    for (auto& f : foam_) f->setOpacity(0);
    icon(0)->setOpacity(255);
    soapPick_->setOpacity(255);
    setTowelIcons(150);
    // 3.
    resetMasks();
    maskPainted_ = maskWashed_ = false;
    // 4.
    stopDrops();
    // 5. Slices and patches leave the eyes.
    for (int k = 0; k < 2; ++k) {
        sliceOnEye_[size_t(k)] = slicePlaced_[size_t(k)] = false;
        patchOnEye_[size_t(k)] = patchPlaced_[size_t(k)] = false;
        slideOffEye(k, true, true);
    }
    bothSlices_ = bothPatches_ = false;
    // 6.
    steamArmed_ = false;
    unschedule("steamComplete");
}

void SpaView::HideOnshare() { setToolBarVisible(false); }

void SpaView::showOnShare() { setToolBarVisible(true); }

void SpaView::setToolBarVisible(bool visible) {
    engine::Node* const parts[] = {panelBar_.get(), panel_.get(), prevItem_.get(), nextItem_.get()};
    for (engine::Node* n : parts) n->setVisible(visible);
}

void SpaView::keyBackClicked() {
    leaveRoomForHub(*this, setting_);
}
