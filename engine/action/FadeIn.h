// FadeIn: fades the target's opacity to 255.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    // Fades to fully opaque over `duration` seconds.
    static RefPtr<FadeIn> create(float duration);

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
