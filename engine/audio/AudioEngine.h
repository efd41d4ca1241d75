// AudioEngine: the game's sound interface — one background track and any number of
// sound effects, each effect playback known by a fresh non-zero id.
// Lifetime: a host installs one process-wide engine with setShared() at start-up; the
// engine lives until it is replaced or the process ends. Until one is installed,
// shared() answers a silent engine that keeps volumes and hands out ids but plays
// nothing. Main thread only.
#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The installed engine (a silent one when none was installed).
    static AudioEngine& shared();
    // Installs the process-wide engine; nullptr goes back to the silent one.
    static void setShared(std::unique_ptr<AudioEngine> engine);

    // Starts a background track in place of the current one; loop repeats it forever.
    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    // Stops the background track.
    virtual void stopBackgroundMusic() = 0;
    // Pauses the background track where it is.
    virtual void pauseBackgroundMusic() = 0;
    // Resumes a paused background track.
    virtual void resumeBackgroundMusic() = 0;
    // Sets the background volume (clamped to 0..1); acts at once on the track.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    // The background volume.
    virtual float backgroundMusicVolume() const = 0;

    // Plays an effect; returns its id (never 0), valid to stop even if nothing sounds.
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    // Stops one effect; an id that has ended or never existed does nothing.
    virtual void stopEffect(unsigned id) = 0;
    // Stops every effect.
    virtual void stopAllEffects() = 0;
    // Sets the effects volume (clamped to 0..1); acts at once on playing effects.
    virtual void setEffectsVolume(float volume) = 0;
    // The effects volume.
    virtual float effectsVolume() const = 0;

    // Clamps a volume to 0..1; NaN counts as silence.
    static float clampVolume(float volume);
};

}  // namespace engine
