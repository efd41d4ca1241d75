#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/jni/FrameHandOff.h"

namespace {

using engine::PixelRect;
using jnihost::FrameHandOff;

std::vector<PixelRect> take(FrameHandOff& h, size_t capacity = 4 * FrameHandOff::kMaxRects) {
    std::vector<int32_t> ints(capacity, -7);
    const size_t n = h.take(ints.data(), capacity);
    std::vector<PixelRect> rects;
    for (size_t i = 0; i < n; ++i)
        rects.push_back({ints[4 * i], ints[4 * i + 1], ints[4 * i] + ints[4 * i + 2], ints[4 * i + 1] + ints[4 * i + 3]});
    return rects;
}

TEST(FrameHandOff, TheWholeFrameFirstThenWhatEachStepDrewUntilTaken) {
    FrameHandOff h;
    h.changedWhole(8, 6);
    EXPECT_EQ(take(h), (std::vector<PixelRect>{{0, 0, 8, 6}}));
    EXPECT_TRUE(take(h).empty());  // taken: nothing waits
    EXPECT_FALSE(h.hasChanges());
    // Two steps before the host asks: both steps' rectangles, cut to the frame, the
    // empty ones naming nothing.
    h.changed({{1, 1, 4, 3}});
    h.changed({{6, 4, 99, 99}, {3, 3, 3, 9}, {-5, -5, -1, -1}});
    EXPECT_TRUE(h.hasChanges());
    EXPECT_EQ(take(h), (std::vector<PixelRect>{{1, 1, 4, 3}, {6, 4, 8, 6}}));
    // A step that drew nothing leaves nothing to take.
    h.changed({});
    EXPECT_TRUE(take(h).empty());
    // A new context: whatever waited is covered by the whole frame.
    h.changed({{1, 1, 2, 2}});
    h.changedWhole(8, 6);
    EXPECT_EQ(take(h), (std::vector<PixelRect>{{0, 0, 8, 6}}));
}

TEST(FrameHandOff, ChangesThatDoNotFitBecomeTheirUnion) {
    FrameHandOff h;
    h.changedWhole(100, 100);
    take(h);
    struct Case {
        size_t steps;     // one 2 x 2 rectangle a step, along the diagonal
        size_t capacity;  // ints the host has room for
        std::vector<PixelRect> expected;
    };
    const int many = static_cast<int>(FrameHandOff::kMaxRects) + 1;
    const Case cases[] = {
        {2, 8, {{0, 0, 2, 2}, {3, 3, 5, 5}}},                                        // both fit
        {2, 7, {{0, 0, 5, 5}}},                                                      // one fits: the union
        {static_cast<size_t>(many), 4 * 64, {{0, 0, 3 * (many - 1) + 2, 3 * (many - 1) + 2}}},  // too many kept
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.steps; ++i) {
            const int p = 3 * static_cast<int>(i);
            h.changed({{p, p, p + 2, p + 2}});
        }
        EXPECT_EQ(take(h, c.capacity), c.expected) << c.steps << " steps, room for " << c.capacity;
    }
    // No room for one rectangle: nothing is written and the change still waits.
    h.changed({{1, 1, 2, 2}});
    EXPECT_TRUE(take(h, 3).empty());
    EXPECT_EQ(take(h), (std::vector<PixelRect>{{1, 1, 2, 2}}));
}

}  // namespace
