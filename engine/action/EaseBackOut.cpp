/*
 * Cubic easing that passes 1, then settles back.
 */
#include "engine/action/EaseBackOut.h"

namespace engine {

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<ActionInterval> action) {
    return RefPtr<EaseBackOut>(new EaseBackOut(std::move(action)));
}

float EaseBackOut::ease(float t) const {
    constexpr float s = 1.70158f;
    const float u = t - 1;
    // Above 1 once u > -s / (s + 1), so from t of about 0.37.
    return u * u * ((s + 1) * u + s) + 1;
}

}  // namespace engine
