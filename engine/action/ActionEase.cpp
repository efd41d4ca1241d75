/*
 * Runs a wrapped timed action on this action's clock, passing on start, stop and reshaped
 * progress.
 */
#include "engine/action/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

// The base is initialised first, so the duration is read before the move empties `inner`.
ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner ? inner->duration() : 0), inner_(std::move(inner)) {
    if (!inner_) log(LogLevel::Warning, "action", "easing: null action; it does nothing");
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    if (!inner_) return;
    // The ends bypass ease(), so rounding in a curve cannot shift the final state.
    inner_->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : ease(t));
}

void ActionEase::stop() {
    // An inner action that has already stopped is skipped, keeping its stop to once per run.
    if (inner_ && inner_->isActive()) inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
