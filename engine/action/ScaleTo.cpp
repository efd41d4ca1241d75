#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return RefPtr<ScaleTo>(new ScaleTo(duration, scale, scale)); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (t == 1.0f) {
        target()->setScaleX(endX_);
        target()->setScaleY(endY_);
        return;
    }
    target()->setScaleX(startX_ + (endX_ - startX_) * t);
    target()->setScaleY(startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
