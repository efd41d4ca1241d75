#include "engine/action/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

Action* ActionManager::addAction(RefPtr<Action> action, Node* target) {
    if (!action || !target) {
        log("runAction: null action or target ignored");
        return nullptr;
    }
    if (action->isActive()) {
        log("runAction: the action is already running; an action runs on one node at a time");
        return nullptr;
    }
    Action* raw = action.get();
    Entry* e = find(target);
    if (!e) {
        index_[target] = static_cast<uint32_t>(entries_.size());
        entries_.push_back(Entry{target, {}});
        e = &entries_.back();
    }
    e->slots.push_back(Slot{std::move(action), frame_});
    // Started after it is stored, so an action that stops itself at start is found.
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::stopSlot(size_t entry, size_t slot) {
    RefPtr<Action> a = std::move(entries_[entry].slots[slot].action);
    entries_[entry].slots[slot].action = nullptr;
    needsCompaction_ = true;
    if (a && a->isActive()) a->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->target()) return;
    auto it = index_.find(action->target());
    if (it == index_.end()) return;
    const size_t ei = it->second;
    for (size_t j = 0; j < entries_[ei].slots.size(); ++j) {
        if (entries_[ei].slots[j].action.get() == action) {
            stopSlot(ei, j);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    const size_t ei = it->second;
    for (size_t j = 0; j < entries_[ei].slots.size(); ++j) {
        const Action* a = entries_[ei].slots[j].action.get();
        if (a && a->tag() == tag) {
            stopSlot(ei, j);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    const size_t ei = it->second;
    // Take them all out first: a stop may start or stop other actions.
    std::vector<RefPtr<Action>> taken;
    for (Slot& s : entries_[ei].slots) {
        if (s.action) taken.push_back(std::move(s.action));
        s.action = nullptr;
    }
    // The entry goes at once: the target may be on its way out of memory.
    entries_[ei].target = nullptr;
    index_.erase(it);
    needsCompaction_ = true;
    for (auto& a : taken)
        if (a->isActive()) a->stop();
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Action>> taken;
    for (Entry& e : entries_)
        for (Slot& s : e.slots)
            if (s.action) taken.push_back(std::move(s.action));
    entries_.clear();
    index_.clear();
    needsCompaction_ = false;
    for (auto& a : taken)
        if (a->isActive()) a->stop();
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    const Entry* e = find(target);
    if (!e) return nullptr;
    for (const Slot& s : e->slots)
        if (s.action && s.action->tag() == tag) return s.action.get();
    return nullptr;
}

int ActionManager::numberOfRunningActions(const Node* target) const {
    const Entry* e = find(target);
    if (!e) return 0;
    int n = 0;
    for (const Slot& s : e->slots) n += s.action ? 1 : 0;
    return n;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const size_t entryCount = entries_.size();
    for (size_t i = 0; i < entryCount; ++i) {
        Node* target = entries_[i].target;
        if (!target || !target->isRunning()) continue;
        const size_t slotCount = entries_[i].slots.size();
        for (size_t j = 0; j < slotCount; ++j) {
            Slot& s = entries_[i].slots[j];
            Action* a = s.action.get();
            if (!a || s.born >= frame_) continue;
            // Held across the step: it may remove itself, its node, or grow these arrays.
            a->retain();
            a->step(dt);
            Slot& after = entries_[i].slots[j];
            if (after.action.get() == a && a->isDone()) stopSlot(i, j);
            a->release();
            if (entries_[i].target != target || !target->isRunning()) break;
        }
    }
    updating_ = false;
    if (needsCompaction_) compact();
}

void ActionManager::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    size_t live = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        std::erase_if(e.slots, [](const Slot& s) { return !s.action; });
        if (e.target && e.slots.empty()) {
            index_.erase(e.target);
            e.target = nullptr;
        }
        if (!e.target) continue;
        if (live != i) {
            entries_[live] = std::move(e);
            index_[entries_[live].target] = static_cast<uint32_t>(live);
        }
        ++live;
    }
    entries_.resize(live);
}

}  // namespace engine
