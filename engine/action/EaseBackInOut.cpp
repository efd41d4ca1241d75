/*
 * Joins two cubic halves that meet at 0.5.
 */
#include "engine/action/EaseBackInOut.h"

namespace engine {

RefPtr<EaseBackInOut> EaseBackInOut::create(RefPtr<ActionInterval> action) {
    return RefPtr<EaseBackInOut>(new EaseBackInOut(std::move(action)));
}

float EaseBackInOut::ease(float t) const {
    constexpr float s = 1.70158f * 1.525f;
    float u = t * 2;
    if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
    // Shifts u from 1..2 to -1..0; at t = 0.5 the result is -1 / 2 + 1 = 0.5.
    u -= 2;
    return (u * u * ((s + 1) * u + s)) / 2 + 1;
}

}  // namespace engine
