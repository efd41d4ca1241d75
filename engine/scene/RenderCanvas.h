// RenderCanvas: an off-screen picture that nodes are drawn into, shown in the scene as
// a sprite. Drawing a node into it applies only the node's own transform (and its
// subtree's): the node's parent space is taken to be the canvas's pixel space, origin
// bottom left, one unit a pixel, so the parents above it never matter.
// As a node, the canvas's content size is its pixel size and its anchor the centre, so
// a 768 x 1024 canvas placed at (384, 512) puts every pixel back over the point it
// came from. Only what was drawn up to the last end() (or clear()) is shown.
// Lifetime: the canvas owns its pixels and its sprite (a child); the sprite's texture
// belongs to the canvas and is replaced, not reallocated, at each end().
#pragma once
#include <memory>
#include <string>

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
    bool isDrawing() const { return renderer_ != nullptr; }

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

    // The sprite that shows the canvas (its blend function, tint and opacity apply).
    Sprite* sprite() const { return sprite_.get(); }

    ~RenderCanvas() override;

protected:
    RenderCanvas(int width, int height);

private:
    // Shows the current pixels through the sprite's texture.
    void publish();

    Image pixels_;
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
