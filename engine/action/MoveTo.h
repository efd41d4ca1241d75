// MoveTo: moves the target's position in a straight line to a point.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    // Moves to `position` over `duration` seconds.
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool describeLane(IntervalLane& lane) const override;
    // The position at progress `t`: the end point itself at t = 1, not
    // start + (end - start), which can miss by a bit.
    static Vec2 positionAt(Vec2 start, Vec2 end, float t) { return t == 1.0f ? end : start + (end - start) * t; }

protected:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}

private:
    Vec2 start_, end_;
};

}  // namespace engine
