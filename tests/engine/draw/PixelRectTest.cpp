#include "engine/draw/PixelRect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::PixelRect;

// Each pixel of a 12 x 12 field: how many of `pieces` hold it.
std::vector<int> coverage(const std::vector<PixelRect>& pieces) {
    std::vector<int> count(144, 0);
    for (const PixelRect& p : pieces)
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x) ++count[size_t(y * 12 + x)];
    return count;
}

// Cutting a hole leaves exactly the pixels of the pieces outside it, each held once,
// whichever way the hole meets them: inside, over a corner or an edge, across, around,
// apart, and with several pieces at once.
TEST(PixelRect, CutOutLeavesEveryPixelOutsideTheHoleOnceAndNoneInside) {
    const struct {
        const char* what;
        std::vector<PixelRect> pieces;
        PixelRect hole;
    } cases[] = {
        {"hole inside", {{2, 2, 10, 10}}, {4, 4, 6, 6}},
        {"over a corner", {{2, 2, 10, 10}}, {0, 0, 5, 5}},
        {"over an edge", {{2, 2, 10, 10}}, {4, 0, 7, 12}},
        {"across", {{2, 2, 10, 10}}, {0, 5, 12, 6}},
        {"around", {{2, 2, 10, 10}}, {0, 0, 12, 12}},
        {"apart", {{2, 2, 5, 5}}, {6, 6, 9, 9}},
        {"empty hole", {{2, 2, 10, 10}}, {5, 5, 5, 9}},
        {"two pieces", {{0, 0, 6, 6}, {6, 6, 12, 12}}, {3, 3, 9, 9}},
    };
    for (const auto& c : cases) {
        std::vector<PixelRect> pieces = c.pieces, scratch;
        engine::cutOut(pieces, c.hole, scratch);
        const std::vector<int> before = coverage(c.pieces), after = coverage(pieces);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool inHole = x >= c.hole.x0 && x < c.hole.x1 && y >= c.hole.y0 && y < c.hole.y1;
                const int want = inHole ? 0 : before[size_t(y * 12 + x)];
                ASSERT_EQ(after[size_t(y * 12 + x)], want) << c.what << " at " << x << ", " << y;
            }
        for (const PixelRect& p : pieces) EXPECT_FALSE(p.empty()) << c.what << ": an empty piece is left";
    }
}

}  // namespace
