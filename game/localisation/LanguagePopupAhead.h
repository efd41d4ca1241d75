// LanguagePopupAhead: the language popup a screen may open next, made a few cells a
// frame while the screen rests, so the tap that opens it costs one ordinary frame
// instead of shaping and drawing a hundred labels at once. Not where the pack holds
// fonts back until a language needs them (the list would look for them each time).
// Lifetime: a member of the title screen and of the hub; the popup it hands out is
// theirs from then on, and the next one is started by a later step.
#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/localisation/LanguageSelection.h"

class LanguagePopupAhead {
public:
    // About a millisecond of work a frame on a desktop core.
    static constexpr int kCellsPerFrame = 3;
    // Once the screen's fade in is over, before its touches come on.
    static constexpr float kStartDelay = 0.5f;

    // Steps this every frame of `screen` (its owner) from kStartDelay on.
    void startOn(engine::Node& screen);
    // Once a frame: starts the next popup (when none is held and none is open) or
    // adds a few cells to it.
    void step();
    // The popup to show now, whole and open: the one made ahead, or a new one.
    engine::RefPtr<LanguageSelection> take();
    // The popup being made, if any (for tests).
    LanguageSelection* next() const { return next_.get(); }

private:
    engine::RefPtr<LanguageSelection> next_;
    bool fontsHere_ = true;  // false once the pack was found holding fonts back
};
