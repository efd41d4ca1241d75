#include "engine/assets/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/draw/PendingPicture.h"

#include <string>

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

namespace {

// The stand-in for a picture whose header promised a size: the checker over that size, so
// a sprite already laid out by it keeps its shape.
Image placeholderSized(int width, int height) {
    const Image tile = TextureCache::placeholderImage();
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, tile.pixel(x % tile.width(), y % tile.height()));
    return image;
}

// Decodes a picture whose header gave its size, with everything the renderer asks of it.
PreparedPicture prepared(const std::string& bytes, int width, int height) {
    PreparedPicture p;
    p.image = decodePng(bytes, &p.error);
    if (p.image.empty()) {
        if (p.error.empty()) p.error = "no pixels";
        p.image = placeholderSized(width, height);
    } else if (p.image.width() != width || p.image.height() != height) {
        p.error = "size differs from its header";
        p.image = placeholderSized(width, height);
    }
    p.coverage = TextureCoverage::of(p.image);
    p.image.sampleHull();  // kept by the image, so its first draw need not work it out
    return p;
}

}  // namespace

RefPtr<Texture> TextureCache::load(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathFor(name);
    Image image;
    if (path.empty()) {
        files.reportMissing(name);
    } else {
        // The bytes are read now, as the file is at this moment; the decode and the
        // coverage run on a worker while the scene that wants them is being faded in.
        auto bytes = std::make_shared<std::string>();
        int width = 0, height = 0;
        const bool read = FileUtils::readFile(path, *bytes);
        const bool sized = read && readPngSize(*bytes, width, height);
        const bool tooLarge = sized && (width > kMaxSide || height > kMaxSide);
        if (tooLarge) {
            // Refused unread: the small checker below stands in.
            files.reportMissing(name, "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                          " is larger than " + std::to_string(kMaxSide) + " a side");
        } else if (sized && width > 0 && height > 0 && (long long)width * height <= kMaxPngPixels) {
            auto pending = PendingPicture::start([bytes, width, height] { return prepared(*bytes, width, height); },
                                                 unmadePicture);
            RefPtr<Texture> texture = makeRef<Texture>(pending, width, height, name, [name](const std::string& error) {
                FileUtils::instance().reportMissing(name, "unreadable picture: " + error);
                TextureCache& cache = TextureCache::instance();
                if (cache.textures_.count(name)) cache.placeholders_.insert(name);
            });
            textures_[name] = texture;
            return texture;
        }
        if (!tooLarge) {
            std::string error;
            image = bytes->empty() ? Image() : decodePng(*bytes, &error);
            if (image.empty())
                files.reportMissing(name, "unreadable picture: " + (error.empty() ? std::string("cannot read file") : error));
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

bool TextureCache::isPlaceholder(const std::string& name) const {
    // A picture still decoding is known only once its pixels are.
    if (auto it = textures_.find(name); it != textures_.end() && it->second->isPending()) it->second->image();
    return placeholders_.count(name) != 0;
}

void TextureCache::add(const std::string& name, RefPtr<Texture> texture) {
    if (!texture) return;
    // A supplied texture replaces the checker, so the name must stop counting as a placeholder.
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
            // Pixel (9, 3) lies in square (1, 0); the sum 1 is odd, so it is white.
            const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            image.setPixel(x, y, magenta ? Color4B{255, 0, 255, 255} : Color4B{255, 255, 255, 255});
        }
    return image;
}

}  // namespace engine
