/*
 * Holds an image, what its pixels cover and a short record of which parts changed. Changes of the
 * pixels go through changed(), which takes a new revision_; the cached interiors, visible area and
 * tiles each carry the revision they were worked out for, so a new one makes them stale without
 * clearing them. Functions that need the pixels call settle() first, which swaps a pending picture
 * for its image and ready-made coverage.
 */
#include "engine/draw/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

// Revisions are shared by every texture, so a number names one state of one texture.
static uint64_t nextRevision() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {
    opaque_ = TextureCoverage::allOpaque(image_);
    changed({}, true);
}

Texture::Texture(std::shared_ptr<PendingPicture> pending, int width, int height, std::string name,
                 std::function<void(const std::string& error)> failed)
    : name_(std::move(name)), pending_(std::move(pending)), pendingWidth_(width), pendingHeight_(height),
      failed_(std::move(failed)) {
    changed({}, true);
}

void Texture::setImage(Image image) {
    // Taking the old picture also empties pending_; left in place, it would overwrite the new
    // image at the next settle().
    if (pending_) settle();  // a failed decode still reports itself
    image_ = std::move(image);
    opaque_ = TextureCoverage::allOpaque(image_);
    changed({}, true);
}

void Texture::settle() const {
    // Emptying the member before the wait means a failure callback that asks this texture for its
    // pixels does not settle it again.
    std::shared_ptr<PendingPicture> pending = std::move(pending_);
    pending_.reset();
    PreparedPicture p = std::move(pending->wait());
    image_ = std::move(p.image);
    opaque_ = p.coverage.opaque;
    interiors_ = p.coverage.interiors;
    visible_ = p.coverage.visible;
    tiles_ = std::move(p.coverage.tiles);
    // Arriving pixels are not a change: the revision taken in the constructor stands and stamps
    // the coverage. An opaque picture comes without tiles, so tilesOf_ gets 0, which no revision
    // equals, as counting starts at 1.
    interiorOf_ = visibleOf_ = revision_;
    tilesOf_ = opaque_ ? 0 : revision_;
    if (!p.error.empty() && failed_) failed_(p.error);
}

const std::array<PixelRect, Texture::kInteriors>& Texture::opaqueInteriors() const {
    if (pending_) settle();
    if (interiorOf_ == revision_) return interiors_;
    interiorOf_ = revision_;
    interiors_ = {};
    if (opaque_ || (changes_ == 0 && !image_.empty())) interiors_ = TextureCoverage::interiorsOf(image_, opaque_);
    return interiors_;
}

const PixelRect& Texture::visibleArea() const {
    if (pending_) settle();
    if (visibleOf_ == revision_) return visible_;
    // A texture painted in parts changes too often to scan.
    if (changes_ > 0 || opaque_ || image_.empty()) return visible_ = {0, 0, image_.width(), image_.height()};
    visibleOf_ = revision_;
    return visible_ = TextureCoverage::visibleAreaOf(image_, opaque_);
}

bool Texture::isClearIn(const PixelRect& texels) const {
    if (pending_) settle();
    const int w = image_.width(), h = image_.height();
    if (texels.intersect({0, 0, w, h}).empty()) return true;
    if (changes_ > 0 || opaque_) return false;
    if (tilesOf_ != revision_) {
        tilesOf_ = revision_;
        tiles_ = TextureCoverage::tilesOf(image_);
    }
    return TextureCoverage::tilesClearIn(tiles_, w, h, texels);
}

void Texture::changed(const PixelRect& area, bool whole) {
    const uint64_t from = revision_;
    revision_ = nextRevision();
    if (whole) {
        knownSince_ = revision_;
        changes_ = 0;
        return;
    }
    if (changes_ == kHistory) {
        // Full: the two oldest changes become one, which only widens what is reported.
        history_[0] = {history_[0].from, history_[1].to, history_[0].area.unite(history_[1].area)};
        // If the merged two ran 10 to 11 and 11 to 12, the entry now runs 10 to 12, and asking
        // about revision 11 gets nullopt.
        std::move(history_.begin() + 2, history_.end(), history_.begin() + 1);
        --changes_;
    }
    history_[changes_++] = {from, revision_, area};
}

std::optional<PixelRect> Texture::changedSince(uint64_t revision) const {
    if (revision == revision_) return PixelRect{};
    // Only a revision this texture had, and still remembers, can be answered: others may
    // belong to another texture.
    size_t first = 0;
    // With changes 5 to 7 and 7 to 9, asking since 5 unites both areas, since 7 gives only the
    // second, and since 6, another texture's number, gives nullopt.
    if (revision != (changes_ > 0 ? history_[0].from : knownSince_)) {
        while (first < changes_ && history_[first].to != revision) ++first;
        if (first == changes_) return std::nullopt;
        ++first;
    }
    PixelRect area;
    for (size_t i = first; i < changes_; ++i) area = area.unite(history_[i].area);
    return area;
}

void Texture::copyArea(const Image& from, int x0, int y0, int x1, int y1, bool opaque) {
    if (pending_) settle();
    if (from.width() != image_.width() || from.height() != image_.height()) return;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, image_.width()), y1 = std::min(y1, image_.height());
    // A negative width would become a huge size_t in memcpy; reversed rows need no test, as the
    // loop does not run.
    if (x1 > x0)
        for (int y = y0; y < y1; ++y)
            std::memcpy(image_.row(y) + x0 * 4, from.row(y) + x0 * 4, static_cast<size_t>(x1 - x0) * 4);
    opaque_ = opaque;
    changed({x0, y0, x1, y1}, false);
}

}  // namespace engine
