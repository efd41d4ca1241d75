// Repeat: runs an action a number of times in a row; it lasts exactly times x duration,
// carrying each round's overshoot into the next.
// Lifetime: a Ref; it holds the repeated action and restarts it every round.
#pragma once
#include "engine/action/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    // Runs `action` `times` times.
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned done_ = 0;
    bool innerStarted_ = false;
};

}  // namespace engine
