/*
 * Maps progress to a rising arc and three shrinking hops, picked by where t lies.
 */
#include "engine/action/EaseBounceOut.h"

namespace engine {

RefPtr<EaseBounceOut> EaseBounceOut::create(RefPtr<ActionInterval> action) {
    return RefPtr<EaseBounceOut>(new EaseBounceOut(std::move(action)));
}

float EaseBounceOut::ease(float t) const {
    // Four parabolas of 7.5625 t^2, each hop landing on 1.
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    // Lowest at t = 1.5 / 2.75, with 0.75; at either edge u is 0.5 / 2.75 in size, which adds 0.25
    // and reaches 1.
    if (t < 2 / 2.75f) {
        const float u = t - 1.5f / 2.75f;
        return k * u * u + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        const float u = t - 2.25f / 2.75f;
        return k * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return k * u * u + 0.984375f;
}

}  // namespace engine
