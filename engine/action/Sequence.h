// Sequence: runs actions one after another. It lasts the sum of their durations and
// works on time, not on frames: the step that ends one action carries its overshoot
// into the next, and instant actions run the moment the sequence reaches them.
// Lifetime: a Ref; it holds its actions and starts each on its own target when reached.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/action/ActionInterval.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Runs `actions` in order (null ones are skipped).
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, std::vector<double> ends, float duration);

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;  // when each action ends, from the sequence's start
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
