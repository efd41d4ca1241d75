#include "engine/audio/SilentAudioEngine.h"

namespace engine {

unsigned SilentAudioEngine::playEffect(const std::string&, bool) {
    if (++lastId_ == 0) lastId_ = 1;  // 0 means "no effect" to callers
    return lastId_;
}

}  // namespace engine
