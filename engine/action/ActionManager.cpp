#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/ActionInterval.h"
#include "engine/action/FadeTo.h"
#include "engine/action/Move.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Puts the node in the lane's state at progress `t`, with the actions' own formulas.
// Out of line: the step's loop handles moves, by far the most common, itself.
[[gnu::noinline]] void stepLane(const IntervalLane& lane, Node* node, float t) {
    switch (lane.kind) {
        case IntervalLane::Kind::MoveTo: node->setPosition(MoveTo::positionAt(lane.from, lane.to, t)); break;
        case IntervalLane::Kind::MoveBy: node->setPosition(MoveBy::positionAt(lane.from, lane.to, t)); break;
        case IntervalLane::Kind::ScaleTo:
            node->setScaleX(ScaleTo::scaleAt(lane.from.x, lane.to.x, t));
            node->setScaleY(ScaleTo::scaleAt(lane.from.y, lane.to.y, t));
            break;
        case IntervalLane::Kind::RotateTo: node->setRotation(RotateTo::angleAt(lane.from.x, lane.to.x, t)); break;
        case IntervalLane::Kind::FadeTo: node->setOpacity(FadeTo::opacityAt(lane.from.x, lane.to.x, t)); break;
        case IntervalLane::Kind::None: break;
    }
}

}  // namespace

ActionManager::~ActionManager() { removeAllActions(); }

Action* ActionManager::addAction(RefPtr<Action> action, Node* target) {
    ENGINE_REQUIRE(action && target, "runAction: null action or target ignored", nullptr);
    ENGINE_REQUIRE(!action->isActive(), "runAction: the action is already running; an action runs on one node at a time", nullptr);
    RefPtr<Action> keep = action;  // alive through a start that stops itself
    auto [it, fresh] = targets_.try_emplace(target, TargetInfo{0, 0});
    if (it->second.count == 0) it->second.first = static_cast<uint32_t>(slots_.size());
    ++it->second.count;
    slots_.push_back(Slot{target, std::move(action), {}});
    // Started after it is stored, so an action that stops itself at start is found.
    keep->startWithTarget(target);
    // Its lane is read after the start (which sets the start values); a start that
    // added or removed actions leaves it to the general path.
    if (keep->isTimed() && keep->isActive() && !slots_.empty() && slots_.back().action == keep) {
        Slot& s = slots_.back();
        auto* timed = static_cast<ActionInterval*>(keep.get());
        if (timed->describeLane(s.lane))
            timed->lane_ = this;
        else
            s.lane.kind = IntervalLane::Kind::None;
    }
    return keep.get();
}

template <class Fn>
void ActionManager::forEachSlotOf(const Node* target, Fn fn) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;  // the usual case: most nodes run nothing
    int left = it->second.count;
    for (size_t i = it->second.first; i < slots_.size() && left > 0; ++i) {
        if (!slots_[i].action || slots_[i].target != target) continue;
        --left;
        if (fn(i)) return;
    }
}

void ActionManager::leaveLane(Slot& s) {
    if (s.lane.kind == IntervalLane::Kind::None) return;
    auto* timed = static_cast<ActionInterval*>(s.action.get());
    timed->elapsed_ = s.lane.elapsed;
    timed->lane_ = nullptr;
    s.lane.kind = IntervalLane::Kind::None;
}

double ActionManager::laneElapsed(const ActionInterval* action) const {
    double elapsed = 0;
    forEachSlotOf(action->target(), [&](size_t i) {
        if (slots_[i].action.get() != action) return false;
        elapsed = slots_[i].lane.elapsed;
        return true;
    });
    return elapsed;
}

void ActionManager::removeSlot(size_t index) {
    Slot& s = slots_[index];
    leaveLane(s);
    RefPtr<Action> a = std::move(s.action);
    s.action = nullptr;
    ++emptySlots_;
    auto it = targets_.find(s.target);
    if (it != targets_.end() && --it->second.count <= 0) targets_.erase(it);
    // Mid-step the action (or one holding it) may still be running its own code.
    if (updating_) removedDuringStep_.push_back(a);
    if (a->isActive()) a->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->target()) return;
    forEachSlotOf(action->target(), [&](size_t i) {
        if (slots_[i].action.get() != action) return false;
        removeSlot(i);
        return true;
    });
    maybeCompact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    forEachSlotOf(target, [&](size_t i) {
        if (slots_[i].action->tag() != tag) return false;
        removeSlot(i);
        return true;
    });
    maybeCompact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    // Take them all out first: a stop may start or stop other actions.
    std::vector<RefPtr<Action>> taken;
    forEachSlotOf(target, [&](size_t i) {
        leaveLane(slots_[i]);
        taken.push_back(std::move(slots_[i].action));
        slots_[i].action = nullptr;
        return false;
    });
    if (taken.empty()) return;
    targets_.erase(target);
    emptySlots_ += taken.size();
    if (updating_) removedDuringStep_.insert(removedDuringStep_.end(), taken.begin(), taken.end());
    for (auto& a : taken)
        if (a->isActive()) a->stop();
    maybeCompact();
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Action>> taken;
    for (Slot& s : slots_) {
        if (!s.action) continue;
        leaveLane(s);
        taken.push_back(std::move(s.action));
    }
    slots_.clear();
    targets_.clear();
    emptySlots_ = 0;
    stepLimit_ = 0;
    if (updating_) removedDuringStep_.insert(removedDuringStep_.end(), taken.begin(), taken.end());
    for (auto& a : taken)
        if (a->isActive()) a->stop();
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    Action* found = nullptr;
    forEachSlotOf(target, [&](size_t i) {
        if (slots_[i].action->tag() != tag) return false;
        found = slots_[i].action.get();
        return true;
    });
    return found;
}

int ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.count;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Indexes, not references: a step may add actions (they wait for the next frame).
    size_t count = std::min(stepLimit_, slots_.size());
    const double step = dt;
    Slot* slots = slots_.data();
    for (size_t i = 0; i < count; ++i) {
        Slot& s = slots[i];
        if (s.lane.kind != IntervalLane::Kind::None) {  // a live lane (removal clears the kind)
            Node* node = s.target;
            if (!node->isRunning()) continue;
            // The same clock as ActionInterval::advance; the last step goes through the
            // action itself, so its end is exactly the usual one.
            const double e = s.lane.elapsed + step;
            const double d = s.lane.duration;
            if (e < d - Action::kTimeEpsilon) {
                s.lane.elapsed = e;
                const float t = static_cast<float>(e / d);
                if (s.lane.kind == IntervalLane::Kind::MoveTo) {
                    node->setPosition(MoveTo::positionAt(s.lane.from, s.lane.to, t));
                } else {
                    stepLane(s.lane, node, t);
                    slots = slots_.data();  // a fade's setOpacity is the node's own code
                    count = std::min(count, slots_.size());
                }
                continue;
            }
            leaveLane(s);
        }
        if (!s.action) continue;
        stepObject(i, dt);
        // The step may have added, removed or cleared actions.
        slots = slots_.data();
        count = std::min(count, slots_.size());
    }
    updating_ = false;
    removedDuringStep_.clear();
    maybeCompact();
}

void ActionManager::stepObject(size_t index, float dt) {
    Action* a = slots_[index].action.get();
    if (!slots_[index].target->isRunning()) return;
    if (a->isTimed()) {
        static_cast<ActionInterval*>(a)->advance(dt);  // the common case, one virtual call less
    } else {
        a->step(dt);
    }
    if (index < slots_.size() && a->isDone() && slots_[index].action.get() == a) removeSlot(index);
}

void ActionManager::maybeCompact() {
    if (!updating_ && emptySlots_ > 16 && emptySlots_ * 2 > slots_.size()) compact();
}

void ActionManager::compact() {
    size_t kept = 0, droppedBelowLimit = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].action) {
            droppedBelowLimit += i < stepLimit_ ? 1 : 0;
            continue;
        }
        if (kept != i) slots_[kept] = std::move(slots_[i]);
        ++kept;
    }
    slots_.resize(kept);
    stepLimit_ -= std::min(stepLimit_, droppedBelowLimit);
    emptySlots_ = 0;
    for (auto& [target, info] : targets_) info.first = UINT32_MAX;
    for (size_t i = 0; i < slots_.size(); ++i) {
        TargetInfo& info = targets_.at(slots_[i].target);
        info.first = std::min(info.first, static_cast<uint32_t>(i));
    }
}

}  // namespace engine
