#include "engine/action/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return RefPtr<FadeTo>(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    const float v = start_ + (static_cast<float>(end_) - start_) * t;
    target()->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

}  // namespace engine
