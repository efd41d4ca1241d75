/*
 * Works out from an image's four-byte texels where it is opaque and where it holds anything at
 * all. of() tests for full opacity first and passes the result on, so an opaque picture skips the
 * costlier scans and gets no tile table. Opacity looks at the alpha byte alone, while the visible
 * area and the tiles count a texel with any non-zero byte. tilesClearIn() later answers from the
 * table, without the image.
 */
#include "engine/draw/TextureCoverage.h"

#include <algorithm>

namespace engine {

TextureCoverage TextureCoverage::of(const Image& image) {
    TextureCoverage c;
    c.opaque = allOpaque(image);
    c.interiors = interiorsOf(image, c.opaque);
    c.visible = visibleAreaOf(image, c.opaque);
    if (!c.opaque) c.tiles = tilesOf(image);
    return c;
}

bool TextureCoverage::allOpaque(const Image& image) {
    if (image.empty()) return false;
    // Row by row, so a picture with clear pixels (a new canvas) is known at its first row.
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* p = image.row(y);
        uint8_t acc = 255;
        for (int x = 0; x < image.width(); ++x) acc &= p[x * 4 + 3];
        if (acc != 255) return false;
    }
    return true;
}

std::array<PixelRect, TextureCoverage::kInteriors> TextureCoverage::interiorsOf(const Image& image, bool opaque) {
    std::array<PixelRect, kInteriors> interiors{};
    if (opaque) {
        interiors[0] = {0, 0, image.width(), image.height()};
        return interiors;
    }
    if (image.empty()) return interiors;
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> free(size_t(w) * size_t(h));  // opaque and in no rectangle yet
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = image.row(y) + 3;
        for (int x = 0; x < w; ++x) free[size_t(y) * size_t(w) + size_t(x)] = p[x * 4] == 255;
    }
    std::vector<int> run(size_t(w) + 1, 0), stack;
    stack.reserve(size_t(w) + 1);
    // Each pass takes the largest rectangle left and clears it from free, so the results come in
    // falling size; once one is too small, later ones would be too.
    for (PixelRect& found : interiors) {
        // The largest rectangle under the histogram of free runs ending at each row.
        PixelRect best;
        std::fill(run.begin(), run.end(), 0);
        for (int y = 0; y < h; ++y) {
            const uint8_t* f = free.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) run[size_t(x)] = f[x] ? run[size_t(x)] + 1 : 0;
            stack.clear();
            for (int x = 0; x <= w; ++x) {  // run[w] stays 0 and empties the stack
                // The stack holds columns whose runs rise from left to right. For runs 2, 3, 3
                // with w = 3, the first 3 leaves at x = 2 with width 1; at x = 3 the second
                // reaches back to column 1 for area 3 x 2 = 6, and the 2 then spans all three
                // columns, also 6, which does not replace it.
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
        if (best.empty() || (&found != &interiors[0] && best.area() < 32 * 32)) break;
        found = best;
        for (int y = best.y0; y < best.y1; ++y)
            std::fill_n(free.begin() + std::ptrdiff_t(size_t(y) * size_t(w) + size_t(best.x0)), best.width(), uint8_t(0));
    }
    return interiors;
}

PixelRect TextureCoverage::visibleAreaOf(const Image& image, bool opaque) {
    const int w = image.width(), h = image.height();
    if (opaque || image.empty()) return {0, 0, w, h};
    const size_t rowBytes = size_t(w) * 4;
    const auto blank = [](const uint8_t* p, size_t n) {
        uint8_t acc = 0;
        for (size_t i = 0; i < n; ++i) acc |= p[i];
        return acc == 0;
    };
    int y0 = 0, y1 = h;
    while (y0 < h && blank(image.row(y0), rowBytes)) ++y0;
    // Past this test row y0 holds something, so the upward scan below stops there at the latest.
    if (y0 == h) return {};
    while (blank(image.row(y1 - 1), rowBytes)) --y1;
    int x0 = w, x1 = 0;
    // Each row tests only columns outside the range found so far. With w = 20 and texels 5 to 8
    // set in the first row, x0 is 5 and x1 is 9, and a blank row after it changes neither.
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = image.row(y);
        int a = 0, b = w;
        while (a < x0 && blank(row + a * 4, 4)) ++a;
        while (b > std::max(x1, a) && blank(row + (b - 1) * 4, 4)) --b;
        x0 = std::min(x0, a);
        x1 = std::max(x1, b);
    }
    return {x0, y0, x1, y1};
}

std::vector<int32_t> TextureCoverage::tilesOf(const Image& image) {
    const int w = image.width(), h = image.height();
    const int cols = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile, stride = cols + 1;
    std::vector<int32_t> tiles(size_t(stride) * size_t(rows + 1), 0);
    for (int j = 0; j < rows; ++j) {
        int32_t run = 0;
        for (int i = 0; i < cols; ++i) {
            bool any = false;
            for (int y = j * kTile; y < std::min(h, (j + 1) * kTile) && !any; ++y) {
                const uint8_t* p = image.row(y) + i * kTile * 4;
                const int n = (std::min(w, (i + 1) * kTile) - i * kTile) * 4;
                for (int k = 0; k < n; ++k) any |= p[k] != 0;
            }
            run += any;
            // run counts the filled tiles of this row up to column i, and the entry above adds
            // those of the earlier rows. Row 0 and column 0 stay zero, so lookups at the edge need
            // no special case.
            tiles[size_t(j + 1) * stride + i + 1] = tiles[size_t(j) * stride + i + 1] + run;
        }
    }
    return tiles;
}

bool TextureCoverage::tilesClearIn(const std::vector<int32_t>& tiles, int w, int h, const PixelRect& texels) {
    const PixelRect r = texels.intersect({0, 0, w, h});
    if (r.empty()) return true;
    const int stride = (w + kTile - 1) / kTile + 1;
    // A table of another size, such as an empty one, does not fit this image, so the answer is the
    // cautious one: not clear.
    if (tiles.size() != size_t(stride) * size_t((h + kTile - 1) / kTile + 1)) return false;
    // Tiles are rounded outward: x0 = 9 and x1 = 17 give i0 = 1 and i1 = 3, so tiles 1 and 2. A
    // clear area sharing a tile with something therefore counts as not clear.
    const int i0 = r.x0 / kTile, i1 = (r.x1 + kTile - 1) / kTile, j0 = r.y0 / kTile, j1 = (r.y1 + kTile - 1) / kTile;
    const auto at = [&](int j, int i) { return tiles[size_t(j) * stride + i]; };
    return at(j1, i1) - at(j0, i1) - at(j1, i0) + at(j0, i0) == 0;
}

}  // namespace engine
