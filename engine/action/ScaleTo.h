// ScaleTo: scales the target to a uniform or per-axis scale.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    // Scales both axes to `scale` over `duration` seconds.
    static RefPtr<ScaleTo> create(float duration, float scale);
    // Scales the axes to (`sx`, `sy`) over `duration` seconds.
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool describeLane(IntervalLane& lane) const override;
    // One axis's scale at progress `t`: the end itself at t = 1.
    static float scaleAt(float start, float end, float t) { return t == 1.0f ? end : start + (end - start) * t; }

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

private:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

}  // namespace engine
