/*
 * Checks the small building blocks of the engine: 2D transforms, reference counting, the seeded
 * random stream and the log. The random state and the log are global, so those tests reseed or
 * take a mark first instead of relying on a fresh start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Affine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"

using namespace engine;

TEST(Affine, ComposesAndInverts) {
    // The right-hand factor applies first: (1, 1) scales to (2, 3), then moves to (12, 23). The
    // other order would give (22, 63).
    const Affine t = Affine::translation(10, 20) * Affine::scaling(2, 3);
    const Vec2 p = t.apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    const Vec2 back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(Affine, DegenerateInverseNeverGivesNaN) {
    // Zero scale has no true inverse; the result must be finite yet very far away.
    const Vec2 p = Affine::scaling(0, 0).inverted().apply({5, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_GT(p.x, 1e6);
}

TEST(Affine, RectBoxUnderQuarterTurn) {
    // Maps (x, y) to (y, -x), so corner (4, 2) lands on (2, -4) and the box spans y from -4 to 0.
    const Affine rot{0, -1, 1, 0, 0, 0};  // 90 degrees clockwise
    const Rect box = rot.applyRect(Rect(0, 0, 4, 2));
    EXPECT_FLOAT_EQ(box.size.width, 2);
    EXPECT_FLOAT_EQ(box.size.height, 4);
    EXPECT_FLOAT_EQ(box.minY(), -4);
}

namespace {
struct Counted : Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
}  // namespace

TEST(Ref, LastOwnerDeletes) {
    {
        RefPtr<Counted> a = makeRef<Counted>();
        RefPtr<Counted> b = a;
        EXPECT_EQ(a->referenceCount(), 2);
        a.reset();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Random, SameSeedSameStream) {
    seedRandom(7);
    // Declarators are evaluated left to right, so a is surely the first draw.
    const uint32_t a = random32(), b = random32();
    seedRandom(7);
    EXPECT_EQ(random32(), a);
    EXPECT_EQ(random32(), b);
    for (int i = 0; i < 100; ++i) {
        const double f = randomFraction();
        ASSERT_GE(f, 0.0);
        // The upper end is included, so a caller scaling the fraction to an index must allow for
        // exactly 1.
        ASSERT_LE(f, 1.0);
    }
}

TEST(Log, LinesSinceMark) {
    const uint64_t mark = Log::sequence();
    log("first line");
    logf("second %d", 2);
    EXPECT_TRUE(Log::containsSince(mark, "second 2"));
    EXPECT_FALSE(Log::containsSince(Log::sequence(), "first"));
    EXPECT_EQ(Log::linesSince(mark).size(), 2u);
}
