/*
 * Sets the stored position on every update and ignores the progress value.
 */
#include "engine/action/Place.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<Place> Place::create(Vec2 position) { return RefPtr<Place>(new Place(position)); }

void Place::update(float) { target()->setPosition(position_); }

}  // namespace engine
