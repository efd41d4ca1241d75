#include "engine/action/EaseElasticOut.h"

#include <cmath>

namespace engine {

RefPtr<EaseElasticOut> EaseElasticOut::create(RefPtr<ActionInterval> action, float period) {
    return RefPtr<EaseElasticOut>(new EaseElasticOut(std::move(action), period));
}

float EaseElasticOut::ease(float t) const {
    // A decaying sine: 2^(-10t) * sin((t - p/4) * 2pi / p) + 1.
    constexpr float twoPi = 6.28318530717958647692f;
    const float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * twoPi / period_) + 1;
}

}  // namespace engine
