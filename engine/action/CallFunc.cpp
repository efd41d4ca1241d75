#include "engine/action/CallFunc.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return RefPtr<CallFunc>(new CallFunc(std::move(fn))); }

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float) {
    if (called_ || !fn_) return;
    called_ = true;
    RefPtr<CallFunc> keep(this);  // the function may stop the very sequence holding us
    fn_();
}

}  // namespace engine
