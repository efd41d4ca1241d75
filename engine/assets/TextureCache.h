// TextureCache: pictures loaded once by content name and shared as textures.
// A missing or broken picture logs "missing content: NAME" once and is stood in by a
// visible 32x32 magenta and white checker, so a scene never lacks a texture. So is a
// picture wider or taller than kMaxSide, refused from its header before any decoding.
// A picture is read at once and decoded on a background worker, with its coverage; its
// texture knows its size at once and takes the pixels when something first needs them.
// Lifetime: one process-wide cache (`instance()`, main thread). It holds one owner of
// each texture; `removeAll()` drops those, and sprites keep theirs.
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/draw/Texture.h"

namespace engine {

class TextureCache {
public:
    // The longest side a content picture may have: twice the 768 x 1024 frame's height
    // leaves room for any layer the game draws (its largest is 820 x 1024), while an
    // 8192 x 4096 stand-in would cost 128 MB decoded.
    static constexpr int kMaxSide = 2048;

    // The process-wide cache.
    static TextureCache& instance();

    // The texture for a content picture, loading it on first use; never null.
    RefPtr<Texture> load(const std::string& name);
    // The cached texture, or null when that name is not loaded.
    RefPtr<Texture> find(const std::string& name) const;
    // Caches a texture made elsewhere under a name (replacing any other).
    void add(const std::string& name, RefPtr<Texture> texture);
    // True when the name was loaded and stood in by the placeholder.
    // (A picture still decoding is waited for.)
    bool isPlaceholder(const std::string& name) const;
    // Drops the cache's hold on one texture.
    void remove(const std::string& name);
    // Drops every cached texture.
    void removeAll();
    // The number of cached textures.
    size_t size() const { return textures_.size(); }

    // The stand-in picture: a 32x32 magenta and white checker of 8-pixel squares.
    static Image placeholderImage();

private:
    TextureCache() = default;

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> placeholders_;
};

}  // namespace engine
