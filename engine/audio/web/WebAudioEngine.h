// WebAudioEngine: the AudioEngine in a browser, on Web Audio. The browser decodes each
// clip (MP3 from the content pack) once, on first use, and keeps it by content name;
// effects play through one gain (the effects volume) and the background track loops
// through another. Browsers only let a page make sound after the player has touched
// it (or once they trust it): until then effects are silent and the background track
// waits, and starts at the first touch, click or key. A missing or undecodable clip is reported once and plays
// silence.
// Lifetime: one instance at a time (it owns the page's audio context, made in the
// constructor and closed in the destructor); decoded clips live as long as it does.
// Main thread only.
#pragma once
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

class WebAudioEngine : public AudioEngine {
public:
    // Makes the audio context (a page without Web Audio gets a silent engine).
    WebAudioEngine();
    ~WebAudioEngine() override;
    WebAudioEngine(const WebAudioEngine&) = delete;
    WebAudioEngine& operator=(const WebAudioEngine&) = delete;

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

    // True when the page has Web Audio.
    bool isAvailable() const { return available_; }

private:
    // The path of a clip in the content pack, or "" (reported once) when there is none.
    std::string pathFor(const std::string& file);

    bool available_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned lastId_ = 0;
};

}  // namespace engine
