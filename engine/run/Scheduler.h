// Scheduler: per-frame updates and one-shot or repeating timers, each keyed by
// (target node, key). Scheduling a key that is already pending keeps its first due
// time; a delay of 0 fires on the next frame; a target's timers advance only while it
// is running (on stage), so timers set up while a scene is built count from its entry.
// Lifetime: owned by the Director. Timers hold their callbacks, not their targets: a
// node cancels its own timers when it is cleaned up or destroyed. Callbacks may
// schedule, cancel (themselves included) or remove their node; cancelled timers are
// only marked during a frame and dropped once it is over.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `fn` once, `delay` seconds from now (0: next frame).
    void scheduleOnce(Node* target, const std::string& key, std::function<void()> fn, float delay);
    // Runs `fn(secondsSinceLast)` every `interval` seconds (0: every frame), first after
    // `delay` (or one interval when delay is 0), then `repeat` more times.
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay);
    // Cancels the target's timer with the key.
    void unschedule(const Node* target, const std::string& key);
    // True while the target's timer with the key is pending.
    bool isScheduled(const Node* target, const std::string& key) const;
    // Cancels every timer and the per-frame update of the target.
    void unscheduleAll(const Node* target);
    // Calls target->update(dt) every frame from the next one on.
    void scheduleUpdate(Node* target);
    // Stops the per-frame update of the target.
    void unscheduleUpdate(const Node* target);
    // Cancels everything.
    void clear();

    // Marks the start of a frame: timers added from now on wait for the next one.
    void beginFrame() { ++frame_; }
    // Runs the per-frame updates, then the timers that are due.
    void update(float dt);

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> fn;
        double interval, delay, elapsed = 0;
        unsigned repeat, fired = 0;
        bool once, waitingDelay;
        bool dead = false;
        uint64_t born;
    };
    struct Updater {
        Node* target;
        uint64_t born;
        bool dead = false;
    };

    Timer* findLive(const Node* target, const std::string& key) const;
    void addTimer(Node* target, const std::string& key, std::function<void(float)> fn, double interval,
                  unsigned repeat, double delay, bool once);
    void compact();

    // unique_ptr keeps a timer in place while its callback runs and the list grows.
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<Updater> updaters_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace engine
