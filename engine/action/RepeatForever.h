// RepeatForever: runs a timed action again and again until stopped, carrying each
// round's overshoot into the next. It never ends by itself, so it cannot sit in a
// sequence.
// Lifetime: a Ref; it holds the repeated action.
#pragma once
#include "engine/action/Action.h"
#include "engine/action/ActionInterval.h"

namespace engine {

class RepeatForever : public Action {
public:
    // Repeats `action` without end.
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;

protected:
    explicit RepeatForever(RefPtr<ActionInterval> action) : inner_(std::move(action)) {}

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
