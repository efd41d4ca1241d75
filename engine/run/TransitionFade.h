// TransitionFade: the round fade between two scenes. Over the first half the outgoing
// scene fades to black; over the second half the incoming one fades in from black.
// It only keeps time and draws; the Director runs the scenes' moments around it.
// Lifetime: owned by the Director for the length of one scene change; it holds the
// outgoing scene (keeping it alive until the end) and points at the incoming one.
#pragma once
#include "engine/base/Ref.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade {
public:
    // A fade of `duration` seconds from `out` (may be null: black) to `in`.
    TransitionFade(RefPtr<Scene> out, Scene* in, float duration);

    // Adds `dt` seconds; true once the whole duration has passed.
    bool advance(float dt);
    // Seconds since the start.
    double elapsed() const { return elapsed_; }
    float duration() const { return duration_; }
    Scene* outgoing() const { return out_.get(); }
    Scene* incoming() const { return in_; }
    // True over the first half, while the outgoing scene shows.
    bool showsOutgoing() const { return elapsed_ < duration_ / 2; }
    // Draws the scene of the current half under its black veil.
    void draw(Renderer& renderer) const;
    // The veil's opacity now (0 clear, 255 black).
    uint8_t veilOpacity() const;

private:
    RefPtr<Scene> out_;
    Scene* in_;
    float duration_;
    double elapsed_ = 0;
};

}  // namespace engine
