// SpriteBatchNode: a plain node that groups sprites sharing one image, e.g. hundreds
// of soap bubbles. Its children are sprites made with createWithTexture(texture());
// they draw as ordinary children, in z order. The capacity is how many the group
// expects (a hint: more may be added).
// Lifetime: holds the shared texture through RefPtr; children as any node does.
#pragma once
#include <string>

#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr int kDefaultCapacity = 29;

    // A batch for the sprites of an image file (through the texture cache).
    static RefPtr<SpriteBatchNode> create(const std::string& file, int capacity = kDefaultCapacity);
    // A batch for the sprites of a texture already at hand.
    static RefPtr<SpriteBatchNode> createWithTexture(RefPtr<Texture> texture, int capacity = kDefaultCapacity);

    // The image every sprite of the batch shows.
    Texture* texture() const { return texture_.get(); }
    const RefPtr<Texture>& textureRef() const { return texture_; }
    int capacity() const { return capacity_; }

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture> texture_;
    int capacity_ = kDefaultCapacity;
};

}  // namespace engine
