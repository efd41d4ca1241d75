// MoveBy: moves the target's position by an offset from where it starts.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    // Moves by `delta` over `duration` seconds.
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool describeLane(IntervalLane& lane) const override;
    // The position at progress `t`.
    static Vec2 positionAt(Vec2 start, Vec2 delta, float t) { return start + delta * t; }

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

private:
    Vec2 start_, delta_;
};

}  // namespace engine
