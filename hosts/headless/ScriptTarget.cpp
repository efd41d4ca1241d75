/*
 * Hands the default input, frame, drawing and background calls straight to the single Director
 * instance; touches and the back key enter through its queue calls, so a target that overrides one
 * replaces that whole route.
 */
#include "hosts/headless/ScriptTarget.h"

#include "engine/run/Director.h"

namespace headless {

void ScriptTarget::touches(engine::TouchPhase phase, const std::vector<engine::TouchPoint>& designPoints) {
    engine::Director::instance().queueTouches(phase, designPoints);
}

void ScriptTarget::backKey() { engine::Director::instance().queueBackKey(); }

void ScriptTarget::frame(float dt) { engine::Director::instance().mainLoop(dt); }

const engine::Image& ScriptTarget::drawFrame() { return engine::Director::instance().drawFrame(); }

void ScriptTarget::background() { engine::Director::instance().stopAnimation(); }

void ScriptTarget::foreground() { engine::Director::instance().startAnimation(); }

}  // namespace headless
