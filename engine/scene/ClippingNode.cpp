/*
 * Derives a node's clip box from its current content size and the given transform.
 */
#include "engine/scene/ClippingNode.h"

namespace engine {

RefPtr<ClippingNode> ClippingNode::create(Size size) {
    RefPtr<ClippingNode> n(new ClippingNode());
    n->setContentSize(size);
    return n;
}

bool ClippingNode::clipRect(const Affine& toTarget, Rect& out) const {
    // `out` stays untouched here, so read it only after true.
    if (!enabled_) return false;
    const Size size = contentSize();
    out = toTarget.applyRect(Rect(0, 0, size.width, size.height));
    return true;
}

}  // namespace engine
