// Texture: a shared, named image that sprites draw from.
// Lifetime: reference counted; the texture cache and every sprite using it hold it.
// `isOpaque()` is worked out once when the pixels are set, for the renderer's fast path.
// A texture may be made before its pixels (a picture decoding on a worker thread): its
// size is known at once, and the first call that needs the pixels or their coverage
// takes them, waiting for the decode if it is still running.
// Every change of the pixels takes a new revision, unique among all textures, and the
// texture remembers the areas its last few changes touched, so a frame that shows it
// need only be drawn again where it changed.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/draw/Image.h"
#include "engine/draw/PendingPicture.h"
#include "engine/draw/PixelRect.h"
#include "engine/draw/TextureCoverage.h"

namespace engine {

class Texture : public Ref {
public:
    // Wraps an image under a name (the content file name, or a made-up one).
    Texture(Image image, std::string name);
    // A texture of a known size whose pixels (and their coverage) `pending` makes; when it
    // reports an error, `failed` is told on the thread that first needs the pixels.
    Texture(std::shared_ptr<PendingPicture> pending, int width, int height, std::string name,
            std::function<void(const std::string& error)> failed = {});

    const Image& image() const {
        if (pending_) [[unlikely]] settle();
        return image_;
    }
    const std::string& name() const { return name_; }
    int width() const { return pending_ ? pendingWidth_ : image_.width(); }
    int height() const { return pending_ ? pendingHeight_ : image_.height(); }
    // True when every pixel has alpha 255.
    bool isOpaque() const {
        if (pending_) [[unlikely]] settle();
        return opaque_;
    }
    // True while the pixels are still being made elsewhere.
    bool isPending() const { return pending_ != nullptr; }
    // True when the pixels can be had without waiting (here, or made and not yet taken).
    bool isReady() const { return !pending_ || pending_->isDone(); }
    static constexpr size_t kInteriors = TextureCoverage::kInteriors;
    // A few large rectangles of pixels with alpha 255 (image rows, without shared pixels,
    // the largest first; empty ones for none), for pictures that hide what is under them.
    // Worked out on first use for pixels set whole (files, text) and kept until they
    // change; a texture painted in parts (a canvas) reports none unless it is opaque.
    const std::array<PixelRect, kInteriors>& opaqueInteriors() const;
    // The smallest rectangle (image rows) holding every texel that is not all zeros: outside
    // it the texture draws nothing under a blend that keeps the target under a clear source.
    // Worked out like opaqueInteriors; a texture painted in parts reports the whole image.
    const PixelRect& visibleArea() const;
    // True when every texel of `texels` (image rows; outside the image counts as clear) is
    // all zeros, judged by tiles of kTile x kTile texels; false for a texture painted in parts.
    bool isClearIn(const PixelRect& texels) const;
    static constexpr int kTile = TextureCoverage::kTile;
    // Replaces the pixels (a render canvas updates its texture this way).
    void setImage(Image image);
    // Copies columns [x0, x1) of rows [y0, y1) from `from` (an image of this size) and takes
    // `opaque` as the new isOpaque(): a caller that knows what changed skips the full scan.
    void copyArea(const Image& from, int x0, int y0, int x1, int y1, bool opaque);

    // The revision of the pixels: a new number, never used before by any texture, at each change.
    uint64_t revision() const { return revision_; }
    // The pixels (image rows) that changed since `revision`: empty when none did, nothing
    // when that is not known any more (a whole new image, or too many changes ago).
    std::optional<PixelRect> changedSince(uint64_t revision) const;

private:
    // A change from revision `from` to revision `to` touched `area`.
    struct Change {
        uint64_t from = 0, to = 0;
        PixelRect area;
    };
    static constexpr size_t kHistory = 8;
    // Takes a new revision for a change of `area` (the whole image when `whole`).
    void changed(const PixelRect& area, bool whole);
    // Takes the pending pixels and their coverage (waiting for them if need be).
    void settle() const;

    mutable Image image_;
    std::string name_;
    mutable bool opaque_ = false;
    mutable std::shared_ptr<PendingPicture> pending_;  // null once the pixels are here
    int pendingWidth_ = 0, pendingHeight_ = 0;
    std::function<void(const std::string&)> failed_;
    uint64_t revision_ = 0;
    mutable uint64_t interiorOf_ = 0;  // the revision interiors_ were worked out for
    mutable std::array<PixelRect, kInteriors> interiors_{};
    mutable uint64_t visibleOf_ = 0;  // the revision visible_ was worked out for
    mutable PixelRect visible_;
    mutable uint64_t tilesOf_ = 0;       // the revision tiles_ were worked out for
    mutable std::vector<int32_t> tiles_;  // sums of tiles with anything in them, (w/kTile + 1) a row
    uint64_t knownSince_ = 0;  // changes after this revision are in the history
    std::array<Change, kHistory> history_{};
    size_t changes_ = 0;
};

}  // namespace engine
