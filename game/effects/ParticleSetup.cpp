#include "game/effects/ParticleSetup.h"

#include "engine/scene/ParticleEmitter.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/SceneMaker.h"
#include "game/shell/ScreenFit.h"

engine::RefPtr<ParticleSetup> ParticleSetup::create() { return createLayer<ParticleSetup>(); }

bool ParticleSetup::init() {
    // Touch is on, but the default handlers take nothing: layers under it still get every touch.
    setTouchEnabled(true);
    return true;
}

void ParticleSetup::ResetParticle(bool fullScreen, engine::Vec2 point, float delay, bool withSound) {
    fullScreen_ = fullScreen;
    point_ = point;
    withSound_ = withSound;
    scheduleOnce([this] { ResetTimer(); }, delay, "ResetTimer");
}

void ParticleSetup::cancelPending() {
    unscheduleAll();
    stopAllActions();
}

void ParticleSetup::cancelPendingIn(engine::Node& room) {
    for (const auto& child : room.children())
        if (auto* layer = dynamic_cast<ParticleSetup*>(child.get())) layer->cancelPending();
}

void ParticleSetup::ResetTimer() {
    engine::RefPtr<engine::ParticleEmitter> emitter =
        engine::ParticleEmitter::create(fullScreen_ ? kShowerFile : kBurstFile);
    emitter->setPosition(fullScreen_ ? engine::Vec2(384 * POSX(), 512 * POSY()) : point_);
    emitter->setScaleX(POSX());
    emitter->setScaleY(POSY());
    // Spent emitters leave; otherwise every tap would keep one more node for the scene's life.
    emitter->setAutoRemoveOnFinish(true);
    addChild(emitter, fullScreen_ ? kShowerZ : kBurstZ);
    emitter->reset();
    if (withSound_) playEffectOnce(fullScreen_ ? kShowerSound : kBurstSound);
    if (fullScreen_) scheduleOnce([this] { CongressScreen(); }, 2.0f, "CongressScreen");
}
