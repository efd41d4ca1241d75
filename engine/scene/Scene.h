// Scene: the root of what the director shows. Its content size is the design size and
// it is placed by its lower-left corner (it ignores the anchor for position).
// Lifetime: the director holds the running scene (and the one a transition brings in);
// a scene owns its subtree like any node.
#pragma once
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    // Makes an empty scene of the design size.
    static RefPtr<Scene> create();

protected:
    Scene();
};

}  // namespace engine
