/*
 * Keeps two lists, per-frame updaters and timers, and walks both in update(), updaters first.
 * Cancelling only sets a dead flag; compact() erases the flagged entries, at once outside update()
 * and at its end otherwise, so the loop indexes and the running callback stay valid. An entry is
 * stamped with frame_ when added and passed over until beginFrame() raises that counter, so each
 * frame needs beginFrame() before update().
 */
#include "engine/run/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// NaN, infinite and negative times become 0, so a one-shot timer with an infinite delay fires on
// the next frame instead of never.
double sanitise(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

bool advances(const Node* target) { return !target || target->isRunning(); }

}  // namespace

Scheduler::Timer* Scheduler::findLive(const Node* target, const std::string& key) const {
    for (const auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::addTimer(Node* target, const std::string& key, std::function<void(float)> fn, double interval,
                         unsigned repeat, double delay, bool once) {
    ENGINE_REQUIRE(fn, "schedule: empty callback ignored");
    if (Timer* t = findLive(target, key)) {
        // Already pending: the first due time stands; a repeating timer takes the new interval.
        if (!once && !t->once) t->interval = interval;
        // The callback, repeat count and delay just passed in are dropped; to replace them,
        // unschedule the key first.
        return;
    }
    // waitingDelay starts true for a one-shot even at delay 0, so its due time is the delay; a
    // repeating timer without a delay waits one interval.
    auto t = std::make_unique<Timer>(Timer{target, key, std::move(fn), interval, delay, 0, repeat, 0, once,
                                           delay > 0 || once, false, frame_});
    timers_.push_back(std::move(t));
}

void Scheduler::scheduleOnce(Node* target, const std::string& key, std::function<void()> fn, float delay) {
    // Checked here because the lambda below is never empty, so addTimer could not notice an empty
    // fn.
    ENGINE_REQUIRE(fn, "scheduleOnce: empty callback ignored");
    addTimer(target, key, [f = std::move(fn)](float) { f(); }, 0, 0, sanitise(delay), true);
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
    addTimer(target, key, std::move(fn), sanitise(interval), repeat, sanitise(delay), false);
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Timer* t = findLive(target, key)) {
        t->dead = true;
        needsCompaction_ = true;
    }
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return findLive(target, key) != nullptr;
}

void Scheduler::unscheduleAll(const Node* target) {
    for (auto& t : timers_)
        if (t->target == target && !t->dead) {
            t->dead = true;
            needsCompaction_ = true;
        }
    unscheduleUpdate(target);
    if (!updating_) compact();
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    for (const Updater& u : updaters_)
        if (u.target == target && !u.dead) return;
    updaters_.push_back(Updater{target, frame_});
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (Updater& u : updaters_)
        if (u.target == target && !u.dead) {
            u.dead = true;
            needsCompaction_ = true;
        }
    if (!updating_) compact();
}

void Scheduler::clear() {
    if (updating_) {
        // Erasing now would destroy the callback that is running and shorten the lists under the
        // loops of update().
        for (auto& t : timers_) t->dead = true;
        for (auto& u : updaters_) u.dead = true;
        needsCompaction_ = true;
        return;
    }
    timers_.clear();
    updaters_.clear();
    needsCompaction_ = false;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Indexes, not iterators: callbacks may add entries (they wait for the next frame).
    const size_t updaterCount = updaters_.size();
    for (size_t i = 0; i < updaterCount; ++i) {
        // A copy, since the node's update() may schedule another node and reallocate updaters_.
        const Updater u = updaters_[i];
        if (u.dead || u.born >= frame_ || !advances(u.target)) continue;
        u.target->update(dt);
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->born >= frame_ || !advances(t->target)) continue;
        t->elapsed += dt;
        const double due = t->waitingDelay ? t->delay : t->interval;
        if (t->elapsed < due - Action::kTimeEpsilon) continue;
        const float passed = static_cast<float>(t->elapsed);
        // For a repeating timer of interval 0.5, reaching 0.6 leaves 0.1 elapsed; reaching 1.7
        // leaves 0.5, not 1.2, so it catches up by one firing on the next frame.
        if (t->once) {
            // Marked before the callback runs, so the callback can schedule the same key afresh:
            // findLive skips dead timers.
            t->dead = true;
        } else {
            // Keep the overshoot so a repeating timer does not drift; never build a backlog.
            t->elapsed = std::clamp(t->elapsed - due, 0.0, t->interval);
            t->waitingDelay = false;
            ++t->fired;
            // The first firing is not a repeat: with repeat 2 the timer dies on its third.
            if (t->repeat != kRepeatForever && t->fired > t->repeat) t->dead = true;
        }
        if (t->dead) needsCompaction_ = true;
        t->fn(passed);  // the timer stays allocated until the frame is over
    }
    updating_ = false;
    if (needsCompaction_) compact();
}

void Scheduler::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->dead; });
    std::erase_if(updaters_, [](const Updater& u) { return u.dead; });
}

}  // namespace engine
