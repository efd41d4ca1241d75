/*
 * Holds an image and derives facts about it on demand: opaque rectangles, the bounds of what is
 * not blank, and a grid of blank tiles. Every pixel change ends in changed(), which takes a new
 * revision; each cached result carries the revision it was worked out for, so a mismatch means a
 * rescan. Replacing the whole image empties the change history, copyArea adds to it, and a history
 * with entries turns the scans off.
 */
#include "engine/draw/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

// True when every pixel's alpha byte is 255.
static bool allOpaque(const Image& image) {
    if (image.empty()) return false;
    const uint8_t* p = image.data();
    const size_t n = static_cast<size_t>(image.width()) * image.height();
    uint8_t acc = 255;
    for (size_t i = 0; i < n; ++i) acc &= p[i * 4 + 3];
    return acc == 255;
}

// Revisions are shared by every texture, so a number names one state of one texture.
static uint64_t nextRevision() {
    // The first number given out is 1, so the 0 that the cache stamps start with matches no
    // texture and forces the first computation.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {
    opaque_ = allOpaque(image_);
    changed({}, true);
}

void Texture::setImage(Image image) {
    image_ = std::move(image);
    opaque_ = allOpaque(image_);
    changed({}, true);
}

const std::array<PixelRect, Texture::kInteriors>& Texture::opaqueInteriors() const {
    if (interiorOf_ == revision_) return interiors_;
    // Stamped before the early returns, so an answer of no rectangles is kept too and not searched
    // for again.
    interiorOf_ = revision_;
    interiors_ = {};
    if (opaque_) {
        interiors_[0] = {0, 0, image_.width(), image_.height()};
        return interiors_;
    }
    if (changes_ > 0 || image_.empty()) return interiors_;
    const int w = image_.width(), h = image_.height();
    std::vector<uint8_t> free(size_t(w) * size_t(h));  // opaque and in no rectangle yet
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = image_.row(y) + 3;
        for (int x = 0; x < w; ++x) free[size_t(y) * size_t(w) + size_t(x)] = p[x * 4] == 255;
    }
    std::vector<int> run(size_t(w) + 1, 0), stack;
    stack.reserve(size_t(w) + 1);
    for (PixelRect& found : interiors_) {
        // The largest rectangle under the histogram of free runs ending at each row.
        PixelRect best;
        std::fill(run.begin(), run.end(), 0);
        for (int y = 0; y < h; ++y) {
            const uint8_t* f = free.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) run[size_t(x)] = f[x] ? run[size_t(x)] + 1 : 0;
            stack.clear();
            for (int x = 0; x <= w; ++x) {  // run[w] stays 0 and empties the stack
                // The stack holds columns of rising run height. A run no taller than the top pops
                // it, and its height is measured over the width back to the column below it on the
                // stack. With runs 2, 3, 1: at x = 2 column 1 gives 3 x 1 = 3, then column 0 gives
                // 2 x 2 = 4; at x = 3 column 2 gives 1 x 3 = 3. The best covers columns 0 and 1 of
                // this row and the one above.
                while (!stack.empty() && run[size_t(stack.back())] >= run[size_t(x)]) {
                    const int height = run[size_t(stack.back())];
                    stack.pop_back();
                    const int left = stack.empty() ? 0 : stack.back() + 1;
                    if (int64_t(height) * (x - left) > best.area()) best = {left, y + 1 - height, x, y + 1};
                }
                stack.push_back(x);
            }
        }
        // Small ones after the first hide too little to be worth cutting pictures for.
        if (best.empty() || (&found != &interiors_[0] && best.area() < 32 * 32)) break;
        // Its pixels leave the free map, so the next pass can neither overlap it nor find a larger
        // one.
        found = best;
        for (int y = best.y0; y < best.y1; ++y)
            std::fill_n(free.begin() + std::ptrdiff_t(size_t(y) * size_t(w) + size_t(best.x0)), best.width(), uint8_t(0));
    }
    return interiors_;
}

const PixelRect& Texture::visibleArea() const {
    if (visibleOf_ == revision_) return visible_;
    const int w = image_.width(), h = image_.height();
    visible_ = {0, 0, w, h};
    // A texture painted in parts changes too often to scan.
    if (changes_ > 0 || opaque_ || image_.empty()) return visible_;
    visibleOf_ = revision_;
    const size_t rowBytes = size_t(w) * 4;
    const auto blank = [](const uint8_t* p, size_t n) {
        uint8_t acc = 0;
        for (size_t i = 0; i < n; ++i) acc |= p[i];
        return acc == 0;
    };
    int y0 = 0, y1 = h;
    while (y0 < h && blank(image_.row(y0), rowBytes)) ++y0;
    // Past this point row y0 has a non-zero byte, which stops the scan from the bottom before it
    // leaves the image.
    if (y0 == h) return visible_ = {};
    while (blank(image_.row(y1 - 1), rowBytes)) --y1;
    int x0 = w, x1 = 0;
    // Each row is tested only outside the bounds found so far: with x0 = 3 and x1 = 7, a row with
    // content at column 4 alone stops at a = 3 and b = 7.
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = image_.row(y);
        int a = 0, b = w;
        while (a < x0 && blank(row + a * 4, 4)) ++a;
        while (b > std::max(x1, a) && blank(row + (b - 1) * 4, 4)) --b;
        x0 = std::min(x0, a);
        x1 = std::max(x1, b);
    }
    return visible_ = {x0, y0, x1, y1};
}

bool Texture::isClearIn(const PixelRect& texels) const {
    const int w = image_.width(), h = image_.height();
    const PixelRect r = texels.intersect({0, 0, w, h});
    if (r.empty()) return true;
    if (changes_ > 0 || opaque_) return false;
    // Rounded up so a partial tile at the edge counts; the extra column stays zero for the sums.
    // Width 20 gives 3 columns and a stride of 4.
    const int cols = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile, stride = cols + 1;
    if (tilesOf_ != revision_) {
        tilesOf_ = revision_;
        // Summed counts: tiles_[(j) * stride + i] = tiles with anything in them above row j, left of column i.
        tiles_.assign(size_t(stride) * size_t(rows + 1), 0);
        for (int j = 0; j < rows; ++j) {
            int32_t run = 0;
            for (int i = 0; i < cols; ++i) {
                bool any = false;
                for (int y = j * kTile; y < std::min(h, (j + 1) * kTile) && !any; ++y) {
                    const uint8_t* p = image_.row(y) + i * kTile * 4;
                    const int n = (std::min(w, (i + 1) * kTile) - i * kTile) * 4;
                    for (int k = 0; k < n; ++k) any |= p[k] != 0;
                }
                run += any;
                tiles_[size_t(j + 1) * stride + i + 1] = tiles_[size_t(j) * stride + i + 1] + run;
            }
        }
    }
    // Tiles the area merely touches are included: x0 = 5 and x1 = 9 give i0 = 0 and i1 = 2, so
    // content elsewhere in those two tiles also makes the answer false.
    const int i0 = r.x0 / kTile, i1 = (r.x1 + kTile - 1) / kTile, j0 = r.y0 / kTile, j1 = (r.y1 + kTile - 1) / kTile;
    const auto at = [&](int j, int i) { return tiles_[size_t(j) * stride + i]; };
    return at(j1, i1) - at(j0, i1) - at(j1, i0) + at(j0, i0) == 0;
}

void Texture::changed(const PixelRect& area, bool whole) {
    const uint64_t from = revision_;
    revision_ = nextRevision();
    if (whole) {
        knownSince_ = revision_;
        changes_ = 0;
        return;
    }
    // Merging a to b with b to c leaves a to c, so a question about b gets nullopt from then on,
    // while a and c can still be answered.
    if (changes_ == kHistory) {
        // Full: the two oldest changes become one, which only widens what is reported.
        history_[0] = {history_[0].from, history_[1].to, history_[0].area.unite(history_[1].area)};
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
    // The oldest revision needs every entry. Otherwise the entries after the one ending at it are
    // united: with changes a to b, b to c and c to d, asking about b starts at index 1.
    if (revision != (changes_ > 0 ? history_[0].from : knownSince_)) {
        while (first < changes_ && history_[first].to != revision) ++first;
        if (first == changes_) return std::nullopt;
        ++first;
    }
    PixelRect area;
    for (size_t i = first; i < changes_; ++i) area = area.unite(history_[i].area);
    return area;
}

// An image of another size is ignored and takes no revision. The caller vouches for `opaque` over
// the whole image, since opaqueInteriors reports the full rectangle on its word alone.
void Texture::copyArea(const Image& from, int x0, int y0, int x1, int y1, bool opaque) {
    if (from.width() != image_.width() || from.height() != image_.height()) return;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, image_.width()), y1 = std::min(y1, image_.height());
    if (x1 > x0)
        for (int y = y0; y < y1; ++y)
            std::memcpy(image_.row(y) + x0 * 4, from.row(y) + x0 * 4, static_cast<size_t>(x1 - x0) * 4);
    opaque_ = opaque;
    changed({x0, y0, x1, y1}, false);
}

}  // namespace engine
