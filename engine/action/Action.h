// Action: something a node does over time (move, fade, call back...). The action
// manager starts it on its target at once and steps it every frame until it is done;
// its `stop` runs exactly once per run (at its end, on stopAllActions, or when the
// target is removed with clean-up).
// Lifetime: a Ref; the action manager holds running actions. An action instance runs on
// one target at a time; the target is a non-owning pointer valid between start and stop.
#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;
    // Below this (seconds) two times count as equal, so frame sums hit durations exactly.
    static constexpr double kTimeEpsilon = 1e-5;

    // Binds the action to `target` and resets its clock; derived actions call the base.
    virtual void startWithTarget(Node* target);
    // Ends the action (leaving the target as it is); derived actions call the base.
    virtual void stop();
    // Advances the action by `dt` seconds.
    virtual void step(float dt) = 0;
    // Puts the target in the state at progress `t` (0 start, 1 end; easings may overshoot).
    virtual void update(float t);
    // True once the action has reached its end (set by step).
    bool isDone() const { return done_; }

    // The node the action runs on (null before start and after stop).
    Node* target() const { return target_; }
    // True between start and stop.
    bool isActive() const { return active_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    // True for ActionInterval and everything built on it.
    bool isTimed() const { return timed_; }

protected:
    Action() = default;
    // Steps call this; a plain flag keeps the per-frame check free of another virtual call.
    void setDone(bool done) { done_ = done; }
    // ActionInterval's constructor says so; the manager then steps it directly.
    void markTimed() { timed_ = true; }

private:
    // Ordered so the whole of a move fits one 64-byte allocation (the step walks thousands).
    int tag_ = kNoTag;
    Node* target_ = nullptr;
    bool active_ = false;
    bool done_ = false;
    bool timed_ = false;
};

}  // namespace engine
