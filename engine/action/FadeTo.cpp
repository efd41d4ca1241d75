#include "engine/action/FadeTo.h"

#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return RefPtr<FadeTo>(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) { target()->setOpacity(opacityAt(start_, end_, t)); }

bool FadeTo::describeLane(IntervalLane& lane) const {
    // Fade in and out only choose the end; a class with an update of its own must run it.
    const std::type_info& type = typeid(*this);
    if (type != typeid(FadeTo) && type != typeid(FadeIn) && type != typeid(FadeOut)) return false;
    lane = {IntervalLane::Kind::FadeTo, duration(), elapsed(), {float(start_), 0}, {float(end_), 0}};
    return true;
}

}  // namespace engine
