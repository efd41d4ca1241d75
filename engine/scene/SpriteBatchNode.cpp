/*
 * Both factories end in createWithTexture, which gives a new node the shared texture and a
 * capacity hint; nothing is reserved here.
 */
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>

#include "engine/assets/TextureCache.h"

namespace engine {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, int capacity) {
    return createWithTexture(TextureCache::instance().load(file), capacity);
}

RefPtr<SpriteBatchNode> SpriteBatchNode::createWithTexture(RefPtr<Texture> texture, int capacity) {
    RefPtr<SpriteBatchNode> b(new SpriteBatchNode());
    b->texture_ = std::move(texture);
    // Zero or negative hints become 1.
    b->capacity_ = std::max(capacity, 1);
    return b;
}

}  // namespace engine
