#include <gtest/gtest.h>

#include "game/localisation/ScrollPhysics.h"

namespace {

// A vertical list of 55 cells of 100 points in a 524-point view, as the language popup.
ScrollPhysics languageList() {
    ScrollPhysics p;
    p.setType(ScrollPhysics::Vertical);
    p.setViewSize({600, 524});
    p.setContentSize({600, 5500});
    return p;
}

void settle(ScrollPhysics& p, int frames = 200) {
    for (int i = 0; i < frames; ++i) p.step();
}

TEST(ScrollPhysics, FlingStopsAfterAsManyFramesAsTheLastDelta) {
    for (float delta : {1.0f, 5.0f, 12.0f}) {
        ScrollPhysics p = languageList();
        p.setOffset({0, 1000});
        p.touchBegan();
        p.touchMoved({0, delta});
        p.touchEnded();
        const float released = p.offset().y;
        int frames = 0;
        while (p.speed() > 0) { p.step(); ++frames; }
        EXPECT_EQ(frames, static_cast<int>(delta)) << delta;
        // It travels delta-1 + delta-2 + ... + 0 after release, upwards.
        EXPECT_FLOAT_EQ(p.offset().y - released, delta * (delta - 1) / 2) << delta;
    }
    ScrollPhysics down = languageList();
    down.setOffset({0, 1000});
    down.touchBegan();
    down.touchMoved({0, -6});
    down.touchEnded();
    EXPECT_EQ(down.direction(), -1);
    EXPECT_EQ(down.speed(), 6);
    settle(down);
    EXPECT_FLOAT_EQ(down.offset().y, 1000 - 6 - 15);
}

TEST(ScrollPhysics, PullPastTheEndIsDampedThenEasesBack) {
    ScrollPhysics p = languageList();
    p.touchBegan();
    for (int i = 0; i < 10; ++i) p.touchMoved({0, -10});  // 100 points past the start
    EXPECT_LT(p.offset().y, 0);
    EXPECT_GT(p.offset().y, -100);
    EXPECT_GT(p.overshoot(), 0);
    p.touchEnded();
    p.step();
    EXPECT_EQ(p.speed(), 0);  // easing back kills the fling
    settle(p);
    EXPECT_EQ(p.offset().y, 0);

    ScrollPhysics end = languageList();
    end.setOffset({0, end.maxScroll()});
    end.touchBegan();
    for (int i = 0; i < 10; ++i) end.touchMoved({0, 10});
    EXPECT_LT(end.offset().y, end.maxScroll() + 100);
    end.touchEnded();
    const float before = end.offset().y;
    end.step();
    // 20 % of the way back in one frame.
    EXPECT_NEAR(end.offset().y, before - 0.2f * (before - end.maxScroll()), 1e-3);
    settle(end);
    EXPECT_EQ(end.offset().y, end.maxScroll());
}

TEST(ScrollPhysics, OvershootIsKeptUntilTheNextTouchAndDampingNeverReverses) {
    ScrollPhysics p = languageList();
    p.touchBegan();
    for (int i = 0; i < 200; ++i) p.touchMoved({0, -10});
    // However far the finger pulls, the list never moves against it.
    EXPECT_LE(p.offset().y, 0);
    EXPECT_GE(p.offset().y, -p.viewSize().height / 2 - 10);
    p.touchEnded();

    // Back in range the overshoot stays and keeps damping the drag.
    ScrollPhysics q = languageList();
    q.touchBegan();
    q.touchMoved({0, -20});
    q.touchMoved({0, -20});  // 20 past the start: overshoot 20
    EXPECT_FLOAT_EQ(q.overshoot(), 20);
    for (int i = 0; i < 10; ++i) q.touchMoved({0, 20});
    EXPECT_GT(q.offset().y, 0);
    const float kept = q.overshoot();  // the last distance measured while out of range
    EXPECT_GT(kept, 0);
    q.touchMoved({0, 20});
    EXPECT_EQ(q.overshoot(), kept);
    const float y = q.offset().y;
    q.touchMoved({0, 10});
    EXPECT_NEAR(q.offset().y - y, 10 * (1 - 2 * kept / 524), 1e-3);
    q.touchEnded();
    q.touchBegan();
    EXPECT_EQ(q.overshoot(), 0);
}

TEST(ScrollPhysics, ShortListShowsNoBarAndReturnsHome) {
    ScrollPhysics p = languageList();
    p.setContentSize({600, 300});
    EXPECT_EQ(p.maxScroll(), 0);
    EXPECT_FALSE(p.makeBar().shown);
    p.touchBegan();
    p.touchMoved({0, 40});
    EXPECT_LE(p.offset().y, 40);
    p.touchEnded();
    settle(p);
    EXPECT_EQ(p.offset().y, 0);
}

TEST(ScrollPhysics, HorizontalRunsTheOtherWay) {
    ScrollPhysics p;
    p.setType(ScrollPhysics::Horizontal);
    p.setViewSize({400, 100});
    p.setContentSize({5000, 100});
    p.touchBegan();
    p.touchMoved({-50, 30});  // only x counts
    EXPECT_EQ(p.offset(), engine::Vec2(-50, 0));
    p.touchEnded();
    settle(p);
    EXPECT_FLOAT_EQ(p.offset().x, -50 - 49 * 50 / 2.0f);
    p.setOffset({30, 0});  // past the start is x above 0
    settle(p);
    EXPECT_EQ(p.offset().x, 0);
}

TEST(ScrollPhysics, WrongTypeDoesNothing) {
    ScrollPhysics p = languageList();
    p.setType(0);
    p.setOffset({0, -50});
    p.touchBegan();
    p.touchMoved({0, 10});
    settle(p, 5);
    EXPECT_EQ(p.offset().y, -50);
    EXPECT_FALSE(p.dragging());
}

TEST(ScrollPhysics, BarRatioPositionAnchorAndSquash) {
    ScrollPhysics p = languageList();
    ScrollPhysics::Bar bar = p.makeBar();
    ASSERT_TRUE(bar.shown);
    EXPECT_FLOAT_EQ(bar.ratio, 524.0f / 5500);
    EXPECT_FLOAT_EQ(bar.length, 524.0f * 524 / 5500);  // 49.9, above the minimum
    EXPECT_FLOAT_EQ(p.barPosition(bar, false), 262);   // top of the view
    p.setOffset({0, p.maxScroll()});
    // At the end the bar, anchored at its far end, reaches the bottom of the view.
    EXPECT_TRUE(p.barAtFarEnd(false));
    EXPECT_NEAR(p.barPosition(bar, true), 262 - 524, 0.5);
    p.setOffset({0, p.maxScroll() * 0.4f});
    EXPECT_FALSE(p.barAtFarEnd(true));
    p.setOffset({0, p.maxScroll() + 131});
    EXPECT_FLOAT_EQ(p.barLengthScale(), 0.75f);
    p.setOffset({0, 100});
    EXPECT_EQ(p.barLengthScale(), 1);

    ScrollPhysics longList = languageList();
    longList.setContentSize({600, 20000});
    bar = longList.makeBar();
    EXPECT_EQ(bar.length, ScrollPhysics::kMinBarLength);
    const float proportional = 524.0f * 524 / 20000;
    EXPECT_FLOAT_EQ(bar.ratio, 524.0f / 20000 - (30 - proportional) / 20000);
}

}  // namespace
