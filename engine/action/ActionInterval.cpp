#include "engine/action/ActionInterval.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    const double d = duration();
    if (elapsed_ >= d - kTimeEpsilon) {
        update(1.0f);
    } else {
        update(elapsed_ > 0 ? static_cast<float>(elapsed_ / d) : 0.0f);
    }
}

bool ActionInterval::isDone() const { return elapsed_ >= duration() - kTimeEpsilon; }

}  // namespace engine
