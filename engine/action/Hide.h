// Hide: makes the target invisible at once.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    // Makes a hide action.
    static RefPtr<Hide> create();
    void update(float t) override;

protected:
    Hide() = default;
};

}  // namespace engine
