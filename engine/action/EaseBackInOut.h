// EaseBackInOut: pulls back at the start and overshoots at the end (overshoot 1.70158 x 1.525).
// Lifetime: a Ref; it holds the wrapped action.
#pragma once
#include "engine/action/ActionEase.h"

namespace engine {

class EaseBackInOut : public ActionEase {
public:
    // Eases `action`.
    static RefPtr<EaseBackInOut> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;

protected:
    explicit EaseBackInOut(RefPtr<ActionInterval> action) : ActionEase(std::move(action)) {}
};

}  // namespace engine
