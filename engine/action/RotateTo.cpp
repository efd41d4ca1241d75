#include "engine/action/RotateTo.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
}

void RotateTo::update(float t) { target()->setRotation(t == 1.0f ? end_ : start_ + (end_ - start_) * t); }

}  // namespace engine
