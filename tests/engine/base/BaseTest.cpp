#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

namespace {

// A public call with a precondition, as the engine writes them.
int halve(int even) {
    ENGINE_REQUIRE(even % 2 == 0, "halve: odd number ignored", -1);
    return even / 2;
}

void touchOnce(bool& touched, bool allowed) {
    ENGINE_REQUIRE(allowed, "touchOnce: not allowed");
    touched = true;
}

}  // namespace

TEST(Log, EveryLineKeepsItsLevelSourceAndExactText) {
    Log::setEcho(false);
    const uint64_t mark = Log::sequence();
    log("plain line");
    logf("plain %d", 1);
    log(LogLevel::Warning, "assets", "missing content: a.png");
    logf(LogLevel::Error, "run", "bad %s", "call");
    logDebug("spa", "value of scale is=%.2f", 0.85);
    logWarning("store", "cannot read %s", "x.plist");
    Log::setEcho(true);
    struct Want {
        LogLevel level;
        const char* source;
        const char* text;
    };
    const Want want[] = {
        {LogLevel::Info, "", "plain line"},        {LogLevel::Info, "", "plain 1"},
        {LogLevel::Warning, "assets", "missing content: a.png"}, {LogLevel::Error, "run", "bad call"},
        {LogLevel::Debug, "spa", "value of scale is=0.85"},      {LogLevel::Warning, "store", "cannot read x.plist"},
    };
    const std::vector<LogEntry> got = Log::entriesSince(mark);
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].level, want[i].level) << i;
        EXPECT_EQ(got[i].source, want[i].source) << i;
        EXPECT_EQ(got[i].text, want[i].text) << i;
    }
    // Tests ask for the problems, not for text: the two warnings and the error.
    const std::vector<LogEntry> problems = Log::problemsSince(mark);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[1].text, "bad call");
    EXPECT_EQ(Log::entriesSince(mark, LogLevel::Error).size(), 1u);
}

TEST(Log, LevelNamesReadBackAndOthersAreRefused) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        EXPECT_EQ(levelFromName(levelName(l)), l);
    for (const char* bad : {"", "Debug", "warn", "errors"}) EXPECT_FALSE(levelFromName(bad)) << bad;
}

TEST(Log, TheSinkSeesOnlyShownLinesAndTheRingKeepsEveryLine) {
    std::vector<LogEntry> seen;
    Log::setSink([&seen](const LogEntry& e) {
        seen.push_back(e);
        if (e.text == "reentrant") log("written from inside the sink");  // must not deadlock
    });
    Log::setShownLevel(LogLevel::Warning);
    const uint64_t mark = Log::sequence();
    logDebug("spa", "touch ended at 1.0, 2.0");
    log("a scene");
    logWarning("assets", "reentrant");
    Log::setShownLevel(LogLevel::Debug);
    Log::setSink(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].source, "assets");
    EXPECT_EQ(Log::linesSince(mark).size(), 4u);
    EXPECT_TRUE(Log::containsSince(mark, "written from inside the sink"));
}

TEST(Log, AFailedPreconditionLogsWhereAndReturns) {
    Log::setEcho(false);
    const uint64_t mark = Log::sequence();
    EXPECT_EQ(halve(8), 4);
    EXPECT_TRUE(Log::problemsSince(mark).empty());
    EXPECT_EQ(halve(7), -1);
    bool touched = false;
    touchOnce(touched, false);
    EXPECT_FALSE(touched);
    touchOnce(touched, true);
    EXPECT_TRUE(touched);
    Log::setEcho(true);
    const std::vector<LogEntry> problems = Log::problemsSince(mark);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].level, LogLevel::Error);
    EXPECT_EQ(problems[0].text, "halve: odd number ignored");
    // The function, and the file from the tree's top (not the build machine's path), with the line.
    EXPECT_EQ(problems[0].where.rfind("halve (tests/engine/base/BaseTest.cpp:", 0), 0u) << problems[0].where;
    EXPECT_NE(problems[1].where.find("touchOnce"), std::string::npos);
}

TEST(Log, LinesSinceMark) {
    const uint64_t mark = Log::sequence();
    log("first line");
    logf("second %d", 2);
    EXPECT_TRUE(Log::containsSince(mark, "second 2"));
    EXPECT_FALSE(Log::containsSince(Log::sequence(), "first"));
    EXPECT_EQ(Log::linesSince(mark).size(), 2u);
}
