/*
 * Builds a scene root sized from a Director constant, so sizing it needs no director instance.
 */
#include "engine/scene/Scene.h"

#include "engine/run/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() { return RefPtr<Scene>(new Scene()); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::kDesignSize);
}

}  // namespace engine
