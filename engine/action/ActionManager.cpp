#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
ActionManager::~ActionManager() { removeAllActions(); }

Action* ActionManager::addAction(RefPtr<Action> action, Node* target) {
    if (!action || !target) {
        log("runAction: null action or target ignored");
        return nullptr;
    }
    if (action->isActive()) {
        log("runAction: the action is already running; an action runs on one node at a time");
        return nullptr;
    }
    RefPtr<Action> keep = action;  // alive through a start that stops itself
    auto [it, fresh] = targets_.try_emplace(target, TargetInfo{0, 0});
    if (it->second.count == 0) it->second.first = static_cast<uint32_t>(slots_.size());
    ++it->second.count;
    slots_.push_back(Slot{target, std::move(action)});
    // Started after it is stored, so an action that stops itself at start is found.
    keep->startWithTarget(target);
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

void ActionManager::removeSlot(size_t index) {
    Slot& s = slots_[index];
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
    for (Slot& s : slots_)
        if (s.action) taken.push_back(std::move(s.action));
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
    const size_t count = std::min(stepLimit_, slots_.size());
    const double step = dt;
    for (size_t i = 0; i < count; ++i) {
        const Slot& s = slots_[i];
        Action* a = s.action.get();
        if (!a || !s.target->isRunning()) continue;
        if (a->isTimed()) {
            static_cast<ActionInterval*>(a)->advance(step);  // the common case, one virtual call less
        } else {
            a->step(dt);
        }
        if (a->isDone() && slots_[i].action.get() == a) removeSlot(i);
    }
    updating_ = false;
    removedDuringStep_.clear();
    maybeCompact();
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
