/*
 * Computes easing curves as stateless functions of progress and builds the elastic easing. The
 * back and elastic curves leave 0..1 on the way.
 */
#include "engine/action/Ease.h"

#include <cmath>

namespace engine {
namespace curve {

// Negative until t = s / (s + 1), about 0.63: t = 0.5 gives about -0.088.
float backIn(float t) {
    constexpr float s = 1.70158f;
    return t * t * ((s + 1) * t - s);
}

// The mirror of backIn: equal to 1 - backIn(1 - t).
float backOut(float t) {
    constexpr float s = 1.70158f;
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

float backInOut(float t) {
    constexpr float s = 1.70158f * 1.525f;
    float u = t * 2;
    if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
    u -= 2;
    return (u * u * ((s + 1) * u + s)) / 2 + 1;
}

float bounceOut(float t) {
    // Four parabolas of 7.5625 t^2, each hop landing on 1.
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        // Centred on this hop's low point, 0.75; at t = 2 / 2.75 it is back at 0.25 + 0.75 = 1.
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

float elasticOut(float t, float period) {
    // A decaying sine: 2^(-10t) * sin((t - p/4) * 2pi / p) + 1.
    constexpr float twoPi = 6.28318530717958647692f;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0.
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * twoPi / period) + 1;
}

}  // namespace curve

RefPtr<EaseElasticOut> EaseElasticOut::create(RefPtr<ActionInterval> action, float period) {
    return RefPtr<EaseElasticOut>(new EaseElasticOut(std::move(action), period));
}

}  // namespace engine
