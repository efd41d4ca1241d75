/*
 * Takes quads without rotation through three ways of getting a row's span and requires the results
 * to agree exactly. Each quad in a table becomes a TexelMap, and each column range in a second
 * table gives one set of shared columns. Rows are then taken from uprightRow with those columns,
 * from rowSpans in batches of eight, and from rowSpan, whose answer is the reference. Counters
 * kept along the way show at the end that rows with and without a clean run were both compared.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/draw/TexelMap.h"

using namespace engine;

namespace {

std::string show(const RowSpan& s) {
    std::ostringstream out;
    out << "{" << s.x0 << "," << s.x1 << " u " << s.u << " v " << s.v << " clean " << s.i0 << "," << s.i1 << "}";
    return out.str();
}

// Stricter than comparing pixels: an empty clean run must also have the same bounds in both spans,
// so 3,3 and 0,0 count as different.
bool same(const RowSpan& a, const RowSpan& b) {
    return a.x0 == b.x0 && a.x1 == b.x1 && a.u == b.u && a.v == b.v && a.i0 == b.i0 && a.i1 == b.i1;
}

// An upright quad: a source rectangle (within texel bounds) drawn at a scale and offset.
struct Upright {
    const char* name;
    Rect source;
    // The local size the source is stretched over before the transform. The atlas piece has 24
    // texels over 48 units, scaled by 1.5, so it covers 72 pixels, three to a texel.
    Size size;
    Affine transform;
    // Half-open texel bounds: the atlas piece starts at column 40 and is 24 wide, so tx1 is 64.
    int tx0, ty0, tx1, ty1;
    double grow;
};

}  // namespace

// Upright quads share each row's columns, u and clean run; every row must still come out
// exactly as the general per-row sums give it, scissored or not.
TEST(TexelMap, UprightRowsMatchTheGeneralRows) {
    constexpr int W = 160, H = 120;
    const Upright cases[] = {
        {"whole, fractional offset", Rect(0, 0, 32, 24), Size(32, 24), Affine::translation(10.25f, 7.6f), 0, 0, 32, 24, 0.5},
        {"scaled up", Rect(0, 0, 16, 16), Size(16, 16), Affine{3.3f, 0, 0, 2.7f, 5.5f, 3.1f}, 0, 0, 16, 16, 0.5},
        {"scaled down", Rect(0, 0, 200, 150), Size(200, 150), Affine{0.37f, 0, 0, 0.41f, 20.2f, 9.9f}, 0, 0, 200, 150,
         0.5},
        {"atlas piece, no border", Rect(40, 8, 24, 30), Size(48, 30), Affine{1.5f, 0, 0, 1.25f, -3.7f, 12.3f}, 40, 8, 64,
         38, 0},
        {"mirrored across", Rect(0, 0, 30, 20), Size(30, 20), Affine{-1.75f, 0, 0, 1.5f, 120.4f, 30.5f}, 0, 0, 30, 20,
         0.5},
        {"mirrored down", Rect(0, 0, 30, 20), Size(30, 20), Affine{1.2f, 0, 0, -2.1f, 30.5f, 100.25f}, 0, 0, 30, 20,
         0.5},
        {"mirrored both", Rect(2, 3, 25, 17), Size(25, 17), Affine{-0.8f, 0, 0, -0.9f, 90.1f, 80.7f}, 2, 3, 27, 20, 0.5},
        {"sticking out on every side", Rect(0, 0, 64, 64), Size(64, 64), Affine{3.1f, 0, 0, 2.3f, -40.3f, -20.6f}, 0,
         0, 64, 64, 0.5},
        {"tiny", Rect(0, 0, 8, 8), Size(8, 8), Affine{0.11f, 0, 0, 0.09f, 50.45f, 60.5f}, 0, 0, 8, 8, 0.5},
        {"sub-pixel, between centres", Rect(0, 0, 4, 4), Size(4, 4), Affine{0.05f, 0, 0, 0.05f, 50.6f, 60.6f}, 0, 0, 4,
         4, 0.5},
        {"huge", Rect(0, 0, 4, 3), Size(4, 3), Affine{400.0f, 0, 0, 350.0f, -700.3f, -400.9f}, 0, 0, 4, 3, 0.5},
        {"one texel wide", Rect(5, 0, 1, 10), Size(1, 10), Affine{7.3f, 0, 0, 4.4f, 60.5f, 10.2f}, 5, 0, 6, 10, 0.5},
        {"off the target", Rect(0, 0, 10, 10), Size(10, 10), Affine{2, 0, 0, 2, 170.3f, 20}, 0, 0, 10, 10, 0.5},
        {"whole texels, integer offset", Rect(0, 0, 20, 20), Size(20, 20), Affine::translation(30, 40), 0, 0, 20, 20,
         0.5},
    };
    // Scissors cutting each side, both, to a sliver, and past the target.
    const int scissors[][2] = {{0, W}, {37, W}, {0, 61}, {37, 61}, {52, 53}, {-5, W + 5}, {W - 3, W + 9}, {90, 90},
                               {140, 150}};
    int cleanRows = 0, plainRows = 0;
    for (const Upright& q : cases) {
        SCOPED_TRACE(q.name);
        const TexelMap map(q.source, q.size, q.transform, H, q.tx0, q.ty0, q.tx1, q.ty1, q.grow);
        ASSERT_TRUE(map.axisAligned());
        for (const auto& sc : scissors) {
            // The range is half-open, so 90..90 selects nothing and 52..53 a single column. W
            // reaches the map only through these columns, while H is given to its constructor.
            const int x0 = sc[0], x1 = sc[1];
            SCOPED_TRACE("columns " + std::to_string(x0) + ".." + std::to_string(x1));
            const TexelMap::UprightColumns cols = map.uprightColumns(x0, x1);
            // Starting at -3 in steps of 8, the batches cover rows -3 to 124, so rows above and
            // below the 120-row target are compared too.
            for (int y = -3; y < H + 3; y += 8) {
                RowSpan batch[8];
                map.rowSpans(y, 8, x0, x1, batch);
                for (int k = 0; k < 8; ++k) {
                    const RowSpan want = map.rowSpan(y + k, x0, x1);
                    const RowSpan got = map.uprightRow(y + k, cols);
                    ASSERT_TRUE(same(got, want)) << "row " << y + k << ": " << show(got) << " want " << show(want);
                    ASSERT_TRUE(same(batch[k], want)) << "batched row " << y + k << ": " << show(batch[k]) << " want "
                                                      << show(want);
                    // Empty spans must match as well but are not counted, since they hold no
                    // pixels.
                    if (!want.empty()) ++(want.i1 > want.i0 ? cleanRows : plainRows);
                }
            }
        }
    }
    // The table reaches both kinds of row: with a clean run and without one.
    EXPECT_GT(cleanRows, 0);
    EXPECT_GT(plainRows, 0);
}
