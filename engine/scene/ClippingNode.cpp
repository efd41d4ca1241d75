#include "engine/scene/ClippingNode.h"

#include "engine/draw/Renderer.h"

namespace engine {

RefPtr<ClippingNode> ClippingNode::create(Size size) {
    RefPtr<ClippingNode> n(new ClippingNode());
    n->setContentSize(size);
    return n;
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    const Affine world = parentTransform * nodeToParentTransform();
    const Size size = contentSize();
    renderer.pushScissor(world.applyRect(Rect(0, 0, size.width, size.height)));
    Node::visit(renderer, parentTransform);
    renderer.popScissor();
}

}  // namespace engine
