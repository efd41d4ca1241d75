// ParticleSetup: the transparent celebration layer every screen adds once, above its
// content: a small burst at a point ("eventPartical1.plist") when the player does
// something right, or a full-screen shower ("PhaseCompleteParticle.plist") when a
// room's task is complete. It never takes touches from other layers.
// Lifetime: a layer in its scene; its emitters are its children and stay there.
#pragma once
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class ParticleSetup : public engine::Layer {
public:
    static constexpr const char* kBurstFile = "eventPartical1.plist";
    static constexpr const char* kShowerFile = "PhaseCompleteParticle.plist";
    static constexpr const char* kBurstSound = "particleSound.mp3";
    static constexpr const char* kShowerSound = "particle.mp3";
    static constexpr int kBurstZ = 10000;
    static constexpr int kShowerZ = 9990;

    static engine::RefPtr<ParticleSetup> create();
    bool init();

    // Fires a burst at `point` (design units) or the full-screen shower, `delay`
    // seconds from now (0: next frame), with its sound when `withSound`.
    void ResetParticle(bool fullScreen, engine::Vec2 point, float delay, bool withSound);
    // Makes, places and starts the emitter that ResetParticle asked for.
    void ResetTimer();
    // Drops a burst or shower not fired yet and any cue running on the layer; the
    // room calls it when the player leaves, so nothing of it goes off over the next screen.
    void cancelPending();
    // cancelPending() on every celebration layer of the room.
    static void cancelPendingIn(engine::Node& room);
    // Runs 2 s after a shower; nothing to do.
    void CongressScreen() {}
    void CallConclusion() {}

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    ParticleSetup() = default;

    bool withSound_ = false;
    bool fullScreen_ = false;
    engine::Vec2 point_;
};
