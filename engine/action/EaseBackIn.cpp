/*
 * Cubic easing that dips below 0 first.
 */
#include "engine/action/EaseBackIn.h"

namespace engine {

RefPtr<EaseBackIn> EaseBackIn::create(RefPtr<ActionInterval> action) {
    return RefPtr<EaseBackIn>(new EaseBackIn(std::move(action)));
}

float EaseBackIn::ease(float t) const {
    constexpr float s = 1.70158f;
    // Negative until t = s / (s + 1), about 0.63.
    return t * t * ((s + 1) * t - s);
}

}  // namespace engine
