// EaseElasticOut: shoots past the end and wobbles into place like a spring
// (period 0.3 of the duration by default).
// Lifetime: a Ref; it holds the wrapped action.
#pragma once
#include "engine/action/ActionEase.h"

namespace engine {

class EaseElasticOut : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    // Eases `action` with a wobble of `period` (as a fraction of the duration).
    static RefPtr<EaseElasticOut> create(RefPtr<ActionInterval> action, float period = kDefaultPeriod);
    float ease(float t) const override;

protected:
    EaseElasticOut(RefPtr<ActionInterval> action, float period)
        : ActionEase(std::move(action)), period_(period > 0 ? period : kDefaultPeriod) {}

private:
    float period_;
};

}  // namespace engine
