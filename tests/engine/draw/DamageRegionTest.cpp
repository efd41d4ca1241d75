/*
 * Checks that a region built from added damage rectangles still covers them, stays inside the
 * frame and holds no overlapping rectangles. The tests add rectangles to a 768 x 1024 region, then
 * read back its list, area and whole-frame state, while two helpers compare that list pixel by
 * pixel and pair by pair.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/draw/DamageRegion.h"

using namespace engine;

namespace {

// True when every pixel of `r` lies in one of the region's rectangles.
bool holds(const DamageRegion& region, const PixelRect& r) {
    // An empty or inverted rectangle never enters the loops and so counts as held, which lets
    // ignored inputs pass this check.
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            bool in = false;
            for (const PixelRect& k : region.rects()) in = in || k.contains({x, y, x + 1, y + 1});
            if (!in) return false;
        }
    return true;
}

void expectDisjoint(const DamageRegion& region) {
    const auto& rs = region.rects();
    for (size_t i = 0; i < rs.size(); ++i)
        for (size_t j = i + 1; j < rs.size(); ++j) EXPECT_FALSE(rs[i].overlaps(rs[j])) << i << " and " << j;
}

TEST(DamageRegionTest, KeepsEveryDamagedPixelInAFewDisjointRectangles) {
    struct Case {
        const char* what;
        std::vector<PixelRect> added;
        size_t rects;  // expected count
    };
    // The near neighbours leave columns 50 and 51 undamaged between them, yet one rectangle is
    // expected: covering too much is allowed, losing a pixel is not.
    const Case cases[] = {
        {"one", {{10, 10, 50, 40}}, 1},
        {"overlapping ones merge", {{10, 10, 50, 40}, {40, 30, 90, 60}}, 1},
        {"a near neighbour merges", {{10, 10, 50, 40}, {52, 10, 90, 40}}, 1},
        {"far apart they stay two", {{10, 10, 50, 40}, {400, 600, 450, 640}}, 2},
        {"a rectangle inside another adds nothing", {{10, 10, 200, 200}, {50, 50, 60, 60}}, 1},
        {"clipped to the frame", {{-50, -50, 20, 20}, {700, 1000, 900, 1200}}, 2},
        {"empty ones are ignored", {{10, 10, 10, 50}, {30, 30, 20, 40}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageRegion region(768, 1024);
        for (const PixelRect& r : c.added) region.add(r);
        EXPECT_EQ(region.rects().size(), c.rects);
        // Damage outside the frame is dropped, so {-50, -50, 20, 20} is looked for as {0, 0, 20,
        // 20}.
        for (const PixelRect& r : c.added) EXPECT_TRUE(holds(region, r.intersect({0, 0, 768, 1024})));
        for (const PixelRect& r : region.rects()) EXPECT_TRUE(PixelRect({0, 0, 768, 1024}).contains(r));
        expectDisjoint(region);
    }
}

TEST(DamageRegionTest, ManyScatteredRectanglesAreJoinedDownToTheLimit) {
    DamageRegion region(768, 1024);
    std::vector<PixelRect> added;
    for (int i = 0; i < 40; ++i) {
        // Right edges stay at or below 711 and bottom edges at or below 988, so no input is
        // clipped.
        const PixelRect r{(i * 97) % 700, (i * 211) % 980, (i * 97) % 700 + 12, (i * 211) % 980 + 9};
        added.push_back(r);
        region.add(r);
        EXPECT_LE(region.rects().size(), DamageRegion::kMaxRects);
    }
    for (const PixelRect& r : added) EXPECT_TRUE(holds(region, r));
    expectDisjoint(region);
    EXPECT_LT(region.area(), int64_t(768) * 1024);
}

TEST(DamageRegionTest, MostOfTheFrameBecomesTheWholeFrame) {
    DamageRegion region(768, 1024);
    region.add({0, 0, 768, 300});
    EXPECT_FALSE(region.isWhole());
    region.add({0, 600, 768, 1024});
    // Now 300 + 424 of 1024 rows are damaged, about 71%; the first 300, about 29%, left the region
    // partial.
    EXPECT_TRUE(region.isWhole());
    region.add({5, 5, 6, 6});  // nothing to add to the whole frame
    EXPECT_EQ(region.rects().size(), 1u);
    region.clear();
    EXPECT_TRUE(region.isEmpty());
}

}  // namespace
