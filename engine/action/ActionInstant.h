// ActionInstant: an action of no duration; it does its one thing at its first step
// (the frame after it was run) or when a sequence reaches it.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
};

}  // namespace engine
