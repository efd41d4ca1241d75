/*
 * Turns the target's visibility off on every update, whatever the progress value.
 */
#include "engine/action/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide()); }

void Hide::update(float) { target()->setVisible(false); }

}  // namespace engine
