// Animation: a frame animation's data — the pictures in order, the seconds each one
// shows, and how many times the whole list plays. Frames load through the texture
// cache, so a missing file shows the cache's placeholder for its turn.
// Lifetime: a Ref shared by every Animate that plays it; it holds its frames' textures.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/draw/Texture.h"

namespace engine {

class Animation : public Ref {
public:
    // Frames from image files, `delayPerFrame` seconds each, played `loops` times.
    static RefPtr<Animation> create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops = 1);
    // Frames from textures already at hand.
    static RefPtr<Animation> createWithTextures(std::vector<RefPtr<Texture>> frames, float delayPerFrame,
                                                unsigned loops = 1);

    // The pictures in playing order.
    const std::vector<RefPtr<Texture>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    unsigned loops() const { return loops_; }
    // Seconds for every frame of every loop.
    float duration() const { return delay_ * float(frames_.size()) * float(loops_); }

private:
    Animation(std::vector<RefPtr<Texture>> frames, float delayPerFrame, unsigned loops);

    std::vector<RefPtr<Texture>> frames_;
    float delay_;
    unsigned loops_;
};

}  // namespace engine
