// Renderer: draws textured quads into a target image. Target space is the image's
// pixel space with the origin at the bottom left and y up (so design units are pixels
// for a 768 x 1024 frame). Holds a scissor stack; owns no pixels.
// Lifetime: the target image must outlive the renderer. A lazy clear is finished by
// target() or when the renderer goes, so read the pixels through target() or afterwards.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/draw/BlendFunc.h"
#include "engine/draw/Image.h"
#include "engine/draw/PixelRect.h"

namespace engine {

class Renderer {
public:
    // Draws into `target`.
    explicit Renderer(Image& target);
    // Finishes a clear still waiting for the first image.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Image& target() {
        flushClear();
        return target_;
    }

    // Sets every pixel of the target (inside the scissor) to one straight colour.
    void clear(Color4B straight);
    // The same as clear, but each row is only written when drawing first reaches it, and
    // rows an opaque image replaces whole across the target are never written (a frame
    // whose backdrop spans its width then costs no clear).
    void clearLazily(Color4B straight);

    // Draws the `source` rectangle of `image` (image pixels, origin top left) as a quad
    // covering local (0,0)..(size.width, size.height), local y up, mapped into target
    // space by `transform`. `color` multiplies the texels: rgb is the tint, a the
    // opacity (all straight 0..255). Bilinear sampling; clipped to the scissor.
    void drawImage(const Image& image, const Rect& source, Size size, const Affine& transform,
                   Color4B color, BlendFunc blend, bool imageOpaque = false);

    // Fills the local rectangle, mapped by `transform`, with one straight colour.
    void fillRect(const Rect& rect, const Affine& transform, Color4B straight, BlendFunc blend);

    // Narrows drawing to the intersection of the current clip and a target-space rectangle.
    void pushScissor(const Rect& targetRect);
    // The same for a rectangle of whole target pixels (rows counted from the top).
    void pushScissor(const PixelRect& pixels);
    // Restores the clip before the last push.
    void popScissor();

    // Turns the shortcuts (row copies, one-to-one blits, vector loops) on or off; off draws
    // every pixel through the plain filtered path, which tests use as the reference.
    void setFastPaths(bool on) { fastPaths_ = on; }

private:
    struct Clip { int x0, y0, x1, y1; };  // in image rows (top-down), half-open
    // The clip in force, narrowed to the target as it is now; empty as all zeros.
    Clip clip() const;
    // False when a quad of `size` drawn from `source` under `t` cannot touch the clip, so its
    // setup can be skipped (a particle far from the damaged rectangle being drawn).
    bool mayReach(const Rect& source, Size size, const Affine& t, const Clip& c) const;
    Image& target_;
    std::vector<Clip> clips_;
    bool fastPaths_ = true;
    std::vector<uint8_t> pendingRows_;  // rows clearLazily has not written yet; empty for none
    uint32_t clearColor_ = 0;           // premultiplied, R in the low byte
    // Writes the pending clear of rows [y0, y1) now.
    void flushClear(int y0, int y1);
    // Writes every pending row now.
    void flushClear();
    uint32_t logged_ = 0;  // which kinds of bad input this renderer has already logged
    // Logs a line the first time this renderer meets that kind of bad input (it tends to come
    // back every frame).
    void logOnce(uint32_t kind, const char* line);
};

// Holds one scissor of a renderer for as long as it lives: pushed when made, popped when
// it goes out of scope, so no way out of a drawing function leaves the clip narrowed.
// Lifetime: a scope inside one drawing call; the renderer must outlive it.
class ScissorScope {
public:
    // Pushes a target-space rectangle.
    ScissorScope(Renderer& renderer, const Rect& targetRect) : renderer_(renderer) { renderer_.pushScissor(targetRect); }
    // Pushes a rectangle of whole target pixels.
    ScissorScope(Renderer& renderer, const PixelRect& pixels) : renderer_(renderer) { renderer_.pushScissor(pixels); }
    ~ScissorScope() { renderer_.popScissor(); }
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;

private:
    Renderer& renderer_;
};

}  // namespace engine
