#include "engine/action/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, unsigned jumps) {
    return RefPtr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void JumpBy::update(float t) {
    if (t == 1.0f) {
        target()->setPosition(start_ + delta_);
        return;
    }
    // Each hop is a parabola 4h * f * (1 - f) over its share of the time.
    const float f = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4 * f * (1 - f);
    target()->setPosition(start_ + Vec2(delta_.x * t, delta_.y * t + lift));
}

}  // namespace engine
