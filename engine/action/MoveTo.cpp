/*
 * Reads the target's position when started and sets a point between it and the fixed end on each
 * update, so a restarted action sets out from wherever the target then stands.
 */
#include "engine/action/MoveTo.h"

#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) { return RefPtr<MoveTo>(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(float t) { target()->setPosition(positionAt(start_, end_, t)); }

bool MoveTo::describeLane(IntervalLane& lane) const {
    if (typeid(*this) != typeid(MoveTo)) return false;  // a derived update must run
    lane = {IntervalLane::Kind::MoveTo, duration(), elapsed(), start_, end_};
    return true;
}

}  // namespace engine
