/*
 * Ties one sound effect to the run of a timed action: the id kept at the start is what stop uses
 * to silence that effect.
 */
#include "game/shell/SoundCueAction.h"

#include "engine/audio/AudioEngine.h"

SoundCueAction::SoundCueAction(std::string fileName, float duration)
    : ActionInterval(duration), fileName_(std::move(fileName)) {}

engine::RefPtr<SoundCueAction> SoundCueAction::create(const std::string& fileName, float duration) {
    return engine::RefPtr<SoundCueAction>(new SoundCueAction(fileName, duration));
}

void SoundCueAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    id_ = engine::AudioEngine::shared().playEffect(fileName_);
}

void SoundCueAction::stop() {
    ActionInterval::stop();
    engine::AudioEngine::shared().stopEffect(id_);
}

// The new cue starts with id 0, so it does not share the effect this one is playing.
engine::RefPtr<SoundCueAction> SoundCueAction::reverse() const { return create(fileName_, duration()); }

engine::RefPtr<SoundCueAction> SoundCueAction::clone() const { return create(fileName_, duration()); }
