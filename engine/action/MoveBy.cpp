/*
 * Reads the target's position when started, then sets that start plus a fraction of the offset on
 * each update, overwriting any position set by others in between.
 */
#include "engine/action/MoveBy.h"

#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return RefPtr<MoveBy>(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void MoveBy::update(float t) { target()->setPosition(positionAt(start_, delta_, t)); }

bool MoveBy::describeLane(IntervalLane& lane) const {
    if (typeid(*this) != typeid(MoveBy)) return false;  // a derived update must run
    // The lane's `to` holds the offset here, not an end point.
    lane = {IntervalLane::Kind::MoveBy, duration(), elapsed(), start_, delta_};
    return true;
}

}  // namespace engine
