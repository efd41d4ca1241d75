// ActionInstant: an action of no duration; it does its one thing at its first step
// (the frame after it was run) or when a sequence reaches it.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

}  // namespace engine
