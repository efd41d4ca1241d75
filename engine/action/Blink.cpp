#include "engine/action/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<Blink> Blink::create(float duration, unsigned times) { return RefPtr<Blink>(new Blink(duration, times)); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (times_ == 0) return;
    // Each blink: hidden for the first half of its slice, shown for the second.
    const float slice = 1.0f / static_cast<float>(times_);
    target()->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    if (Node* t = target()) t->setVisible(wasVisible_);
    ActionInterval::stop();
}

}  // namespace engine
