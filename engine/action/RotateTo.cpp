/*
 * Reads the target's angle when started and sets a linear blend between it and the end angle on
 * each update, so a restart turns from the angle the target then has.
 */
#include "engine/action/RotateTo.h"

#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
}

void RotateTo::update(float t) { target()->setRotation(angleAt(start_, end_, t)); }

bool RotateTo::describeLane(IntervalLane& lane) const {
    if (typeid(*this) != typeid(RotateTo)) return false;  // a derived update must run
    lane = {IntervalLane::Kind::RotateTo, duration(), elapsed(), {start_, 0}, {end_, 0}};
    return true;
}

}  // namespace engine
