/*
 * Builds animations from image files or ready textures; both factories end in the same
 * constructor.
 */
#include "engine/scene/Animation.h"

#include <algorithm>

#include "engine/assets/TextureCache.h"

namespace engine {

// A negative delay is raised to 0 and a loop count of 0 to 1.
Animation::Animation(std::vector<RefPtr<Texture>> frames, float delayPerFrame, unsigned loops)
    : frames_(std::move(frames)), delay_(std::max(delayPerFrame, 0.0f)), loops_(std::max(loops, 1u)) {}

RefPtr<Animation> Animation::create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops) {
    std::vector<RefPtr<Texture>> frames;
    frames.reserve(files.size());
    for (const std::string& f : files) frames.push_back(TextureCache::instance().load(f));
    return createWithTextures(std::move(frames), delayPerFrame, loops);
}

RefPtr<Animation> Animation::createWithTextures(std::vector<RefPtr<Texture>> frames, float delayPerFrame,
                                                unsigned loops) {
    // Null textures are dropped, so each stored frame is non-null, but the list may be empty.
    std::erase_if(frames, [](const RefPtr<Texture>& t) { return !t; });
    return RefPtr<Animation>(new Animation(std::move(frames), delayPerFrame, loops));
}

}  // namespace engine
