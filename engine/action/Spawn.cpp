/*
 * Turns the group's shared progress into seconds and gives each child its own fraction of them. A
 * flag per child marks it as running from the start until either the update that finishes it or an
 * early stop. Both clear the flag before stopping the child, so it is not stopped twice.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    float longest = 0;
    for (const auto& a : actions) {
        if (!a) {
            log(LogLevel::Warning, "action", "Spawn: null action skipped");
            continue;
        }
        longest = std::max(longest, a->duration());
        kept.push_back(a);
    }
    return RefPtr<Spawn>(new Spawn(std::move(kept), longest));
}

// running_ is sized from actions_, not from the moved-out parameter, so actions_ must stay
// declared first in the class.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), running_(actions_.size(), 0) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        running_[i] = 1;
    }
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * duration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const double d = a->duration();
        // With durations 1 and 4, t = 0.5 gives time = 2: the first child gets 1 and stops, the
        // second gets 0.5. Testing d <= 0 here also keeps the division below from seeing zero.
        const bool over = t >= 1.0f || d <= 0 || time >= d - kTimeEpsilon;
        a->update(over ? 1.0f : static_cast<float>(time / d));
        if (!isActive()) return;  // stopped from inside (a call-back)
        if (over) {
            running_[i] = 0;
            a->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = 0;
        actions_[i]->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
