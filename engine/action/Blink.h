// Blink: switches the target's visibility on and off `times` times, then puts back the
// visibility it had at the start.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInterval.h"

namespace engine {

class Blink : public ActionInterval {
public:
    // Blinks `times` times over `duration` seconds.
    static RefPtr<Blink> create(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Blink(float duration, unsigned times) : ActionInterval(duration), times_(times) {}

private:
    unsigned times_;
    bool wasVisible_ = true;
};

}  // namespace engine
