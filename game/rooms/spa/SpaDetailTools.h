// SpaDetailTools: the spa's detail tools, each treating one part of the face: cucumber
// slices and eye patches on the eyes, the pimple remover and the cotton bud, the tweezer,
// the nose strip, the dot cleaner and the powder applier. It keeps what they work on
// (the blemishes, eyebrow hairs, nose and cream spots, their markers, the plates and
// picks on the panel, the tools in hand) and the once-flags of their care steps.
// Lifetime: owned by the room. The room builds the parts into `parts()`; every sprite
// is a child of the room, its body layer or its panel layer and goes with it. Its
// timers are the room layer's. It shares the hand, the rubbing clip and the cucumber
// slices with the room and the washing tools (SpaShared) and sees the rest of the room
// only through its hooks; the room sets both, and both outlive it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/spa/SpaShared.h"

class ParticleSetup;

class SpaDetailTools {
public:
    // The sprites the detail tools work on, built by the room.
    struct Parts {
        // On the face (the body layer), except the patch markers, which are the room's.
        std::array<engine::RefPtr<engine::Sprite>, 6> traces, pimples, pimpleMarkers, traceMarkers;
        std::array<engine::RefPtr<engine::Sprite>, 20> eyebrows;
        std::array<engine::RefPtr<engine::Sprite>, 2> cucumberDust, eyeDust, creamDirt, patchOnFace, eyebrowMarkers,
            patchMarkers, creamDirtMarkers;
        engine::RefPtr<engine::Sprite> noseDots, stripOnFace, eyebrowProbe, noseMarker, stripMarker;
        // On the panel (the cucumber slices are shared: SpaShared).
        std::array<engine::RefPtr<engine::Sprite>, 2> patchPick;
        engine::RefPtr<engine::Sprite> budPick, stripPick, tubePick, powderPick;
        // In hand.
        std::array<engine::RefPtr<engine::Sprite>, 2> patchHand;
        engine::RefPtr<engine::Sprite> pimpleHand, budHand, tweezerHand, stripHand, tubeHand, powderHand;
        engine::RefPtr<engine::ParticleEmitter> powderPuff;
    };

    // What the detail tools ask of their room.
    struct Hooks {
        // The face area the powder works on, in the body layer.
        std::function<engine::Rect()> maskArea;
        // The face layer (the sparkles' parent), body part n (1-based) and panel icon i.
        std::function<engine::Node*()> bodyLayer;
        std::function<engine::Sprite*(int n)> body;
        std::function<engine::Sprite*(int i)> icon;
        // The washed mask counts as not washed again (a new item went on the eyes).
        std::function<void()> unwashMask;
        std::function<void()> stopDrops;
        std::function<void(uint8_t opacity)> setTowelIcons;
        std::function<void()> hideSettings;
        std::function<void()> stopEyeBlink, setEyeBlink;
        // Puts the tool in hand back (touchEndAction).
        std::function<void()> putBack;
        std::function<void(const std::string& file)> voiceClip;
        // A care step done; the celebration over the face after `delay`.
        std::function<void()> count;
        std::function<void(float delay)> celebrate;
        // Both slices lie on the eyes: the cucumber chain moves on.
        std::function<void()> advanceCucumber;
        // The room's celebration layer, or null.
        std::function<ParticleSetup*()> particles;
    };

    // `room` is the room layer (the timers' owner).
    SpaDetailTools(engine::Node* room, SpaShared& shared, Hooks hooks);

    Parts& parts() { return parts_; }
    const Parts& parts() const { return parts_; }

    // --- cucumber slices and eye patches ---
    void startEyeItem(engine::Sprite* inHand);
    void moveSlice(int k);
    void movePatch(int k);
    // --- pimple remover and cotton bud ---
    void startPimpleRemover();
    void movePimpleRemover();
    void pickCottonBud();
    void moveCottonBud();
    // --- tweezer ---
    void startTweezer();
    void moveTweezer();
    void setEyeBrowRemoverAnimation();
    // --- nose strip ---
    void pickNoseStrip();
    void moveNoseStrip();
    void pullNoseStrip();
    void setNoseDirtSFX();
    // --- dot cleaner ---
    void pickDotCleaner();
    void moveDotCleaner();
    // --- powder ---
    void pickPowder();
    void movePowder();
    void PowderDone();

    // The slice, the patch in hand and the patch on the face of eye k slide away.
    void slideOffEye(int k, bool slice, bool patch);
    // Both eyes free again: the slices and patches leave (a page turn).
    void clearEyes();
    // Put-back steps of the tool `tool`: the powder counts if it had set.
    void countPowder(int tool);
    // Put-back: the tools in hand go off-screen and the powder puff stops there.
    void parkHands();
    // Put-back: the markers hide and the picks come back to the panel.
    void hideMarkers();
    // Put-back: what is not on an eye goes back to its plate.
    void backToPlates();

    bool patchOnEye(int k) const { return patchOnEye_[size_t(k)]; }
    bool isPowderDone() const { return powderDone_; }

    static constexpr engine::Vec2 kParked{10000, 10000};

private:
    // Removes a blemish (a pimple or a trace) with its sparkle and clip.
    void clearBlemish(engine::Sprite* blemish, engine::Sprite* marker, const char* clip);
    static void park(engine::Node* node) { node->setPosition(kParked); }

    engine::Node* room_;
    SpaShared& shared_;
    Hooks hooks_;
    Parts parts_;

    // Per eye, per item, the pairs and their once-flags.
    std::array<bool, 2> patchOnEye_{}, patchPlaced_{};
    bool bothPatches_ = false, powderDone_ = false, dotCleanerDone_ = false;
    bool slicesCounted_ = false, slicesPraised_ = false, pimplesDone_ = false, tracesDone_ = false,
         patchesCounted_ = false, patchesPraised_ = false, eyebrowsDone_ = false, noseDone_ = false,
         creamDirtDone_ = false, powderCounted_ = false;
};
