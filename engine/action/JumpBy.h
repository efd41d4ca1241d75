// JumpBy: moves the target by an offset in `jumps` parabolic hops of a given height.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

class JumpBy : public ActionInterval {
public:
    // Hops `jumps` times, `height` high, ending `delta` away, over `duration` seconds.
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, Vec2 delta, float height, unsigned jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}

private:
    Vec2 start_, delta_;
    float height_;
    unsigned jumps_;
};

}  // namespace engine
