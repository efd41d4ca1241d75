// ActionManager: runs every node's actions. Actions are kept in one contiguous array
// per target (targets themselves in one array, in the order they first ran an action),
// so a frame's step walks memory in order and allocates nothing.
// Lifetime: owned by the Director. It holds its running actions (RefPtr) but not their
// targets: a node removes its own entry when it is destroyed. Removing actions while a
// step is under way (an action that stops itself or others, or removes its node) only
// marks their slots; the arrays are compacted once the step is over.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` on `target` at once; it is stepped from the next frame on.
    // Returns the action, or null when it was refused (null, or already running).
    Action* addAction(RefPtr<Action> action, Node* target);
    // Stops one running action (its stop runs once).
    void removeAction(Action* action);
    // Stops the first running action of the target that carries the tag.
    void removeActionByTag(int tag, const Node* target);
    // Stops every action of the target.
    void removeAllActionsFromTarget(const Node* target);
    // Stops every action of every target.
    void removeAllActions();
    // The first running action of the target with the tag, or null.
    Action* actionByTag(int tag, const Node* target) const;
    // The number of actions running on the target.
    int numberOfRunningActions(const Node* target) const;

    // Marks the start of a frame: actions added from now on wait for the next one.
    void beginFrame() { ++frame_; }
    // Steps every action of every running target by `dt`; finished ones are stopped.
    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;  // null once removed (compacted after the step)
        uint64_t born;          // the frame it was added in; it steps in later frames only
    };
    struct Entry {
        Node* target;  // null once the whole entry is gone
        std::vector<Slot> slots;
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    // Takes a slot's action out (marking it removed) and stops it.
    void stopSlot(size_t entry, size_t slot);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, uint32_t> index_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace engine
