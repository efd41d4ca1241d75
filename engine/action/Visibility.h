// Show and Hide: make the target visible or invisible at once.
// Lifetime: a Ref like every action.
#pragma once
#include "engine/action/ActionInstant.h"

namespace engine {

// Sets the target's visibility to one value.
class SetVisibility : public ActionInstant {
public:
    void update(float t) override;

protected:
    explicit SetVisibility(bool visible) : visible_(visible) {}

private:
    bool visible_;
};

class Show : public SetVisibility {
public:
    // Makes a show action.
    static RefPtr<Show> create() { return RefPtr<Show>(new Show()); }

protected:
    Show() : SetVisibility(true) {}
};

class Hide : public SetVisibility {
public:
    // Makes a hide action.
    static RefPtr<Hide> create() { return RefPtr<Hide>(new Hide()); }

protected:
    Hide() : SetVisibility(false) {}
};

}  // namespace engine
