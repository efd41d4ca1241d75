/*
 * Plays one inner action several times by mapping overall progress onto rounds. done_ and
 * innerStarted_ carry the place between updates, so progress must not run backwards within a run.
 */
#include "engine/action/Repeat.h"

#include "engine/base/Log.h"

namespace engine {

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action) log(LogLevel::Warning, "action", "Repeat: null action; it does nothing");
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

// The base reads `action` before it is moved away; after that only inner_ may be tested, so inner_
// must stay declared before times_.
Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action ? action->duration() * static_cast<float>(times) : 0),
      inner_(std::move(action)),
      times_(inner_ ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerStarted_ = false;
}

// With three rounds of 0.5 s, t = 0.4 is 0.6 s: round one is finished, then round two gets 0.1 /
// 0.5 = 0.2.
void Repeat::update(float t) {
    const double d = inner_ ? inner_->duration() : 0.0;
    const double time = static_cast<double>(t) * duration();
    const bool atEnd = t >= 1.0f;
    while (done_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target());
            innerStarted_ = true;
        }
        const double begin = d * done_;
        if (!atEnd && time < begin + d - kTimeEpsilon) {
            if (d > 0) inner_->update(static_cast<float>((time - begin) / d));
            return;
        }
        inner_->update(1.0f);
        // The inner update may have stopped this action, which already stopped the round.
        if (!isActive() || !innerStarted_) return;
        inner_->stop();
        innerStarted_ = false;
        ++done_;
    }
}

void Repeat::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
