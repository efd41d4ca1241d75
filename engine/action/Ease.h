// Ease: the easings the game uses. Each wraps a timed action and reshapes its progress
// with one curve (ActionEase does the wrapping); the back, bounce and elastic curves
// overshoot in between, the ends stay exact.
//   EaseBackIn      pulls back a little first (overshoot 1.70158), then goes
//   EaseBackOut     goes past the end a little (overshoot 1.70158) and settles back
//   EaseBackInOut   both, with the overshoot 1.70158 x 1.525
//   EaseBounceOut   arrives and bounces three times, each bounce smaller
//   EaseElasticOut  shoots past the end and wobbles into place like a spring
// Lifetime: a Ref; it holds the wrapped action.
#pragma once
#include "engine/action/ActionEase.h"

namespace engine {

// The curves, progress 0..1 to reshaped progress.
namespace curve {
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceOut(float t);
float elasticOut(float t, float period);
}  // namespace curve

// An easing by a fixed curve.
template <float (*Curve)(float)>
class EaseBy : public ActionEase {
public:
    // Eases `action`.
    static RefPtr<EaseBy> create(RefPtr<ActionInterval> action) { return RefPtr<EaseBy>(new EaseBy(std::move(action))); }
    float ease(float t) const override { return Curve(t); }

protected:
    explicit EaseBy(RefPtr<ActionInterval> action) : ActionEase(std::move(action)) {}
};

using EaseBackIn = EaseBy<curve::backIn>;
using EaseBackOut = EaseBy<curve::backOut>;
using EaseBackInOut = EaseBy<curve::backInOut>;
using EaseBounceOut = EaseBy<curve::bounceOut>;

// The spring, whose wobble lasts `period` of the duration (0.3 by default).
class EaseElasticOut : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    // Eases `action` with a wobble of `period` (as a fraction of the duration).
    static RefPtr<EaseElasticOut> create(RefPtr<ActionInterval> action, float period = kDefaultPeriod);
    float ease(float t) const override { return curve::elasticOut(t, period_); }

protected:
    EaseElasticOut(RefPtr<ActionInterval> action, float period)
        : ActionEase(std::move(action)), period_(period > 0 ? period : kDefaultPeriod) {}

private:
    float period_;
};

}  // namespace engine
