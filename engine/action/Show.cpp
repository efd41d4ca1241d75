/*
 * Turns the target's visibility on at every update, whatever the progress value.
 */
#include "engine/action/Show.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show()); }

void Show::update(float) { target()->setVisible(true); }

}  // namespace engine
