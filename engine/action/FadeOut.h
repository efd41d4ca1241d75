// FadeOut: fades the target's opacity to 0.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    // Fades to fully transparent over `duration` seconds.
    static RefPtr<FadeOut> create(float duration);

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
