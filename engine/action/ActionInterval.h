// ActionInterval: the base of timed actions. Each step adds dt to the elapsed time and
// calls update(elapsed / duration); the step that reaches the duration calls update(1)
// exactly, so end states are exact. Derive from it for game actions: override
// startWithTarget (call the base first), update(t) and stop (call the base).
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds since the start (may pass the duration by the last step's overshoot).
    double elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;  // double: thousands of 1/60 steps add up without drift
};

}  // namespace engine
