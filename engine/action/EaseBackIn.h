// EaseBackIn: starts by pulling back a little (overshoot 1.70158), then goes.
// Lifetime: a Ref; it holds the wrapped action.
#pragma once
#include "engine/action/ActionEase.h"

namespace engine {

class EaseBackIn : public ActionEase {
public:
    // Eases `action`.
    static RefPtr<EaseBackIn> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;

protected:
    explicit EaseBackIn(RefPtr<ActionInterval> action) : ActionEase(std::move(action)) {}
};

}  // namespace engine
