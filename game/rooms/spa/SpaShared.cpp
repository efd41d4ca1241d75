#include "game/rooms/spa/SpaShared.h"

#include "engine/audio/AudioEngine.h"
#include "game/shell/AudioPolicy.h"

void SpaShared::rubOnce(const char* file) {
    if (rubbing_) return;
    rubbing_ = true;
    rubbingId_ = playEffectOnce(file);
}

void SpaShared::rubClip(const char* file, bool loop) {
    rubbingId_ = loop ? engine::AudioEngine::shared().playEffect(file, true) : playEffectOnce(file);
}

void SpaShared::gatedClip(const std::string& file, float seconds) {
    if (rubbing_) return;
    rubbing_ = true;
    // A clip whose timer still runs ends here, and the timer is this clip's now.
    if (room_->isScheduled("setIsSFX")) {
        engine::AudioEngine::shared().stopEffect(gatedId_);
        room_->unschedule("setIsSFX");
    }
    gatedId_ = rubbingId_ = playEffectOnce(file);
    room_->scheduleOnce([this] { endGatedClip(); }, seconds, "setIsSFX");
}

void SpaShared::endGatedClip() {
    // Only the clip the timer was started for: rubbingClip may hold a newer sound by
    // now (the steamer's loop, "lemon put"), which plays on.
    engine::AudioEngine::shared().stopEffect(gatedId_);
    rubbing_ = false;
}

void SpaShared::stopRubbing() {
    engine::AudioEngine::shared().stopEffect(rubbingId_);
    rubbing_ = false;
}

void SpaShared::slicesOff() {
    for (size_t k = 0; k < 2; ++k) sliceOnEye[k] = slicePlaced[k] = false;
}
