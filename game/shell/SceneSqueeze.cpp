/*
 * Carries ScalePixels over to a layer as an anchor and a vertical scale. Both functions clear
 * IsScaleWithAnimation, so a request is animated once, by the running scene's layer that takes it
 * first.
 */
#include "game/shell/SceneSqueeze.h"

#include <cmath>

#include "engine/action/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "game/shell/GameState.h"

void fitSceneAtOnce(engine::Node* layer, FitForm form) {
    if (!layer) return;
    const Squeeze s = squeezeFor(ScalePixels, form);
    layer->setAnchorPoint(s.anchor);
    layer->setScaleY(s.scaleY);
    if (form == FitForm::HairSalon && std::fabs(ScalePixels) == 100.0f)
        engine::logf(engine::LogLevel::Debug, "shell", "value of scale is=%.2f", static_cast<double>(s.scaleY));
    // The layer already stands at the current scale, so a pending request has nothing left to
    // animate.
    IsScaleWithAnimation = false;
}

void fitSceneAnimated(engine::Node* layer, FitForm form) {
    if (!layer || !IsScaleWithAnimation) return;
    // During a fade the leaving scene still runs its frames; the request is the
    // incoming scene's to take.
    const engine::Node* root = layer;
    while (root->parent()) root = root->parent();
    if (root != engine::Director::instance().runningScene()) return;
    // In the standard form, -90 gives a scale of 0.9 standing on the bottom edge.
    const Squeeze s = squeezeFor(ScalePixels, form);
    layer->setAnchorPoint(s.anchor);
    layer->runAction(engine::ScaleTo::create(kSqueezeSeconds, 1.0f, s.scaleY));
    IsScaleWithAnimation = false;
}
