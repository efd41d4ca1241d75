/*
 * Applies the stored flag on update, ignoring progress because nothing is interpolated.
 */
#include "engine/action/Visibility.h"

#include "engine/scene/Node.h"

namespace engine {

void SetVisibility::update(float) { target()->setVisible(visible_); }

}  // namespace engine
