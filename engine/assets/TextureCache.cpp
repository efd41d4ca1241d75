#include "engine/assets/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"

#include <string>

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

RefPtr<Texture> TextureCache::load(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathFor(name);
    Image image;
    if (path.empty()) {
        files.reportMissing(name);
    } else {
        std::string bytes, error;
        int width = 0, height = 0;
        if (!FileUtils::readFile(path, bytes)) {
            files.reportMissing(name, "unreadable picture: cannot read file");
        } else if (readPngSize(bytes, width, height) && (width > kMaxSide || height > kMaxSide)) {
            files.reportMissing(name, "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                          " is larger than " + std::to_string(kMaxSide) + " a side");
        } else {
            image = decodePng(bytes, &error);
            if (image.empty()) files.reportMissing(name, "unreadable picture: " + error);
        }
    }
    const bool missing = image.empty();
    if (missing) {
        image = placeholderImage();
        placeholders_.insert(name);
    }
    RefPtr<Texture> texture = makeRef<Texture>(std::move(image), name);
    textures_[name] = texture;
    return texture;
}

RefPtr<Texture> TextureCache::find(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? RefPtr<Texture>() : it->second;
}

void TextureCache::add(const std::string& name, RefPtr<Texture> texture) {
    if (!texture) return;
    placeholders_.erase(name);
    textures_[name] = std::move(texture);
}

void TextureCache::remove(const std::string& name) {
    textures_.erase(name);
    placeholders_.erase(name);
}

void TextureCache::removeAll() {
    textures_.clear();
    placeholders_.clear();
}

Image TextureCache::placeholderImage() {
    constexpr int kSize = 32, kSquare = 8;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            image.setPixel(x, y, magenta ? Color4B{255, 0, 255, 255} : Color4B{255, 255, 255, 255});
        }
    return image;
}

}  // namespace engine
