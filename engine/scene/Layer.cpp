/*
 * Sets up a design-sized layer whose input handlers do nothing by default.
 */
#include "engine/scene/Layer.h"

#include "engine/run/Director.h"

namespace engine {

RefPtr<Layer> Layer::create() { return RefPtr<Layer>(new Layer()); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::kDesignSize);
}

// Empty bodies let a plain Layer be created and a subclass override just the events it handles.
void Layer::onTouchesBegan(const std::vector<Touch*>&) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&) {}
void Layer::keyBackClicked() {}

}  // namespace engine
