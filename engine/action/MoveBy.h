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

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

private:
    Vec2 start_, delta_;
};

}  // namespace engine
