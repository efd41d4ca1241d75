// ActionInterval: the base of timed actions. Each step adds dt to the elapsed time and
// calls update(elapsed / duration); the step that reaches the duration calls update(1)
// exactly, so end states are exact. Derive from it for game actions: override
// startWithTarget (call the base first), update(t) and stop (call the base). The step
// itself is final and inline, so the action manager runs it without a virtual call;
// plain moves, scales, turns and fades it even steps from a copy of their state (see
// describeLane), so those keep every formula in a static function both paths share.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/FiniteTimeAction.h"
#include "engine/action/IntervalLane.h"

namespace engine {

class ActionManager;

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) final { advance(dt); }
    // The step's work, callable without going through the virtual table.
    void advance(double dt) {
        elapsed_ += dt;
        const double d = duration();
        if (elapsed_ >= d - kTimeEpsilon) {
            setDone(true);
            update(1.0f);
        } else {
            update(static_cast<float>(elapsed_ / d));
        }
    }
    // Seconds since the start (may pass the duration by the last step's overshoot).
    double elapsed() const { return lane_ ? laneElapsed() : elapsed_; }
    // Fills `lane` (after the start) when the action manager may step this action by
    // value; only the plain move, scale, turn and fade say yes, and only for their own
    // class, never for one derived from them.
    virtual bool describeLane(IntervalLane& lane) const;

protected:
    explicit ActionInterval(float duration);

private:
    friend class ActionManager;  // steps it from a lane and hands the clock back
    // The clock as the manager's lane has it.
    double laneElapsed() const;

    double elapsed_ = 0;  // double: thousands of 1/60 steps add up without drift
    // Set while the manager steps this action from its lane; elapsed_ lags until then.
    const ActionManager* lane_ = nullptr;
};

}  // namespace engine
