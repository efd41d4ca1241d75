// ClippingNode: a node whose subtree is drawn only inside its own content rectangle,
// taken through its full transform to the axis-aligned box in target space and
// applied as a scissor (so a rotated clipping node clips to its bounding box).
// Lifetime: a plain node; the scissor is pushed and popped within one visit.
#pragma once
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    // A clipping node of the given content size (anchor (0, 0), like a plain node).
    static RefPtr<ClippingNode> create(Size size);

    // Turns clipping off (the subtree draws unclipped) or back on.
    void setClippingEnabled(bool on) { enabled_ = on; }
    bool isClippingEnabled() const { return enabled_; }

    bool clipRect(const Affine& toTarget, Rect& out) const override;

protected:
    ClippingNode() = default;

private:
    bool enabled_ = true;
};

}  // namespace engine
