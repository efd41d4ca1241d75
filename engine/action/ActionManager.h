// ActionManager: runs every node's actions. Running actions sit in one contiguous
// array of slots (target, action, lane) in the order they were run, so a frame's step
// walks memory in order, makes one pass, and allocates nothing; a count per target
// answers "does it run an action" without a search. Plain moves, scales, turns and
// fades keep their running state in the slot's lane and are stepped from there without
// touching the action object (its elapsed() reads the lane; the object gets its clock
// back when it ends or stops); every other action is stepped through the action
// itself, in the same pass and order.
// Lifetime: owned by the Director. It holds its running actions (RefPtr) but not their
// targets: a node removes its actions when it is cleaned up or destroyed. Removals
// during a step (an action that stops itself or others, or removes its node) only
// empty the slots and keep the actions alive until the step is over; empty slots are
// dropped once they outnumber the live ones.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/IntervalLane.h"

namespace engine {

class ActionInterval;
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
    void beginFrame() { stepLimit_ = slots_.size(); }
    // Steps every action of every running target by `dt`; finished ones are stopped.
    void update(float dt);

private:
    struct Slot {
        Node* target;           // not dereferenced once the slot is empty
        RefPtr<Action> action;  // null once removed (compacted after the step)
        IntervalLane lane;      // kind None: stepped through the action
    };

    struct TargetInfo {
        int count;       // live slots of the target
        uint32_t first;  // no live slot of the target sits before this index
    };

    friend class ActionInterval;  // asks for its clock while it runs in a lane
    // The elapsed time of an action this manager steps from a lane.
    double laneElapsed(const ActionInterval* action) const;
    // Hands a lane's clock back to its action object, which is stepped by itself from now on.
    static void leaveLane(Slot& s);
    // Steps the action of a slot through the action itself; stops it when it is done.
    void stepObject(size_t index, float dt);
    // Empties a slot and stops its action.
    void removeSlot(size_t index);
    // Calls fn(index) for each live slot of the target, first to last, until it returns true.
    template <class Fn>
    void forEachSlotOf(const Node* target, Fn fn) const;
    // Drops empty slots once they are many (amortised: a teardown stays linear).
    void maybeCompact();
    void compact();

    std::vector<Slot> slots_;
    std::unordered_map<const Node*, TargetInfo> targets_;
    std::vector<RefPtr<Action>> removedDuringStep_;
    size_t emptySlots_ = 0;
    // Slots are appended, so those run since the frame began are the ones at the end:
    // a step covers the slots below this index only.
    size_t stepLimit_ = 0;
    bool updating_ = false;
};

}  // namespace engine
