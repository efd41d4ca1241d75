// FiniteTimeAction: an action with a known duration (0 for instant ones), the kind that
// sequences, spawns and repeats are built from.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    // The duration in seconds.
    float duration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration);

private:
    float duration_;
};

}  // namespace engine
