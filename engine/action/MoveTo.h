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

protected:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}

private:
    Vec2 start_, end_;
};

}  // namespace engine
