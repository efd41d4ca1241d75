/*
 * Resets a timed action's clock at each start and, by default, declines lane stepping.
 */
#include "engine/action/ActionInterval.h"

#include "engine/action/ActionManager.h"

namespace engine {

ActionInterval::ActionInterval(float duration) : FiniteTimeAction(duration) { markTimed(); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::describeLane(IntervalLane&) const { return false; }

// Needs lane_ to be set; elapsed() checks that first.
double ActionInterval::laneElapsed() const { return lane_->laneElapsed(this); }

}  // namespace engine
