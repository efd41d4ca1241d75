// FramePainter: draws the running scene into the frame again only where it changed.
// Each paint walks the scene in drawing order and notes, for every node drawn, what its own
// draw() shows (Node::picture), under which transform and scissor, and where on screen. A node
// whose note differs from its record of the last painted frame damages the pixels it showed
// there and the ones it shows now; nodes that leave the screen between paints (removed,
// hidden, restacked) hand in what they showed through damageShown. The damage, merged into a
// few rectangles, is then drawn: for each rectangle the frame is cleared and every picture
// that reaches it is drawn under a scissor, except where a later opaque upright picture
// covers it anyway. The result is the frame a whole redraw would give, pixel for pixel.
// Lifetime: owned by the Director. It points at nodes only while paint() runs; the records
// live in the nodes themselves (Node::screenRecord).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/draw/DamageRegion.h"
#include "engine/draw/Image.h"
#include "engine/draw/PixelRect.h"

namespace engine {

class Node;
class Renderer;
struct ScreenRecord;

class FramePainter {
public:
    // A painter for frames of width x height pixels; its first paint draws everything.
    FramePainter(int width, int height);

    // Brings `frame` up to date with `scene` (null: an empty black frame), drawing only what
    // changed since the last paint, or everything when `whole`.
    void paint(Node* scene, Image& frame, bool whole);
    // The next paint draws the whole frame (a new scene, or a frame drawn by other means).
    void damageAll();
    // The frame was drawn whole by other means (a fade): say so, and draw whole next time.
    void paintedElsewhere();
    // What a node and everything under it showed in the last painted frame is drawn again.
    void damageShown(const ScreenRecord& record);
    // The rectangles the last paint drew; empty when nothing had changed.
    const std::vector<PixelRect>& painted() const { return painted_; }
    // The number of paints so far (the frame a ScreenRecord describes).
    uint64_t frameNumber() const { return frame_; }

private:
    // One picture of the frame, in drawing order.
    std::vector<Rect> localPieces_;  // scratch for a node's picture pieces
    struct Item {
        Node* node;
        Affine world;
        PixelRect box;  // the pixels its draw can touch, inside its scissor
        Affine toLocal; // back from the frame into the node's space (when it can be undone)
        bool undoable;
    };
    // A rectangle a picture fills with opaque pixels, hiding every picture before it.
    struct Cover {
        size_t item;
        PixelRect rect;
    };
    // Notes `node` and its subtree (drawing order), comparing each with its record.
    void collect(Node& node, const Affine& parent, const PixelRect& clip);
    // Draws the frame's pictures inside `area`.
    void drawArea(Renderer& renderer, const PixelRect& area);
    // True when the item's draw leaves every pixel of `pixels` alone (clear texels there).
    bool drawsNothingIn(const Item& item, const PixelRect& pixels) const;
    // The frame pixels a local rectangle can touch under `world` (a pixel of margin).
    PixelRect boxOf(const Affine& world, const Rect& local) const;
    // The frame pixels whose centres lie inside a target-space rectangle.
    PixelRect centresIn(const Rect& target) const;

    PixelRect frameRect_;
    DamageRegion damage_;
    std::vector<Item> items_;
    std::vector<Cover> covers_;
    std::vector<PixelRect> painted_;
    std::vector<PixelRect> pieces_, scratch_;
    uint64_t frame_ = 0;
};

}  // namespace engine
