// RecordingAudioEngine: plays nothing and records every call with the time the host's
// clock gave, so tests and the headless host can ask which clips started, when, at
// which effects volume, looped or not, and whether they were stopped.
// Lifetime: owned like any AudioEngine; the clock function must stay callable for the
// engine's whole life. Records live until clear(). Main thread only.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

struct AudioEvent {
    enum class Kind { PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume,
                      PlayEffect, StopEffect, StopAllEffects, EffectsVolume };
    Kind kind;
    double time = 0;
    std::string file;    // PlayMusic, PlayEffect
    unsigned id = 0;     // PlayEffect, StopEffect
    bool loop = false;   // PlayMusic, PlayEffect
    float volume = 0;    // the volume set, or for PlayEffect the effects volume then
};

struct RecordedEffect {
    unsigned id = 0;
    std::string file;
    double startTime = 0;
    bool loop = false;
    float volume = 0;        // the effects volume when it started
    bool stopped = false;    // stopped by stopEffect/stopAllEffects while it played
    double stopTime = 0;
    size_t eventIndex = 0;   // the mark() its PlayEffect entry had
};

class RecordingAudioEngine : public AudioEngine {
public:
    using Clock = std::function<double()>;
    // Seconds a clip lasts; 0 or less means unknown (it then plays until stopped).
    using ClipLength = std::function<double(const std::string& file)>;

    // A recorder stamping calls with the clock (no clock: every time is 0).
    explicit RecordingAudioEngine(Clock clock = {});
    // Lets one-shot effects end on their own after their clip's length.
    void setClipLength(ClipLength length) { clipLength_ = std::move(length); }

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    // Every call so far, in order.
    const std::vector<AudioEvent>& events() const { return events_; }
    // A mark for startedSince(): the number of events ever recorded (clear() keeps counting).
    size_t mark() const { return cleared_ + events_.size(); }
    // Every effect started so far, in order.
    const std::vector<RecordedEffect>& effects() const { return effects_; }
    // The effects started after the mark.
    std::vector<RecordedEffect> startedSince(size_t mark) const;
    // True when the file was ever started as an effect.
    bool wasStarted(const std::string& file) const;
    // The effect with that id, or nullptr.
    const RecordedEffect* effect(unsigned id) const;
    // True while the effect runs: not stopped, and looped or within its clip length.
    bool isPlaying(unsigned id) const;

    // The current background track ("" when none).
    const std::string& music() const { return music_; }
    // True while a background track plays (started, not stopped, not paused).
    bool isMusicPlaying() const { return !music_.empty() && !musicPaused_; }
    // True while the background track is paused.
    bool isMusicPaused() const { return !music_.empty() && musicPaused_; }
    // True when the current background track loops.
    bool musicLoops() const { return musicLoop_; }

    // Forgets every record (volumes, ids and the current track stay).
    void clear();

private:
    double now() const { return clock_ ? clock_() : 0.0; }
    bool runs(const RecordedEffect& e) const;
    void push(AudioEvent::Kind kind, std::string file = {}, unsigned id = 0, bool loop = false, float volume = 0);

    Clock clock_;
    ClipLength clipLength_;
    std::vector<AudioEvent> events_;
    std::vector<RecordedEffect> effects_;
    size_t cleared_ = 0;  // events dropped by clear(), so marks stay comparable
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned lastId_ = 0;
    std::string music_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
};

}  // namespace engine
