// Short ways to write the action chains every screen uses: a sequence of steps, a
// delay, a call-back, a scale or move pair, and a chain repeated forever.
// Lifetime: each returns a new action owned by the caller's RefPtr.
#pragma once
#include <functional>
#include <initializer_list>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Move.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"

namespace act {

using Step = engine::RefPtr<engine::FiniteTimeAction>;

// The steps one after another.
inline engine::RefPtr<engine::Sequence> seq(std::initializer_list<Step> steps) {
    return engine::Sequence::create(std::vector<Step>(steps));
}
// Waits `seconds`.
inline engine::RefPtr<engine::DelayTime> wait(float seconds) { return engine::DelayTime::create(seconds); }
// Calls `fn`.
inline engine::RefPtr<engine::CallFunc> call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
// Scales to (sx, sy) in `seconds`.
inline engine::RefPtr<engine::ScaleTo> scaleTo(float seconds, float sx, float sy) {
    return engine::ScaleTo::create(seconds, sx, sy);
}
// Scales uniformly to `s` in `seconds`.
inline engine::RefPtr<engine::ScaleTo> scaleTo(float seconds, float s) { return engine::ScaleTo::create(seconds, s); }
// Moves to (x, y) in `seconds`.
inline engine::RefPtr<engine::MoveTo> moveTo(float seconds, float x, float y) {
    return engine::MoveTo::create(seconds, engine::Vec2(x, y));
}
// Rotates to `degrees` in `seconds`.
inline engine::RefPtr<engine::RotateTo> rotateTo(float seconds, float degrees) {
    return engine::RotateTo::create(seconds, degrees);
}
// The steps again and again until stopped.
inline engine::RefPtr<engine::RepeatForever> forever(std::initializer_list<Step> steps) {
    return engine::RepeatForever::create(seq(steps));
}

}  // namespace act
