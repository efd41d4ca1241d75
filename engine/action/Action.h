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
    // True once the action has reached its end.
    virtual bool isDone() const = 0;

    // The node the action runs on (null before start and after stop).
    Node* target() const { return target_; }
    // True between start and stop.
    bool isActive() const { return active_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

protected:
    Action() = default;

private:
    Node* target_ = nullptr;
    int tag_ = kNoTag;
    bool active_ = false;
};

}  // namespace engine
