/*
 * Plays actions one after another on a shared timeline. create() turns durations into running end
 * times, and update() walks forward from current_, finishing each action whose end has passed
 * before starting the next. A long frame therefore skips no action.
 */
#include "engine/action/Sequence.h"

#include "engine/base/Log.h"

namespace engine {

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    std::vector<double> ends;
    double total = 0;
    for (const auto& a : actions) {
        if (!a) {
            log(LogLevel::Warning, "action", "Sequence: null action skipped");
            continue;
        }
        // Durations 0.5, 0 and 1 give ends 0.5, 0.5 and 1.5; skipped nulls add no entry, so both
        // lists keep matching indexes.
        total += a->duration();
        kept.push_back(a);
        ends.push_back(total);
    }
    return RefPtr<Sequence>(new Sequence(std::move(kept), std::move(ends), static_cast<float>(total)));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, std::vector<double> ends, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), ends_(std::move(ends)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const double time = static_cast<double>(t) * duration();
    // At the end every remaining action is finished whatever the rounding of `time`.
    const bool atEnd = t >= 1.0f;
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target());
            currentStarted_ = true;
        }
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        if (!atEnd && time < ends_[current_] - kTimeEpsilon) {
            const double d = ends_[current_] - begin;
            // With those ends, 0.7 s gives the third action (0.7 - 0.5) / 1 = 0.2.
            if (d > 0) a->update(static_cast<float>((time - begin) / d));
            return;
        }
        a->update(1.0f);
        // The action may have stopped this sequence (a call-back that clears its node).
        if (!isActive() || !currentStarted_) return;
        a->stop();
        currentStarted_ = false;
        ++current_;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        // Cleared before the call, so a nested stop() does not stop the same action twice, and
        // update() sees that it must return.
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
