// Touch: one finger (or the mouse) in design coordinates, origin bottom left.
// A plain value; the director keeps one per active finger and hands out pointers
// that stay valid for the duration of one dispatch.
#pragma once
#include "engine/base/Vec2.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;          // where it is now
    Vec2 previousLocation;  // where it was at the last event
    Vec2 startLocation;     // where it began
};

// The four moments of a touch set.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger of an input event as a host reports it: an id and a point (window pixels
// or design units, depending on the call).
struct TouchPoint {
    int id = 0;
    Vec2 point;
};

}  // namespace engine
