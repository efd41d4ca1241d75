// RotateTo: turns the target to an angle (degrees, clockwise). It goes straight from the
// current angle to the target angle, with no wrapping to the shorter way round: from
// 350 to 10 it turns back through 340 degrees. Predictable beats clever here.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    // Turns to `degrees` over `duration` seconds.
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool describeLane(IntervalLane& lane) const override;
    // The angle at progress `t`: the end itself at t = 1.
    static float angleAt(float start, float end, float t) { return t == 1.0f ? end : start + (end - start) * t; }

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

private:
    float start_ = 0, end_;
};

}  // namespace engine
