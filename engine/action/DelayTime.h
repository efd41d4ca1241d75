// DelayTime: does nothing for a while (a pause inside a sequence).
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    // Waits `duration` seconds.
    static RefPtr<DelayTime> create(float duration);

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
