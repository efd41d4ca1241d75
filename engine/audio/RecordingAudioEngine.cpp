/*
 * Keeps two logs side by side: a flat list of calls, and a list of started effects whose stop
 * state is filled in later. The stop calls push their own event first and then copy its time into
 * the effects they cut. Whether an effect still plays is not stored but worked out from the clock
 * each time it is asked. Marks count events across clear(), which lets startedSince() compare them
 * with the index kept in each effect.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>

namespace engine {

RecordingAudioEngine::RecordingAudioEngine(Clock clock) : clock_(std::move(clock)) {}

void RecordingAudioEngine::push(AudioEvent::Kind kind, std::string file, unsigned id, bool loop, float volume) {
    events_.push_back(AudioEvent{kind, now(), std::move(file), id, loop, volume});
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    push(AudioEvent::Kind::PlayMusic, file, 0, loop, musicVolume_);
    music_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
}

void RecordingAudioEngine::stopBackgroundMusic() {
    push(AudioEvent::Kind::StopMusic);
    music_.clear();
    musicPaused_ = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    push(AudioEvent::Kind::PauseMusic);
    // Pausing with no track is logged, but the flag stays as it was.
    if (!music_.empty()) musicPaused_ = true;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    push(AudioEvent::Kind::ResumeMusic);
    musicPaused_ = false;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    push(AudioEvent::Kind::MusicVolume, {}, 0, false, musicVolume_);
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
    // The unsigned counter wraps to 0 after its largest value, and 0 is skipped, so the next id is
    // then 1.
    if (++lastId_ == 0) lastId_ = 1;
    RecordedEffect e;
    e.id = lastId_;
    e.file = file;
    e.startTime = now();
    e.loop = loop;
    e.volume = effectsVolume_;
    // Must be read before the push: mark() is then the index the new event gets. With 3 events
    // cleared and 2 held it is 5, so startedSince(5) includes this effect.
    e.eventIndex = mark();
    push(AudioEvent::Kind::PlayEffect, file, e.id, loop, effectsVolume_);
    effects_.push_back(std::move(e));
    return lastId_;
}

// With no clip length function, or a length of 0 or less, a one-shot counts as running until it is
// stopped. Started at 2.0 with length 1.5, it runs at 3.4 and has ended at 3.5.
bool RecordingAudioEngine::runs(const RecordedEffect& e) const {
    if (e.stopped) return false;
    if (e.loop || !clipLength_) return true;
    const double length = clipLength_(e.file);
    return length <= 0 || now() < e.startTime + length;
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    push(AudioEvent::Kind::StopEffect, {}, id);
    // Ids only grow, but after clear() or a wrap a search from the back finds the newest.
    for (auto it = effects_.rbegin(); it != effects_.rend(); ++it) {
        if (it->id != id) continue;
        // An effect that already ended by itself keeps stopped false, so the flag means it was cut
        // short.
        if (runs(*it)) {
            it->stopped = true;
            it->stopTime = events_.back().time;
        }
        return;
    }
}

void RecordingAudioEngine::stopAllEffects() {
    push(AudioEvent::Kind::StopAllEffects);
    for (RecordedEffect& e : effects_) {
        if (!runs(e)) continue;
        e.stopped = true;
        e.stopTime = events_.back().time;
    }
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    push(AudioEvent::Kind::EffectsVolume, {}, 0, false, effectsVolume_);
}

std::vector<RecordedEffect> RecordingAudioEngine::startedSince(size_t mark) const {
    std::vector<RecordedEffect> out;
    for (const RecordedEffect& e : effects_)
        if (e.eventIndex >= mark) out.push_back(e);
    return out;
}

bool RecordingAudioEngine::wasStarted(const std::string& file) const {
    return std::any_of(effects_.begin(), effects_.end(), [&](const RecordedEffect& e) { return e.file == file; });
}

// The pointer goes straight into effects_, so a later playEffect() or clear() can leave it
// dangling.
const RecordedEffect* RecordingAudioEngine::effect(unsigned id) const {
    for (auto it = effects_.rbegin(); it != effects_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

bool RecordingAudioEngine::isPlaying(unsigned id) const {
    const RecordedEffect* e = effect(id);
    return e && runs(*e);
}

void RecordingAudioEngine::clear() {
    // Has to come before events_.clear(), or the size added would be 0 and older marks would no
    // longer line up.
    cleared_ += events_.size();
    events_.clear();
    effects_.clear();
}

}  // namespace engine
