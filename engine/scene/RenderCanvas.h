// RenderCanvas: an off-screen picture that nodes are drawn into, shown in the scene as
// a sprite. Drawing a node into it applies only the node's own transform (and its
// subtree's): the node's parent space is taken to be the canvas's pixel space, origin
// bottom left, one unit a pixel, so the parents above it never matter.
// As a node, the canvas's content size is its pixel size and its anchor the centre, so
// a 768 x 1024 canvas placed at (384, 512) puts every pixel back over the point it
// came from. Only what was drawn up to the last end() (or clear()) is shown.
// Lifetime: the canvas owns its pixels and its sprite (a child); the sprite's texture
// belongs to the canvas (leave its pixels to the canvas). At each end() only the area the
// draws since begin() can have touched is copied into it, and its opacity is kept by
// counting that area, so a brush stamp costs its own size, not the canvas's.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/BackgroundTask.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class RenderCanvas : public Node {
public:
    // A transparent canvas of width x height pixels (at least 1 x 1).
    static RefPtr<RenderCanvas> create(int width, int height);

    int pixelWidth() const { return pixels_.width(); }
    int pixelHeight() const { return pixels_.height(); }

    // Opens the canvas for drawing.
    void begin();
    // Closes it and shows what was drawn.
    void end();
    // True between begin() and end().
    bool isDrawing() const { return renderer_.has_value(); }

    // Sets every pixel to one straight colour; outside begin/end it shows at once.
    void clear(Color4B straight);
    // Draws a node and its subtree with the node's own transform only. Outside
    // begin/end it opens and closes the canvas around the drawing itself.
    void drawNode(Node* node);

    // A copy of the pixels (premultiplied, row 0 at the top), as drawn so far.
    Image readImage() const { return pixels_; }
    // The pixels as drawn so far, without a copy.
    const Image& image() const { return pixels_; }

    // Writes the pixels as a PNG file into the writable folder; `withAlpha` false
    // writes an RGB file (the picture over black). ".jpg"/".jpeg" names are also
    // written as RGB PNG data: we carry no JPEG encoder, and JPEG has no alpha.
    // Returns false (with one log line) when the file cannot be written.
    bool saveToFile(const std::string& name, bool withAlpha = true) const;
    // saveToFile on a background worker, from a copy of the pixels taken now: the task's
    // result says whether the file was written (false at once when it cannot be).
    std::shared_ptr<BackgroundTask<bool>> saveToFileInBackground(const std::string& name, bool withAlpha = true) const;

    // The sprite that shows the canvas (its blend function, tint and opacity apply).
    Sprite* sprite() const { return sprite_.get(); }

    ~RenderCanvas() override;

protected:
    RenderCanvas(int width, int height);

private:
    // The writable path a picture named `name` goes to, and whether it keeps its alpha
    // (a ".jpg" name does not); false (and one log line) when it cannot be saved.
    bool savePath(const std::string& name, bool& withAlpha, std::string& path) const;
    // Pixel columns [x0, x1) of rows [y0, y1), rows counted from the top; empty when x1 <= x0.
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // Grows the touched area by what drawing `node` can change, `parent` taking its parent's
    // space to pixels; false for a subtree whose drawing it cannot bound (a node kind it does
    // not know), which the caller then counts as touching everything.
    bool addBounds(const Node& node, const Affine& parent);
    // Grows the touched area by the pixel box of a local rectangle; false if not finite.
    bool touch(const Affine& transform, float x0, float y0, float x1, float y1);
    // Counts the whole canvas as touched.
    void touchAll();
    // Shows the touched area of the pixels through the sprite's texture.
    void publish();

    Image pixels_;
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    std::optional<Renderer> renderer_;
    Area touched_;            // drawn since the last publish
    size_t notOpaque_ = 0;    // pixels of the texture with alpha below 255
};

}  // namespace engine
