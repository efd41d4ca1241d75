/*
 * Times a change of scene and draws it as one scene under a black rectangle. advance() moves the
 * clock that both showsOutgoing() and veilOpacity() read, so the scenes swap exactly when the veil
 * is full.
 */
#include "engine/run/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/run/Director.h"

namespace engine {

TransitionFade::TransitionFade(RefPtr<Scene> out, Scene* in, float duration)
    : out_(std::move(out)), in_(in), duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {}

bool TransitionFade::advance(float dt) {
    elapsed_ += dt;
    return elapsed_ >= duration_ - Action::kTimeEpsilon;
}

uint8_t TransitionFade::veilOpacity() const {
    // Guards the divisions by half. With duration 2, elapsed 0.5 and 1.5 both give 0.5, rounded to
    // 128, and elapsed 1 gives 255.
    if (duration_ <= 0) return 0;
    const double half = duration_ / 2;
    const double f = elapsed_ < half ? elapsed_ / half : 1.0 - (elapsed_ - half) / half;
    return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0, 1.0) * 255));
}

void TransitionFade::draw(Renderer& renderer) const {
    Scene* shown = showsOutgoing() ? out_.get() : in_;
    if (shown) shown->visit(renderer, Affine::identity());
    const Size s = Director::kDesignSize;
    renderer.fillRect(Rect(0, 0, s.width, s.height), Affine::identity(), Color4B{0, 0, 0, veilOpacity()},
                      BlendFunc::normal());
}

}  // namespace engine
