// FadeTo: changes the target's opacity to a value (0..255), rounded to the nearest step.
// Lifetime: a Ref like every action.
#pragma once
#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    // Fades to `opacity` over `duration` seconds.
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    uint8_t start_ = 255, end_;
};

}  // namespace engine
