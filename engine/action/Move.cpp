/*
 * Moves a node along a line, working out every position from the start point sampled once, so
 * rounding does not build up from frame to frame.
 */
#include "engine/action/Move.h"

#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

void Move::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void Move::update(float t) {
    target()->setPosition(relative_ ? MoveBy::positionAt(start_, value_, t) : MoveTo::positionAt(start_, value_, t));
}

bool Move::describeLane(IntervalLane& lane) const {
    if (typeid(*this) != (relative_ ? typeid(MoveBy) : typeid(MoveTo))) return false;  // a derived update must run
    // value_ goes out unchanged; the kind tells whether it is an end point or an offset.
    lane = {relative_ ? IntervalLane::Kind::MoveBy : IntervalLane::Kind::MoveTo, duration(), elapsed(), start_, value_};
    return true;
}

}  // namespace engine
