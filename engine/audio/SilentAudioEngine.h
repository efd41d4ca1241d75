// SilentAudioEngine: plays nothing but behaves like an engine (volumes stick, ids are
// fresh). The stand-in AudioEngine::shared() answers before a host installs one.
// Lifetime: owned like any AudioEngine. Main thread only.
#pragma once
#include "engine/audio/AudioEngine.h"

namespace engine {

class SilentAudioEngine : public AudioEngine {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = clampVolume(volume); }
    float backgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float volume) override { effectsVolume_ = clampVolume(volume); }
    float effectsVolume() const override { return effectsVolume_; }

private:
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned lastId_ = 0;
};

}  // namespace engine
