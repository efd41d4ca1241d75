/*
 * Feeds rectangles to a DamageRegion for a 768 x 1024 frame and checks what it keeps by counting
 * pixels. Rectangles are half open: x1 and y1 lie just outside. Damaged pixels must be held, few
 * others may be, and no two rectangles may overlap; these are checked together, since each is easy
 * to meet alone. The last two tests press on the limit kMaxRects and on the switch to the whole
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/draw/DamageRegion.h"

using namespace engine;

namespace {

// True when every pixel of `r` lies in one of the region's rectangles.
bool holds(const DamageRegion& region, const PixelRect& r) {
    // An empty or inverted r has no pixels to look for, so the answer is true.
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            bool in = false;
            // Asked pixel by pixel, because several rectangles may hold r together with none
            // containing it whole.
            for (const PixelRect& k : region.rects()) in = in || k.contains({x, y, x + 1, y + 1});
            if (!in) return false;
        }
    return true;
}

// Compares each pair once, as j starts after i. Rectangles that merely share an edge must pass:
// the cross cut into three bands has such edges.
void expectDisjoint(const DamageRegion& region) {
    const auto& rs = region.rects();
    for (size_t i = 0; i < rs.size(); ++i)
        for (size_t j = i + 1; j < rs.size(); ++j) EXPECT_FALSE(rs[i].overlaps(rs[j])) << i << " and " << j;
}

// The pixels of the region that none of `added` holds: what a join drew for nothing.
int64_t spare(const DamageRegion& region, const std::vector<PixelRect>& added) {
    // Right only while the region's rectangles are disjoint, as a pixel in two of them would count
    // twice. For the near neighbours below, columns 50 and 51 over rows 10 to 39 give 2 * 30 = 60.
    int64_t n = 0;
    for (const PixelRect& k : region.rects())
        for (int y = k.y0; y < k.y1; ++y)
            for (int x = k.x0; x < k.x1; ++x) {
                bool in = false;
                for (const PixelRect& r : added) in = in || r.contains({x, y, x + 1, y + 1});
                n += !in;
            }
    return n;
}

TEST(DamageRegionTest, KeepsEveryDamagedPixelInAFewDisjointRectangles) {
    struct Case {
        const char* what;
        std::vector<PixelRect> added;
        size_t rects;       // expected count
        int64_t maxSpare;  // pixels drawn that nothing damaged, at most
    };
    const Case cases[] = {
        {"one", {{10, 10, 50, 40}}, 1, 0},
        {"overlapping ones whose box wastes little merge", {{10, 10, 50, 40}, {20, 15, 60, 45}}, 1, 1024},
        {"a near neighbour merges", {{10, 10, 50, 40}, {52, 10, 90, 40}}, 1, 1024},
        {"touching along an edge they make one", {{10, 10, 50, 40}, {50, 10, 90, 40}}, 1, 0},
        {"far apart they stay two", {{10, 10, 50, 40}, {400, 600, 450, 640}}, 2, 0},
        {"a rectangle inside another adds nothing", {{10, 10, 200, 200}, {50, 50, 60, 60}}, 1, 0},
        {"one around another takes its place", {{50, 50, 60, 60}, {10, 10, 200, 200}}, 1, 0},
        // A turned button's box meeting the corner of a title's: the box around both would
        // be mostly neither.
        {"overlapping at a corner they are cut, not boxed", {{0, 100, 100, 420}, {95, 40, 680, 230}}, 3, 0},
        {"a cross is cut into bands", {{300, 0, 340, 600}, {0, 280, 700, 320}}, 3, 0},
        {"a long bar across a column of squares",
         {{10, 10, 110, 110}, {10, 200, 110, 300}, {10, 390, 110, 490}, {60, 0, 700, 500}}, 4, 0},
        {"clipped to the frame", {{-50, -50, 20, 20}, {700, 1000, 900, 1200}}, 2, 0},
        {"empty ones are ignored", {{10, 10, 10, 50}, {30, 30, 20, 40}}, 0, 0},
    };
    const PixelRect frame{0, 0, 768, 1024};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageRegion region(768, 1024);
        std::vector<PixelRect> clipped;
        // The region gets the raw rectangle, the checks its part inside the frame: {-50, -50, 20,
        // 20} becomes {0, 0, 20, 20}.
        for (const PixelRect& r : c.added) region.add(r), clipped.push_back(r.intersect(frame));
        EXPECT_EQ(region.rects().size(), c.rects);
        for (const PixelRect& r : clipped) EXPECT_TRUE(holds(region, r));
        for (const PixelRect& r : region.rects()) EXPECT_TRUE(frame.contains(r));
        EXPECT_LE(spare(region, clipped), c.maxSpare);
        expectDisjoint(region);
    }
}

TEST(DamageRegionTest, TheOrderOfTheRectanglesDoesNotChangeWhatIsHeld) {
    // The same overlapping pictures handed in forwards and backwards: both hold every damaged
    // pixel and nothing else (no join is cheap here).
    const std::vector<PixelRect> added = {{0, 100, 100, 420}, {95, 40, 680, 230}, {300, 200, 500, 600},
                                          {450, 580, 760, 700}, {20, 400, 320, 420}};
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "backwards" : "forwards");
        DamageRegion region(768, 1024);
        for (size_t i = 0; i < added.size(); ++i) region.add(added[backwards ? added.size() - 1 - i : i]);
        for (const PixelRect& r : added) EXPECT_TRUE(holds(region, r));
        EXPECT_EQ(spare(region, added), 0);
        EXPECT_LE(region.rects().size(), DamageRegion::kMaxRects);
        expectDisjoint(region);
    }
}

TEST(DamageRegionTest, ManyScatteredRectanglesAreJoinedDownToTheLimit) {
    DamageRegion region(768, 1024);
    std::vector<PixelRect> added;
    for (int i = 0; i < 40; ++i) {
        // x1 is at most 699 + 12 = 711 and y1 at most 979 + 9 = 988, so no clipping is needed
        // before the checks.
        const PixelRect r{(i * 97) % 700, (i * 211) % 980, (i * 97) % 700 + 12, (i * 211) % 980 + 9};
        added.push_back(r);
        region.add(r);
        EXPECT_LE(region.rects().size(), DamageRegion::kMaxRects);
    }
    for (const PixelRect& r : added) EXPECT_TRUE(holds(region, r));
    expectDisjoint(region);
    // Falling back to the whole frame would pass the checks above, so the area must stay below it.
    EXPECT_LT(region.area(), int64_t(768) * 1024);
}

TEST(DamageRegionTest, MostOfTheFrameBecomesTheWholeFrame) {
    DamageRegion region(768, 1024);
    region.add({0, 0, 768, 300});
    EXPECT_FALSE(region.isWhole());
    // The first strip is 230400 of 786432 pixels, about 29%. With this one it is about 71%, and
    // the region becomes whole although rows 300 to 599 were not damaged.
    region.add({0, 600, 768, 1024});
    EXPECT_TRUE(region.isWhole());
    region.add({5, 5, 6, 6});  // nothing to add to the whole frame
    EXPECT_EQ(region.rects().size(), 1u);
    region.clear();
    EXPECT_TRUE(region.isEmpty());
}

}  // namespace
