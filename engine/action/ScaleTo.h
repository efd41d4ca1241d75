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

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

private:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

}  // namespace engine
