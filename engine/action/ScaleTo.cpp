/*
 * Reads both of the target's scales when started and blends each axis on its own towards its end
 * value on every update.
 */
#include "engine/action/ScaleTo.h"

#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return RefPtr<ScaleTo>(new ScaleTo(duration, scale, scale)); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    // The axes keep their own starts: going from (1, 3) to a uniform 2 passes through (1.5, 2.5)
    // at t = 0.5.
    target()->setScaleX(scaleAt(startX_, endX_, t));
    target()->setScaleY(scaleAt(startY_, endY_, t));
}

bool ScaleTo::describeLane(IntervalLane& lane) const {
    if (typeid(*this) != typeid(ScaleTo)) return false;  // a derived update must run
    lane = {IntervalLane::Kind::ScaleTo, duration(), elapsed(), {startX_, startY_}, {endX_, endY_}};
    return true;
}

}  // namespace engine
