/*
 * Keeps the process-wide engine in Installed, with a factory that logs a warning and makes a
 * silent engine, and bounds volumes to 0..1.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Installed.h"
#include "engine/base/Log.h"

namespace engine {

AudioEngine& AudioEngine::shared() {
    return Installed<AudioEngine>::get([] {
        log(LogLevel::Warning, "audio", "audio: no engine installed; sounds are silent");
        return std::make_unique<SilentAudioEngine>();
    });
}

void AudioEngine::setShared(std::unique_ptr<AudioEngine> engine) { Installed<AudioEngine>::set(std::move(engine)); }

float AudioEngine::clampVolume(float volume) {
    // Must come first: comparisons with NaN are false, so std::clamp would return it unchanged.
    if (std::isnan(volume)) return 0;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
