#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) { return RefPtr<MoveTo>(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(float t) {
    // The end point itself at t = 1, not start + (end - start), which can miss by a bit.
    target()->setPosition(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace engine
