#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Affine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"

using namespace engine;

TEST(Affine, ComposesAndInverts) {
    const Affine t = Affine::translation(10, 20) * Affine::scaling(2, 3);
    const Vec2 p = t.apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    const Vec2 back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(Affine, DegenerateInverseNeverGivesNaN) {
    const Vec2 p = Affine::scaling(0, 0).inverted().apply({5, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_GT(p.x, 1e6);
}

TEST(Affine, RectBoxUnderQuarterTurn) {
    const Affine rot{0, -1, 1, 0, 0, 0};  // 90 degrees clockwise
    const Rect box = rot.applyRect(Rect(0, 0, 4, 2));
    EXPECT_FLOAT_EQ(box.size.width, 2);
    EXPECT_FLOAT_EQ(box.size.height, 4);
    EXPECT_FLOAT_EQ(box.minY(), -4);
}

// Every product is rounded before it is added, on every CPU: a fused multiply-add (which
// compilers for ARM use by default) would keep the low bits here and shift positions, and
// then pictures, by a hair. Each product below is exact only before rounding, and rounding
// each one on its own gives exactly 0.
TEST(Affine, RoundsEachProductBeforeAdding) {
    const float e = std::ldexp(1.0f, -12);
    // (1 + e)^2 = 1 + 2e + e^2 rounds to 1 + 2e; fused, the e^2 = 2^-24 would survive.
    const Affine t{1 + e, 0, -(1 + e), 1, 0, 0};
    volatile float at = 1 + e;  // opaque, so nothing is worked out while compiling
    const Rect corner(at, at, 0, 0);
    EXPECT_EQ(t.applyRect(corner).minX(), 0.0f);  // through the engine's own code
    EXPECT_EQ(t.apply({at, at}).x, 0.0f);
    volatile double d = 1 + std::ldexp(1.0, -30);
    const double a = d, b = d, c = -(1 + std::ldexp(1.0, -29));
    EXPECT_EQ(a * b + c, 0.0);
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
    const uint32_t a = random32(), b = random32();
    seedRandom(7);
    EXPECT_EQ(random32(), a);
    EXPECT_EQ(random32(), b);
    for (int i = 0; i < 100; ++i) {
        const double f = randomFraction();
        ASSERT_GE(f, 0.0);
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
