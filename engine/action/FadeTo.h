// FadeTo: changes the target's opacity to a value (0..255), rounded to the nearest step;
// FadeIn and FadeOut fade to 255 and to 0.
// Lifetime: a Ref like every action.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    // Fades to `opacity` over `duration` seconds.
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool describeLane(IntervalLane& lane) const override;
    // The opacity at progress `t`, rounded to the nearest step and kept in 0..255.
    static uint8_t opacityAt(float start, float end, float t) {
        const float v = start + (end - start) * t;
        return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    uint8_t start_ = 255, end_;
};

class FadeIn : public FadeTo {
public:
    // Fades to fully opaque over `duration` seconds.
    static RefPtr<FadeIn> create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    // Fades to fully transparent over `duration` seconds.
    static RefPtr<FadeOut> create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
