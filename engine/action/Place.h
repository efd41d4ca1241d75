// Place: puts the target at a point at once.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

class Place : public ActionInstant {
public:
    // Sets the position to `position`.
    static RefPtr<Place> create(Vec2 position);
    void update(float t) override;

protected:
    explicit Place(Vec2 position) : position_(position) {}

private:
    Vec2 position_;
};

}  // namespace engine
