// EaseBounceOut: arrives and bounces three times, each bounce smaller.
// Lifetime: a Ref; it holds the wrapped action.
#pragma once
#include "engine/action/ActionEase.h"

namespace engine {

class EaseBounceOut : public ActionEase {
public:
    // Eases `action`.
    static RefPtr<EaseBounceOut> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;

protected:
    explicit EaseBounceOut(RefPtr<ActionInterval> action) : ActionEase(std::move(action)) {}
};

}  // namespace engine
