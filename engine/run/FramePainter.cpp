#include "engine/run/FramePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
// Smaller covers save less than the pieces they cut cost.
constexpr int64_t kMinCover = 64 * 64;
// A picture cut into more pieces than this is drawn over the rest as it is.
constexpr size_t kMaxPieces = 12;

int toPixel(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

}  // namespace

FramePainter::FramePainter(int width, int height) : frameRect_{0, 0, width, height}, damage_(width, height) {
    damage_.addAll();
}

void FramePainter::damageAll() { damage_.addAll(); }

void FramePainter::paintedElsewhere() {
    painted_.assign(1, frameRect_);
    damage_.addAll();
}

void FramePainter::damageShown(const ScreenRecord& record) {
    // Only a record of the frame now on screen says where the node is to be seen.
    if (record.frame == frame_ && frame_ != 0) damage_.add(record.subtree);
}

PixelRect FramePainter::boxOf(const Affine& world, const Rect& local) const {
    if (!(local.size.width != 0 && local.size.height != 0)) return {};
    const Vec2 corners[4] = {world.apply({local.minX(), local.minY()}), world.apply({local.maxX(), local.minY()}),
                             world.apply({local.minX(), local.maxY()}), world.apply({local.maxX(), local.maxY()})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return {};  // the renderer draws nothing then
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // Rows count down from the top; one more pixel each side absorbs rounding.
    const double h = frameRect_.y1;
    return PixelRect{toPixel(std::floor(minX)) - 1, toPixel(h - std::ceil(maxY)) - 1, toPixel(std::ceil(maxX)) + 1,
                     toPixel(h - std::floor(minY)) + 1}
        .intersect(frameRect_);
}

bool FramePainter::drawsNothingIn(const Item& item, const PixelRect& p) const {
    if (!item.undoable) return false;
    // The pixels and one more each side, as a frame rectangle (y up), taken back into the node.
    const float h = float(frameRect_.y1);
    const Rect frame(float(p.x0 - 1), h - float(p.y1 + 1), float(p.width() + 2), float(p.height() + 2));
    return item.node->drawsNothingIn(item.toLocal.applyRect(frame));
}

PixelRect FramePainter::centresIn(const Rect& r) const {
    // The renderer's rule for a scissor: pixels whose centre lies inside.
    if (!(std::isfinite(r.minX()) && std::isfinite(r.minY()) && std::isfinite(r.maxX()) && std::isfinite(r.maxY())))
        return {};
    if (!(r.size.width > 0 && r.size.height > 0)) return {};
    const double h = frameRect_.y1;
    return {toPixel(std::ceil(r.minX() - 0.5)), toPixel(std::floor(h - r.maxY() - 0.5) + 1),
            toPixel(std::ceil(r.maxX() - 0.5)), toPixel(std::floor(h - r.minY() - 0.5) + 1)};
}

void FramePainter::collect(Node& node, const Affine& parent, const PixelRect& clip) {
    if (!node.isVisible()) return;  // hiding it handed in what it showed
    const Affine world = parent * node.nodeToParentTransform();
    PixelRect inner = clip;
    if (Rect r; node.clipRect(world, r)) inner = inner.intersect(centresIn(r));
    ScreenRecord& rec = node.screenRecord();
    const bool shown = rec.frame == frame_ - 1 && frame_ > 1;
    PixelRect subtree;

    const auto& kids = node.sortedChildren();
    size_t i = 0;
    const size_t n = kids.size();
    const auto visitKid = [&](Node& kid) {
        collect(kid, world, inner);
        if (kid.screenRecord().frame == frame_) subtree = subtree.unite(kid.screenRecord().subtree);
    };
    for (; i < n && kids[i]->zOrder() < 0; ++i) visitKid(*kids[i]);

    const Picture pic = node.picture();
    const PixelRect box = boxOf(world, pic.bounds).intersect(inner);
    // A picture of pieces far apart (a shower of sparkles) damages its pieces, not its bounds.
    std::vector<PixelRect> pieces;
    localPieces_.clear();
    node.picturePieces(localPieces_);
    for (const Rect& r : localPieces_)
        if (const PixelRect p = boxOf(world, r).intersect(box); !p.empty()) pieces.push_back(p);
    const auto damageNow = [&] {
        if (pieces.empty()) damage_.add(box);
        for (const PixelRect& p : pieces) damage_.add(p);
    };
    if (!shown) {
        damageNow();
    } else if (!(rec.world == world && rec.clip == inner && rec.picture == pic)) {
        Picture before = rec.picture;
        before.content = pic.content;
        // Where clear texels end moves with the texels themselves.
        if (pic.quad.size.width != 0 && before.quad == pic.quad) before.bounds = pic.bounds;
        if (rec.world == world && rec.clip == inner && before == pic) {
            // Only the pixels of the picture changed: a canvas knows which.
            damage_.add(boxOf(world, node.changedBounds(rec.picture)).intersect(inner));
        } else {
            if (rec.pieces.empty()) damage_.add(rec.box);
            for (const PixelRect& p : rec.pieces) damage_.add(p);
            damageNow();
        }
    }
    if (!box.empty()) {
        const float det = world.determinant();
        items_.push_back({&node, world, box, world.inverted(), std::isfinite(det) && std::fabs(det) > 1e-6f});
        // Only upright pictures cover whole pixels (turned ones cut pixels at their edges).
        for (const Rect& cover : pic.covers) {
            if (!cover.size.width || !cover.size.height || world.b != 0 || world.c != 0) continue;
            // One pixel in from the edge, for the rounding of the pixel centres.
            PixelRect c = centresIn(world.applyRect(cover));
            c = PixelRect{c.x0 + 1, c.y0 + 1, c.x1 - 1, c.y1 - 1}.intersect(inner).intersect(frameRect_);
            if (c.area() >= kMinCover) covers_.push_back({items_.size() - 1, c});
        }
    }
    subtree = subtree.unite(box);

    for (; i < n; ++i) visitKid(*kids[i]);

    rec.frame = frame_;
    rec.world = world;
    rec.clip = inner;
    rec.box = box;
    rec.subtree = subtree.unite(box);
    rec.picture = pic;
    rec.pieces = std::move(pieces);
}

void FramePainter::paint(Node* scene, Image& frame, bool whole) {
    ++frame_;
    items_.clear();
    covers_.clear();
    painted_.clear();
    if (scene) collect(*scene, Affine::identity(), frameRect_);
    if (whole || frame.width() != frameRect_.x1 || frame.height() != frameRect_.y1) {
        if (frame.width() != frameRect_.x1 || frame.height() != frameRect_.y1) frame = Image(frameRect_.x1, frameRect_.y1);
        damage_.addAll();
    }
    if (damage_.isEmpty()) return;
    Renderer renderer(frame);
    for (const PixelRect& area : damage_.rects()) drawArea(renderer, area);
    painted_ = damage_.rects();
    damage_.clear();
}

void FramePainter::drawArea(Renderer& renderer, const PixelRect& area) {
    // The clear first, where no opaque picture will lie anyway.
    pieces_.assign(1, area);
    for (const Cover& c : covers_) {
        if (pieces_.size() > kMaxPieces) break;
        if (c.rect.overlaps(area)) cutOut(pieces_, c.rect, scratch_);  // most covers lie elsewhere
    }
    for (const PixelRect& p : pieces_) {
        const ScissorScope scissor(renderer, p);
        renderer.clear(kBlack);
    }
    size_t firstCover = 0;  // the covers of pictures after the current one start here
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        while (firstCover < covers_.size() && covers_[firstCover].item <= i) ++firstCover;
        const PixelRect visible = item.box.intersect(area);
        if (visible.empty()) continue;
        pieces_.assign(1, visible);
        for (size_t k = firstCover; k < covers_.size() && !pieces_.empty(); ++k) {
            if (pieces_.size() > kMaxPieces) break;
            if (covers_[k].rect.overlaps(visible)) cutOut(pieces_, covers_[k].rect, scratch_);
        }
        for (const PixelRect& p : pieces_) {
            if (drawsNothingIn(item, p)) continue;
            const ScissorScope scissor(renderer, p);
            item.node->draw(renderer, item.world);
        }
    }
}

}  // namespace engine
