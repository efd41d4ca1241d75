// Texture: a shared, named image that sprites draw from.
// Lifetime: reference counted; the texture cache and every sprite using it hold it.
// `isOpaque()` is worked out once when the pixels are set, for the renderer's fast path.
#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/draw/Image.h"

namespace engine {

class Texture : public Ref {
public:
    // Wraps an image under a name (the content file name, or a made-up one).
    Texture(Image image, std::string name);

    const Image& image() const { return image_; }
    const std::string& name() const { return name_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // True when every pixel has alpha 255.
    bool isOpaque() const { return opaque_; }
    // Replaces the pixels (a render canvas updates its texture this way).
    void setImage(Image image);
    // Copies columns [x0, x1) of rows [y0, y1) from `from` (an image of this size) and takes
    // `opaque` as the new isOpaque(): a caller that knows what changed skips the full scan.
    void copyArea(const Image& from, int x0, int y0, int x1, int y1, bool opaque);

private:
    Image image_;
    std::string name_;
    bool opaque_ = false;
};

}  // namespace engine
