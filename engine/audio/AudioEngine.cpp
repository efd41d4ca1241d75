#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine& AudioEngine::shared() {
    std::unique_ptr<AudioEngine>& engine = installed();
    if (!engine) {
        log(LogLevel::Warning, "audio", "audio: no engine installed; sounds are silent");
        engine = std::make_unique<SilentAudioEngine>();
    }
    return *engine;
}

void AudioEngine::setShared(std::unique_ptr<AudioEngine> engine) {
    installed() = std::move(engine);
}

float AudioEngine::clampVolume(float volume) {
    if (std::isnan(volume)) return 0;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
