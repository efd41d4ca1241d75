/*
 * Passes the game's sound requests to one shared audio engine. The player's choices live in
 * musicBG and musicVocal, apart from the engine's volumes. That lets the app fall silent in the
 * background and recover the right volumes afterwards.
 */
#include "game/shell/AudioPolicy.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/shell/GameState.h"

namespace {
engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }
}  // namespace

void audioOnLaunch() {
    audio().setBackgroundMusicVolume(1);
    audio().setEffectsVolume(1);
}

void setMusicSwitch(bool on) {
    musicBG = on ? 1 : 0;
    audio().setBackgroundMusicVolume(on ? 1.0f : 0.0f);
}

void setVoiceSwitch(bool on) {
    musicVocal = on ? 1 : 0;
    audio().setEffectsVolume(on ? 1.0f : 0.0f);
}

// Leaves musicBG and musicVocal alone, since audioOnForeground reads them to decide which volumes
// to raise again.
void audioOnBackground() {
    audio().pauseBackgroundMusic();
    audio().setBackgroundMusicVolume(0);
    audio().setEffectsVolume(0);
}

void audioOnForeground() {
    audio().resumeBackgroundMusic();
    if (musicBG == 1) audio().setBackgroundMusicVolume(1);
    if (musicVocal == 1) audio().setEffectsVolume(1);
}

unsigned playButtonClick() { return audio().playEffect(kButtonClick); }

unsigned playEffectOnce(const std::string& file) { return audio().playEffect(file); }

void stopAllEffects() { audio().stopAllEffects(); }

void playSceneTrack(const std::string& file, bool stopFirst) {
    if (stopFirst) audio().stopBackgroundMusic();
    audio().playBackgroundMusic(file, true);
}

unsigned playPraise(const std::string* clips, size_t count) {
    if (count == 0) {
        engine::log(engine::LogLevel::Warning, "shell", "praise: the clip list is empty");
        return 0;
    }
    // With four clips, a random number of 10 gives index 2. The return for an empty list also
    // keeps this from dividing by zero.
    const uint32_t r = engine::random32() % static_cast<uint32_t>(count);
    return audio().playEffect(clips[r]);
}
