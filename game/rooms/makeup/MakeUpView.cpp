/*
 * Runs the make-up room: builds the scene, turns touches into tool picks, strokes and colour
 * choices, and tracks how much of each paint category is covered. The bar owns the tools and their
 * home places, the paint object draws strokes, and the look object handles lenses, lashes and worn
 * items; this class connects them through callbacks. A touch picks a tool and acts on it at once,
 * moves drag it and mark hidden dots as covered, and the end of the touch sends it home. A
 * category whose dots are covered completes its step, and the last open step starts the finale.
 * The held number, the extra-tool flag and the in-use flag are shared by these stages and must
 * change together.
 */
#include "game/rooms/makeup/MakeUpView.h"

#include "engine/action/JumpBy.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/effects/ParticleSetup.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/NumberedName.h"
#include "game/shell/ScreenFit.h"

using engine::Vec2;
using makeup::Paint;
using makeup::Step;

namespace {

// Position in the character layer and z-order there, for one face part.
struct PartPlace {
    Vec2 at;
    int depth;
};

// Indexed by part number, which is also the number in the picture's name, so entry 0 is only a
// filler. Part 11 at depth 56 sits one above the hints, which are added at 55.
constexpr PartPlace kPartPlaces[MakeUpView::kParts + 1] = {
    {{0, 0}, 0},
    {{365, 577}, 0},  {{272, 575}, 0}, {{457, 576}, 0}, {{372, 431}, 0}, {{370, 429}, 0},  {{365, 577}, 38},
    {{364, 595}, 38}, {{365, 431}, 0}, {{366, 640}, 0}, {{364, 581}, 39}, {{389, 414}, 56},
};

// Hints by paint category: the left one of a pair; lips has only one.
constexpr int kHintOf[makeup::kPaintCategories] = {2, 4, 0, 6};

}  // namespace

MakeUpView::MakeUpView() : SalonRoom(&setting3, &particle3) {}

void MakeUpView::requestPictures() { MakeUpPaint::requestPictures(); }

// The build order matters: the parts must exist before the look object gets pointers to them, the
// paint sprites before the hints that take their positions, and the tools before the lash buttons
// are restored.
bool MakeUpView::init() {
    // 1. Input waits for the opening.
    eyeBrowShape_ = 1;
    // Touches stay off for two seconds and keys for three, so the player cannot act on the room
    // while it opens.
    setTouchEnabled(false);
    setKeypadEnabled(false);
    scheduleOnce([this] { TouchEnable(); }, 2.0f, "TouchEnable");
    scheduleOnce([this] { KeyPadEnable(); }, 3.0f, "KeyPadEnable");

    // 2.-3. Music, celebration layer, settings panel.
    playSceneTrack(kMusic, false);
    addCelebration(100);
    addSettingPanel(100, true, true, 0);

    // 4. Background, bottom panel, the character layer and the page arrows.
    background_ = engine::Sprite::create("makeUp_bg.png");
    background_->setPosition(design(384, 512));
    background_->setScaleX(POSX());
    background_->setScaleY(POSY());
    addChild(background_);
    bottomPanel_ = engine::Sprite::create("MakeupView_Penal.png");
    bottomPanel_->setPosition(design(384, 78));
    addChild(bottomPanel_, 50);
    character_ = engine::Layer::create();
    character_->setAnchorPoint({0.5f, 0});
    character_->setPosition(0, 50 * POSY());
    // The layer is squashed and shifted, so room coordinates do not match its children's. Touch
    // points have to be converted through this layer before they are compared with dots, hints or
    // paint sprites.
    character_->setScaleY(0.8f);
    addChild(character_, 40);

    // The callbacks read the room's state at the moment they are called. The bar therefore sees
    // the current in-use flag, and its pages and arrows wait while a tool is held or flying home.
    bar_ = std::make_unique<MakeUpToolBar>(
        this, character_.get(),
        MakeUpToolBar::Hooks{[this] { return inUse_; }, [this](engine::MenuItem* item) { MenuAction(item); },
                             [this](engine::MenuItem* item) { SidePanelMenuAction(item); }});
    bar_->buildArrows();
    paint_ = std::make_unique<MakeUpPaint>(this, character_.get());
    look_ = std::make_unique<MakeUpLook>(
        this, character_.get(),
        MakeUpLook::Hooks{[this](Step s) { setStep(s); }, [this] { levelComplete(); }, [this] { return particles_; },
                          [this] { return lastTouch_; }});

    // 5.-7. The face, the lens flyers, restored lenses, painted and worn items.
    buildParts();
    look_->buildLensFlyers();
    // Hands over raw pointers to parts that buildParts has just made, so this cannot move above
    // that call.
    look_->setBareParts({parts_[2].get(), parts_[3].get(), parts_[6].get(), parts_[7].get(), parts_[11].get()});
    look_->restoreLens();
    paint_->buildSprites();
    look_->buildWornItems();

    // 8. Canvases and brush.
    paint_->buildCanvases();

    // 9. The tool bar and the side panel.
    eyeBrowShape_ = 1;
    eyeBrowColour_ = 0;
    bar_->setPanelTools();
    // Lashes worn from an earlier visit: their type button is the selected one.
    for (int page : {3, 4}) {
        // Page 3 holds lash types 1 to 3 on tools 10 to 12, page 4 types 4 to 6 on tools 16 to 18.
        // Type 5 on page 4 gives 16 + 5 - 4 = 17, so tool 17 pulses and samples 19 to 21 show
        // pattern 5. The first type of a page needs no selectOne, but its samples are still set.
        const int type = look_->selectedLashType(page);
        const int first = page == 3 ? 10 : 16;
        const int typeOfFirst = page == 3 ? 1 : 4;
        if (type != typeOfFirst) selectOne(first, first + 2, first + type - typeOfFirst);
        for (int k = 1; k <= 3; ++k)
            bar_->mainTool(first + 2 + k)->setTexture(numbered("Eyelash_Pattern_%d_%d.png", type, k));
    }

    // 10.-11. Hints; the dot-layout log starts again.
    buildHints();
    touchEndCount_ = 0;

    // 12. Report, no promotion pop-up.
    reportScreen(kScreenName);

    // 13. Fitting.
    startFitting();

    // 14.-16. Completion dots, the opening clip, the eyes' home.
    createPartical();
    // Index 1 makes setAudio play the opening clip; levelComplete later sets 8 for the closing
    // one.
    voiceIndex_ = 1;
    scheduleOnce([this] { setAudio(); }, 1.0f, "setAudio");
    // Taken while the eyes are still at rest. Eye following measures from these points and returns
    // to them, so they must be stored before touches are enabled.
    eyeHome_ = {parts_[2]->position(), parts_[3]->position()};
    return true;
}

// Slots are filled from 1 to match the picture numbers; slot 0 stays null.
void MakeUpView::buildParts() {
    for (int n = 1; n <= kParts; ++n) {
        parts_[size_t(n)] = engine::Sprite::create(numbered("makeUp_character_%d.png", n));
        parts_[size_t(n)]->setScale(1);
        parts_[size_t(n)]->setPosition(kPartPlaces[n].at);
        character_->addChild(parts_[size_t(n)], kPartPlaces[n].depth);
    }
    parts_[6]->setScaleY(0.9f);
    parts_[9]->setVisible(false);
    parts_[10]->setOpacity(0);
}

// Slots 0 and 1 belong to blush, 2 and 3 to the brows, 4 and 5 to eye shadow, and 6 to the lips.
// kHintOf and the setHints calls rely on this order. Each hint starts transparent and is placed
// relative to its paint sprite.
void MakeUpView::buildHints() {
    auto hint = [this](const char* image, Vec2 at, float scale, bool mirrored) {
        engine::RefPtr<engine::Sprite> s = engine::Sprite::create(image);
        s->setPosition(at);
        s->setScale(scale);
        s->setFlippedX(mirrored);
        s->setOpacity(0);
        character_->addChild(s, 55);
        return s;
    };
    const Vec2 blush = paint_->makeUpSprite(Paint::Blush)->position();
    const Vec2 brow = paint_->makeUpSprite(Paint::EyeBrow)->position();
    const Vec2 shadow = paint_->makeUpSprite(Paint::EyeShadow)->position() - Vec2(0, 10);
    const Vec2 lips = paint_->makeUpSprite(Paint::Lips)->position() - Vec2(0, 3);
    hints_[0] = hint("Hint_eye_blus.png", blush + Vec2(-100, 80), 1, false);
    hints_[1] = hint("Hint_eye_blus.png", blush + Vec2(100, 80), 1, false);
    hints_[2] = hint("Hint_eye_brow.png", brow + Vec2(-100, 0), 1, false);
    hints_[3] = hint("Hint_eye_brow.png", brow + Vec2(100, 3), 1, true);
    hints_[4] = hint("Hint_eye_shadow.png", shadow + Vec2(-100, 0), 1.3f, false);
    hints_[5] = hint("Hint_eye_shadow.png", shadow + Vec2(100, 0), 1.3f, true);
    hints_[6] = hint("Hint_lips.png", lips, 0.7f, false);
}

// The dots are never shown; only their bounding boxes matter, as probes for how far the brush has
// got. The small scale keeps each box tight, so the brush has to come close to count.
void MakeUpView::createPartical() {
    for (auto& d : dots_) {
        d = engine::Sprite::create("Brush.png");
        d->setScale(0.1f);
        d->setPosition(MakeUpPaint::kParked);
        d->setVisible(false);
        character_->addChild(d, 10000);
    }
    paintCategory_ = Paint::EyeBrow;
    setPositionOnToolChange();
}

// One set of dots serves all the categories, so it is laid out again on a change. dotsCategory_
// remembers whose layout is in place, which lets dragHeld skip needless moves.
void MakeUpView::setPositionOnToolChange() {
    dotsCategory_ = paintCategory_;
    for (int k = 0; k < makeup::kDots; ++k) dots_[size_t(k)]->setPosition(makeup::dotPosition(dotsCategory_, k));
}

// --- timers ---


void MakeUpView::KeyPadEnable() { setKeypadEnabled(true); }

// Stops the previous voice first so clips do not overlap. The opening clip also holds the praise
// flag for two seconds, which keeps praise from talking over it.
void MakeUpView::setAudio() {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    if (lastVoice_) audio.stopEffect(lastVoice_);
    if (voiceIndex_ == 1) {
        lastVoice_ = playEffectOnce(kOpeningClip);
        praiseBusy_ = true;
        scheduleOnce([this] { stopAppreaciation(); }, 2.0f, "stopAppreaciation");
    } else if (voiceIndex_ == 8) {
        lastVoice_ = playEffectOnce(kClosingClip);
    }
}

// Praise asked for while the flag is set is dropped, not queued, so quick successes give at most
// one clip in four seconds.
void MakeUpView::appreaciation() {
    if (praiseBusy_) return;
    praiseBusy_ = true;
    scheduleOnce([this] { stopAppreaciation(); }, 4.0f, "stopAppreaciation");
    lastVoice_ = playPraise(makeup::kPraiseClips);
}

void MakeUpView::stopAppreaciation() { praiseBusy_ = false; }

void MakeUpView::stopSFX() { sfxBusy_ = false; }

// The flight home is over; nothing else waits for it.
void MakeUpView::setTouchEnd() {}

// Ends the pause that releaseTool starts; until this runs, no new tool can be picked.
void MakeUpView::setIsTouch() { inUse_ = false; }



// --- progress ---

int MakeUpView::colour(Paint c) const {
    switch (c) {
        case Paint::EyeBrow: return eyeBrowColour_;
        case Paint::EyeShadow: return shadowColour_;
        case Paint::Blush: return blushColour_;
        case Paint::Lips: return lipColour_;
    }
    return 0;
}

int MakeUpView::coveredCount(Paint c) const {
    int n = 0;
    for (bool b : covered_[idx(c)]) n += b;
    return n;
}

// Clears the coverage but leaves steps_ alone: a step once earned stays earned, while the category
// can be filled and celebrated again.
void MakeUpView::resetProgress(Paint c) {
    covered_[idx(c)].fill(false);
    leftDone_[idx(c)] = rightDone_[idx(c)] = done_[idx(c)] = false;
}

void MakeUpView::celebrateAt(engine::Sprite* hint) {
    engine::RefPtr<ParticleSetup> burst = ParticleSetup::create();
    // Without a burst or a hint the celebration is skipped and progress goes on. The burst joins
    // the character layer because the hint's position is in that layer's coordinates.
    if (!burst || !hint) return;
    character_->addChild(burst, 1000);
    burst->ResetParticle(false, hint->position(), 0, true);
}

// Runs on every drag move, so the done flags make each celebration fire once until resetProgress
// clears them. Lips count as one area; the other categories have a left half, the first kHalfDots
// dots, and a right half, the rest.
void MakeUpView::toolCompleted() {
    const Paint c = paintCategory_;
    const size_t i = idx(c);
    const auto& flags = covered_[i];
    auto all = [&](int from, int to) {
        for (int k = from; k < to; ++k)
            if (!flags[size_t(k)]) return false;
        return true;
    };
    const Step stepOf[makeup::kPaintCategories] = {Step::EyeBrow, Step::EyeShadow, Step::Blush, Step::Lips};
    if (c == Paint::Lips) {
        if (all(0, makeup::kDots) && !done_[i]) {
            // Set before the calls below, so the completion cannot be counted twice. setStep has
            // to precede levelComplete, which reads the steps to decide on the finale.
            done_[i] = true;
            setStep(Step::Lips);
            paint_->redrawFinished(c);
            levelComplete();
            celebrateAt(hints_[6].get());
            releaseTool();
        }
        return;
    }
    // The right hint follows the left one: eye shadow gives 4, so its halves celebrate at hints 4
    // and 5.
    const int hint = kHintOf[i];
    if (all(0, makeup::kHalfDots) && !leftDone_[i]) {
        leftDone_[i] = true;
        celebrateAt(hints_[size_t(hint)].get());
    }
    if (all(makeup::kHalfDots, makeup::kDots) && !rightDone_[i]) {
        rightDone_[i] = true;
        celebrateAt(hints_[size_t(hint + 1)].get());
    }
    if (leftDone_[i] && rightDone_[i] && !done_[i]) {
        done_[i] = true;
        setStep(stepOf[i]);
        paint_->redrawFinished(c);
        levelComplete();
        // Takes the tool out of the player's hand although the finger is still down. Later moves
        // of that touch paint nothing, because held_ is 0 by then.
        releaseTool();
    }
}

// Also reached from the look object through its callback. Every call asks for praise, but the
// finale waits until each step is set and then runs once, guarded by finished_.
void MakeUpView::levelComplete() {
    appreaciation();
    for (bool s : steps_)
        if (!s) return;
    if (finished_) return;
    finished_ = true;
    if (particles_) particles_->ResetParticle(true, Vec2(0, 0), 0, true);
    voiceIndex_ = 8;
    if (setting_) setting_->OpenSettingPanel();
    // Comes after the praise above, so a praise clip that has just started is stopped and the
    // closing clip takes its place.
    setAudio();
}

// --- tools ---

engine::Layer* MakeUpView::currentPage() const { return bar_->pageLayer(bar_->page()); }

// Main and extra tools are numbered separately and the numbers overlap, so extra_ must be right
// before held_ is looked up. Returns null when nothing is held or the number is out of range.
engine::Sprite* MakeUpView::heldSprite() const {
    if (held_ <= 0) return nullptr;
    if (extra_) return held_ <= makeup::kExtraTools ? bar_->extraTool(held_) : nullptr;
    return held_ <= makeup::kMainTools ? bar_->mainTool(held_) : nullptr;
}

void MakeUpView::pickTool(Vec2 world) {
    extra_ = false;
    const int page = bar_->page();
    const Vec2 p = currentPage()->convertToNodeSpace(world);
    auto hit = [&](engine::Sprite* tool) {
        // The held_ == 0 test makes the first hit win across both loops. Tools that are not fully
        // opaque cannot be picked, and the point is in the page's coordinates because the tools
        // are its children.
        return held_ == 0 && tool->opacity() == 255 && tool->boundingBox().containsPoint(p);
    };
    // Applicators first: one lying over its palette tile wins.
    for (int n = makeup::extraFirst(page) + 1; n <= makeup::extraLast(page); ++n) {
        if (!hit(bar_->extraTool(n))) continue;
        playEffectOnce(kPickSound);
        // An applicator can always be dragged, while a main tool is draggable only if
        // isDragMainTool says so. Other main tools still count as held until the touch ends.
        inUse_ = extra_ = dragging_ = true;
        held_ = n;
        engine::logf(engine::LogLevel::Debug, "make-up", "Extra Tool whichTool : %d", n);
        break;
    }
    for (int n = makeup::lastMainTool(page - 1) + 1; n <= makeup::lastMainTool(page); ++n) {
        if (!hit(bar_->mainTool(n))) continue;
        playEffectOnce(kPickSound);
        inUse_ = true;
        held_ = n;
        engine::logf(engine::LogLevel::Debug, "make-up", "whichTool : %d", n);
        dragging_ = makeup::isDragMainTool(n);
        break;
    }
    // A new hold has painted nothing yet.
    if (held_ != 0) paintedThisHold_ = false;
}

void MakeUpView::setHints(int first, int count, uint8_t opacity) {
    for (int k = first; k < first + count; ++k) hints_[size_t(k)]->setOpacity(opacity);
}

// Stopping a pulse leaves the button at whatever size it had reached, so the scale is put back to
// 1 before the picked one starts pulsing.
void MakeUpView::selectOne(int first, int last, int picked) {
    for (int n = first; n <= last; ++n) {
        bar_->mainTool(n)->stopAllActions();
        bar_->mainTool(n)->setScale(1);
    }
    MakeUpToolBar::startSelectionPulse(bar_->mainTool(picked));
}

void MakeUpView::jumpOnce(engine::Node* node) {
    if (node) node->runAction(engine::JumpBy::create(0.5f, Vec2(0, 0), 20, 1));
}

// Acts on the touch itself, before any drag. The number ranges turn into choices by subtraction:
// extra tools 2 to 11 are shadow colours 1 to 10, and 12 to 21 are blush colours 1 to 10. Main
// palette tiles 22 to 41 only make applicator n - 20 hop: tile 32 points to extra tool 12, which
// is blush colour 1.
void MakeUpView::actOnHeld() {
    const int n = held_;
    if (extra_) {
        if (n >= 2 && n <= 11) {
            setHints(4, 2, 255);
            shadowColour_ = n - 1;
            paintCategory_ = Paint::EyeShadow;
            paint_->makeUpSprite(Paint::EyeShadow)->setTexture(numbered("Eye Shadow %d_Use.png", shadowColour_));
        } else if (n >= 12 && n <= 21) {
            setHints(0, 2, 255);
            blushColour_ = n - 11;
            paintCategory_ = Paint::Blush;
            paint_->makeUpSprite(Paint::Blush)->setTexture(numbered("Blusher %d_Use.png", blushColour_));
        }
        return;
    }
    if (n == 1 || n == 2 || (n >= 52 && n <= 55)) {
        // These tool numbers double as the side panel's codes, so n is passed on unchanged. The
        // code must be set before resetOnSidePanel, which serves the requested one.
        bar_->setRequestedCode(n);
        bar_->resetOnSidePanel();
        if (n == 2) jumpOnce(bar_->extraTool(1));
    } else if (n >= 3 && n <= 5) {
        // Tools 3 to 5 are shapes 1 to 3. A new shape discards the brow coverage and redraws the
        // four colour tiles, 6 to 9, in that shape.
        eyeBrowShape_ = n - 2;
        paint_->setEyeBrowShape(eyeBrowShape_);
        resetProgress(Paint::EyeBrow);
        selectOne(3, 5, n);
        for (int k = 1; k <= 4; ++k)
            bar_->mainTool(5 + k)->setTexture(numbered("EyeBrow_Pattern_%d_%d.png", eyeBrowShape_, k));
    } else if (n >= 6 && n <= 9) {
        setHints(2, 2, 255);
        // The picture depends on both shape and colour: tool 8 with shape 2 gives colour 3 and the
        // name ending in 2_3.
        eyeBrowColour_ = n - 5;
        paintCategory_ = Paint::EyeBrow;
        paint_->makeUpSprite(Paint::EyeBrow)
            ->setTexture(numbered("Eye-Brow-1_Use_%d_%d.png", eyeBrowShape_, eyeBrowColour_));
    } else if (n >= 10 && n <= 12) {
        // The page 3 types are n - 9, giving 1 to 3. The branch for page 4 uses n - 12, so tools
        // 16 to 18 continue with 4 to 6.
        look_->setSelectedLashType(3, n - 9);
        selectOne(10, 12, n);
        for (int k = 1; k <= 3; ++k)
            bar_->mainTool(12 + k)->setTexture(numbered("Eyelash_Pattern_%d_%d.png", n - 9, k));
    } else if (n >= 13 && n <= 15) {
        // Stored before setEyeLashP1 is called, since that call takes no colour argument.
        eyeLashColorNo = n - 12;
        bar_->mainTool(n)->stopAllActions();
        jumpOnce(bar_->mainTool(n));
        look_->setEyeLashP1();
    } else if (n >= 16 && n <= 18) {
        look_->setSelectedLashType(4, n - 12);
        selectOne(16, 18, n);
        for (int k = 1; k <= 3; ++k)
            bar_->mainTool(18 + k)->setTexture(numbered("Eyelash_Pattern_%d_%d.png", n - 12, k));
    } else if (n >= 19 && n <= 21) {
        eyeLashColorNo = n - 18;
        bar_->mainTool(n)->stopAllActions();
        jumpOnce(bar_->mainTool(n));
        look_->setEyeLashP2();
    } else if (n >= 22 && n <= 41) {
        // Palettes stay put; their applicator hops to show what to drag.
        jumpOnce(bar_->extraTool(n - 20));
    } else if (n >= 42 && n <= 51) {
        setHints(6, 1, 255);
        // Lip tiles 42 to 51 become colours 1 to 10. Unlike shadow and blush, the lip colour is
        // chosen on a main tool, with no separate applicator.
        lipColour_ = n - 41;
        paintCategory_ = Paint::Lips;
        paint_->makeUpSprite(Paint::Lips)->setTexture(numbered("Lipe %d_Use.png", lipColour_));
    }
}

// The room point is only the fallback for a tool without a parent; strokes use the character-layer
// points, and the tool itself is placed in its page's coordinates.
void MakeUpView::dragHeld(Vec2 roomPoint, Vec2 charPoint, Vec2 charPrevious, Vec2 world) {
    if (setting_) setting_->HideSettingPanel();
    if (engine::Sprite* tool = heldSprite()) {
        engine::Node* page = tool->parent();
        const Vec2 at = page ? page->convertToNodeSpace(world) : roomPoint;
        // The offset keeps the tool up and to the left of the finger so the painted spot stays
        // visible.
        tool->setPosition(at + Vec2(-10, 40));
        // Lifts the tool over its neighbours once per drag; releaseTool puts it back to depth 1.
        if (page && tool->zOrder() != 70) page->reorderChild(tool, 70);
    }
    const Paint c = paintCategory_;
    paint_->stroke(c, charPoint, charPrevious);
    // A copy of the box, so the tests below all use this stroke's position even if toolCompleted
    // releases the tool in between.
    const engine::Rect brush = paint_->brush()->boundingBox();
    for (auto& h : hints_)
        if (h->boundingBox().intersectsRect(brush)) h->setOpacity(0);
    auto& flags = covered_[idx(c)];
    for (int k = 0; k < makeup::kDots; ++k) {
        if (!dots_[size_t(k)]->boundingBox().intersectsRect(brush)) continue;
        flags[size_t(k)] = true;
        if (!sfxBusy_) {
            // The rubbing sound plays at most once per half second.
            sfxBusy_ = true;
            scheduleOnce([this] { stopSFX(); }, 0.5f, "stopSFX");
            playEffectOnce(kRubSound);
        }
    }
    // May release the tool, which leaves held_ at 0 for the lines below. If tool 6 completes the
    // brows, 0 is then stored as the last colour tool and the coverage is cleared, so taking tool
    // 6 again starts a fresh round.
    toolCompleted();
    if (paint_->makeUpSprite(c)->boundingBox().intersectsRect(brush)) {
        paintedThisHold_ = true;
        // A new colour starts the category over (so does the release a completion makes).
        if (held_ != lastColourTool_[idx(c)]) {
            lastColourTool_[idx(c)] = held_;
            resetProgress(c);
        }
        if (paintCategory_ != dotsCategory_) setPositionOnToolChange();
    }
}

// Reached both from a completion and from the end of the touch; the guard makes the second call do
// nothing. The stroke is baked only if a drag really touched the category's sprite.
void MakeUpView::releaseTool() {
    if (!inUse_ || held_ == 0) return;
    if (dragging_ && paintedThisHold_) paint_->toolTouchEndAction(MakeUpPaint::bakeKind(paintCategory_));
    dragging_ = false;
    paintedThisHold_ = false;
    if (engine::Sprite* tool = heldSprite()) {
        // The home and the sprite are looked up through extra_ and held_, so those are cleared
        // only after the flight has started.
        const Vec2 home = extra_ ? bar_->extraHome(held_) : bar_->mainHome(held_);
        tool->runAction(engine::MoveTo::create(kReturnSeconds, home));
        if (engine::Node* page = tool->parent()) page->reorderChild(tool, 1);
    }
    extra_ = false;
    held_ = 0;
    scheduleOnce([this] { setTouchEnd(); }, kReturnSeconds, "setTouchEnd");
    // inUse_ stays true on purpose after the release, which blocks new picks and the arrows for a
    // moment while the tool travels.
    scheduleOnce([this] { setIsTouch(); }, kPickBlockSeconds, "setIsTouch");
}

void MakeUpView::doEyeRotationMove(Vec2 touch) {
    // Works from the stored home rather than the current position, so repeated moves do not add up
    // and the eyes go only a fraction of the way to the finger.
    for (int i = 0; i < 2; ++i)
        parts_[size_t(2 + i)]->setPosition(eyeHome_[size_t(i)] + (touch - eyeHome_[size_t(i)]) * kEyeFollow);
}

void MakeUpView::doEyeRotationEnd() {
    parts_[2]->setPosition(eyeHome_[0]);
    parts_[3]->setPosition(eyeHome_[1]);
}

// --- input ---

void MakeUpView::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 world = touches[0]->location;
    lastTouch_ = convertToNodeSpace(world);
    // While inUse_ is set no new tool is looked for, which covers both a tool in hand and the
    // pause after a release.
    if (!inUse_) pickTool(world);
    if (held_ != 0) actOnHeld();
}

void MakeUpView::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const engine::Touch& t = *touches[0];
    const Vec2 p = convertToNodeSpace(t.location);
    // Kept in room coordinates; the look object reads it through its callback.
    lastTouch_ = p;
    const Vec2 charPoint = character_->convertToNodeSpace(t.location);
    const Vec2 charPrevious = character_->convertToNodeSpace(t.previousLocation);
    // The eyes follow with or without a tool. When the finger drops below the limit they keep
    // their last position until the touch ends.
    if (p.y > kEyeFollowAbove) doEyeRotationMove(p);
    if (dragging_ && held_ != 0) dragHeld(p, charPoint, charPrevious, t.location);
}

void MakeUpView::onTouchesEnded(const std::vector<engine::Touch*>& touches) { endTouch(touches); }

void MakeUpView::endTouch(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertToNodeSpace(touches[0]->location);
    lastTouch_ = p;
    engine::logf(engine::LogLevel::Debug, "make-up", "imgCompletionDots[%d]->setPosition(ccp(POSX*%0.2f,POSX*%0.2f));", touchEndCount_++, double(p.x),
                 double(p.y));
    if (setting_) setting_->ShowSettingPanel();
    // Clears the whole set, since a touch may have lit hints that the brush never reached.
    setHints(0, 7, 0);
    doEyeRotationEnd();
    releaseTool();
}

// Clears the tools away from the picture; showOnShare must follow to bring back the same two
// things.
void MakeUpView::HideOnshare() {
    bottomPanel_->setVisible(false);
    bar_->setToolsVisible(false);
}

void MakeUpView::showOnShare() {
    bottomPanel_->setVisible(true);
    bar_->setToolsVisible(true);
}

// The bar's arrow callback comes here and goes straight back to the bar, which turns the page.
void MakeUpView::MenuAction(engine::MenuItem* item) { bar_->MenuAction(item); }

// Thumbnail taps go to the look object instead, with the bar passed along as an argument.
void MakeUpView::SidePanelMenuAction(engine::MenuItem* item) { look_->SidePanelMenuAction(item, *bar_); }

void MakeUpView::SaveImages() { paint_->SaveImages(); }
