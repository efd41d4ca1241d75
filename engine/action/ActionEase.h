// ActionEase: the base of easings. It wraps a timed action, lasts as long, and hands it
// a reshaped progress: update(t) calls inner.update(ease(t)). The ends stay exact
// (ease(0) = 0, ease(1) = 1); in between, back and elastic curves overshoot.
// Lifetime: a Ref; it holds the wrapped action.
#pragma once
#include "engine/action/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // The reshaped progress for `t` in 0..1.
    virtual float ease(float t) const = 0;
    ActionInterval* inner() const { return inner_.get(); }

protected:
    explicit ActionEase(RefPtr<ActionInterval> inner);

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
