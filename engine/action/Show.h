// Show: makes the target visible at once.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    // Makes a show action.
    static RefPtr<Show> create();
    void update(float t) override;

protected:
    Show() = default;
};

}  // namespace engine
