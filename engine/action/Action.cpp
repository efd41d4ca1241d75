/*
 * Tracks an action's target and run flags.
 */
#include "engine/action/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    active_ = true;
    done_ = false;
}

// Leaves done_ alone, so isDone() outlasts the run.
void Action::stop() {
    target_ = nullptr;
    active_ = false;
}

void Action::update(float) {}

}  // namespace engine
