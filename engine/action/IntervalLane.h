// IntervalLane: the whole running state of a plain move, scale, turn or fade as one
// value, so the action manager can step thousands of them in one tight loop straight
// from its own array, without visiting each action object or calling through its
// virtual table. Anything else (sequences, easings, game actions) has kind None and is
// stepped through the action itself.
// A plain value type; the action manager keeps one per running action.
#pragma once
#include <cstdint>

#include "engine/base/Vec2.h"

namespace engine {

struct IntervalLane {
    enum class Kind : uint8_t { None, MoveTo, MoveBy, ScaleTo, RotateTo, FadeTo };

    Kind kind = Kind::None;
    float duration = 0;
    double elapsed = 0;  // double for the same reason as ActionInterval's clock
    // MoveTo: start and end; MoveBy: start and delta; ScaleTo: start and end per axis;
    // RotateTo and FadeTo: start and end in x.
    Vec2 from, to;
};

}  // namespace engine
