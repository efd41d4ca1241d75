/*
 * Restarts one timed action whenever it finishes, passing the leftover time to the new round.
 */
#include "engine/action/RepeatForever.h"

#include "engine/base/Log.h"

namespace engine {

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
    if (!action) log(LogLevel::Warning, "action", "RepeatForever: null action; it does nothing");
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!inner_) return;
    inner_->step(dt);
    // The inner step may have stopped this action; restarting then would revive it.
    if (!isActive() || !inner_->isDone()) return;
    // Measured before the restart: a 1 s round that reached 1.02 s hands 0.02 s to the next.
    const double over = inner_->elapsed() - inner_->duration();
    Node* t = target();
    inner_->stop();
    inner_->startWithTarget(t);
    // A zero-length round runs once a frame rather than spinning here.
    if (over > kTimeEpsilon && inner_->duration() > 0) inner_->step(static_cast<float>(over));
}

void RepeatForever::stop() {
    // The inner action may already be stopped, so it is stopped only while active.
    if (inner_ && inner_->isActive()) inner_->stop();
    Action::stop();
}

}  // namespace engine
