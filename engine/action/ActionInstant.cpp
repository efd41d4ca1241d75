/*
 * Marks the action done, then runs update(1) whatever dt is.
 */
#include "engine/action/ActionInstant.h"

namespace engine {

void ActionInstant::step(float) {
    setDone(true);
    update(1.0f);
}

}  // namespace engine
