// CallFunc: calls a function once, at its step (or when a sequence reaches it). The
// function may remove the target or stop its actions.
// Lifetime: a Ref like every action; it holds the function.
#pragma once
#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    // Calls `fn` (an empty one does nothing).
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

private:
    std::function<void()> fn_;
    bool called_ = false;
};

}  // namespace engine
