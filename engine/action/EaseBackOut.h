// EaseBackOut: goes past the end a little (overshoot 1.70158) and settles back.
// Lifetime: a Ref; it holds the wrapped action.
#pragma once
#include "engine/action/ActionEase.h"

namespace engine {

class EaseBackOut : public ActionEase {
public:
    // Eases `action`.
    static RefPtr<EaseBackOut> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;

protected:
    explicit EaseBackOut(RefPtr<ActionInterval> action) : ActionEase(std::move(action)) {}
};

}  // namespace engine
