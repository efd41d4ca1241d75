// MoveTo and MoveBy: move the target's position in a straight line, to a point or by an
// offset from where it starts.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// One straight-line move; `relative` tells an offset (MoveBy) from an end point (MoveTo).
class Move : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool describeLane(IntervalLane& lane) const override;

protected:
    Move(float duration, Vec2 value, bool relative) : ActionInterval(duration), value_(value), relative_(relative) {}

private:
    Vec2 start_, value_;  // value_: the end point, or the offset
    bool relative_;
};

class MoveTo : public Move {
public:
    // Moves to `position` over `duration` seconds.
    static RefPtr<MoveTo> create(float duration, Vec2 position) { return RefPtr<MoveTo>(new MoveTo(duration, position)); }
    // The position at progress `t`: the end point itself at t = 1, not
    // start + (end - start), which can miss by a bit.
    static Vec2 positionAt(Vec2 start, Vec2 end, float t) { return t == 1.0f ? end : start + (end - start) * t; }

protected:
    MoveTo(float duration, Vec2 position) : Move(duration, position, false) {}
};

class MoveBy : public Move {
public:
    // Moves by `delta` over `duration` seconds.
    static RefPtr<MoveBy> create(float duration, Vec2 delta) { return RefPtr<MoveBy>(new MoveBy(duration, delta)); }
    // The position at progress `t`.
    static Vec2 positionAt(Vec2 start, Vec2 delta, float t) { return start + delta * t; }

protected:
    MoveBy(float duration, Vec2 delta) : Move(duration, delta, true) {}
};

}  // namespace engine
