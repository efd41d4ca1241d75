#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/draw/Image.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/rooms/haircolour/HairPainting.h"
#include "game/shell/GameState.h"
#include "tests/game/rooms/haircolour/VisibleHair.h"

namespace {

using engine::Color4B;
using engine::Vec2;

// A bare room layer holding the painting, built on the pictures `preparePictures`
// leaves for the texture cache to serve.
class PaintingRoom : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        resetGameState();
        My_ScreenSize = engine::Size(768, 1024);
        engine::Director::instance().reset();
        engine::TextureCache::instance().removeAll();
        preparePictures();
        scene_ = engine::Scene::create();
        room_ = engine::Layer::create();
        scene_->addChild(room_);
        engine::Director::instance().runWithScene(scene_);
        engine::Director::instance().mainLoop(1.0f / 60.0f);
        paint_ = std::make_unique<HairPainting>(room_.get());
        paint_->build();
    }
    void TearDown() override {
        paint_.reset();
        engine::Director::instance().reset();
        engine::TextureCache::instance().removeAll();
        resetGameState();
        engine::Log::setEcho(true);
    }
    virtual void preparePictures() = 0;

    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<engine::Layer> room_;
    std::unique_ptr<HairPainting> paint_;
};

// Small hair pictures of known colours: every colour layer is plain white and every
// base layer plain grey, 80 x 100 around the hair's centre (405, 550), so a snapshot
// pixel says at once whether it shows bare hair (grey), nothing (wiped) or a baked colour.
class HairPaintingFixture : public PaintingRoom {
protected:
    static constexpr Color4B kGrey{100, 100, 100, 255};
    static constexpr Vec2 kP{405, 550};   // where strokes go
    static constexpr Vec2 kQ{405, 580};   // hair no stroke reaches

    void preparePictures() override {
        for (int k = 9; k <= 14; ++k) put("HD_Character_" + std::to_string(k) + ".png", 80, 100,
                                          k % 2 ? Color4B{255, 255, 255, 255} : kGrey);
        put("HD_Brush_0.png", 8, 8, {255, 255, 255, 255});
        put("HD_Dummy.png", 16, 16, {255, 255, 255, 255});
    }
    static void put(const std::string& name, int w, int h, Color4B c) {
        engine::Image im(w, h);
        im.fill(c);
        engine::TextureCache::instance().add(name, engine::makeRef<engine::Texture>(std::move(im), name));
    }
    // The snapshot's pixel over a room point.
    Color4B shown(int region, Vec2 p) const {
        return paint_->snapshot(region)->image().pixel(int(p.x), 1023 - int(p.y));
    }
    static Color4B opaque(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }
    // Touch points that put the probe over dot i of the region the dots stand on.
    Vec2 over(int i) const { return paint_->dot(i)->position() - Vec2(10, 60); }
    void touchAll(int region) {
        for (int i = 0; i < kDotCount; ++i) paint_->touchDots(region, over(i));
    }
};

TEST_F(HairPaintingFixture, StartsWithBareHairUnderEverySnapshotAndColourOneUnderneath) {
    for (int region = 1; region <= kHairRegionCount; ++region) {
        EXPECT_EQ(shown(region, kP), kGrey) << region;
        EXPECT_EQ(shown(region, {100, 100}).a, 0) << region;  // nothing outside the hair
        EXPECT_EQ(paint_->colourLayer(region)->color(), hairPaintColour(1));
        EXPECT_EQ(paint_->baseLayer(region)->color(), engine::Color3B::white());
    }
    EXPECT_EQ(paint_->initialColour(), engine::Color3B::white());
    EXPECT_EQ(paint_->dot(0)->position(), hairRegionDots(1)[0]);
    EXPECT_EQ(paint_->dot(63)->position(), hairRegionDots(1)[63]);
}

TEST_F(HairPaintingFixture, AStrokeWipesOnePixelStepAtATimeButNotAMoveOfOneUnitOrLess) {
    struct Case { float travel; bool wipes; };
    for (const Case c : {Case{0, false}, Case{0.5f, false}, Case{1.0f, false}, Case{1.5f, true}, Case{30, true}}) {
        paint_->resetAll();
        paint_->erase(1, kP, kP + Vec2(c.travel, 0));
        EXPECT_EQ(shown(1, kP).a, c.wipes ? 0 : 255) << c.travel;
        EXPECT_EQ(shown(1, kQ), kGrey) << c.travel;
        EXPECT_EQ(shown(2, kP), kGrey) << "only the region painted is wiped";
    }
    // The long stroke left no gap between its ends.
    for (int x = 0; x < 30; x += 3) EXPECT_EQ(shown(1, kP + Vec2(float(x), 0)).a, 0) << x;
}

TEST_F(HairPaintingFixture, ABakeKeepsTheOldColourWhereItWasPaintedAndOnlyThenTintsTheNewOne) {
    paint_->erase(1, kP, kP + Vec2(6, 0));
    paint_->setStarted(1);
    paint_->touchDots(1, over(5));
    paint_->chooseColour(1, 2);
    EXPECT_EQ(paint_->colourLayer(1)->color(), hairPaintColour(1)) << "nothing changes before the bake";
    const uint64_t mark = engine::Log::sequence();
    EXPECT_TRUE(paint_->bakeColourChanges());
    EXPECT_TRUE(engine::Log::containsSince(mark, "RIGHT Color Change"));
    EXPECT_EQ(shown(1, kP), opaque(hairPaintColour(1)));
    EXPECT_EQ(shown(1, kQ), kGrey);
    EXPECT_EQ(paint_->colourLayer(1)->color(), hairPaintColour(2));
    EXPECT_FALSE(paint_->colourChanged(1));
    // Painting with the old colour no longer counts.
    EXPECT_FALSE(paint_->started(1));
    EXPECT_FALSE(paint_->touched(1, 5));
    EXPECT_FALSE(paint_->bakeColourChanges()) << "nothing pending";
}

TEST_F(HairPaintingFixture, AColourChangeOfAnotherRegionClearsThatRegionsDotsNotTheCurrentOnes) {
    paint_->touchDots(1, over(3));
    paint_->setStarted(2);
    paint_->touchDots(2, over(7));
    paint_->chooseColour(2, 4);
    paint_->bakeColourChanges();
    EXPECT_TRUE(paint_->touched(1, 3));
    EXPECT_FALSE(paint_->touched(2, 7));
}

TEST_F(HairPaintingFixture, TheProbeUnderTheBrushMarksTheDotsItCovers) {
    struct Case { Vec2 fromDot; bool marks; };
    const int i = 20;
    for (const Case c : {Case{{-10, -60}, true}, Case{{30, -60}, true}, Case{{-10, -30}, false},
                         Case{{-10, -95}, false}, Case{{40, -60}, false}}) {
        paint_->clearTouched(1);
        paint_->touchDots(1, paint_->dot(i)->position() + c.fromDot);
        EXPECT_EQ(paint_->touched(1, i), c.marks) << c.fromDot.x << "," << c.fromDot.y;
    }
    EXPECT_EQ(paint_->probe()->position(), paint_->dot(i)->position() + Vec2(40, -60) + HairPainting::kProbeOffset);
    paint_->park();
    EXPECT_EQ(paint_->probe()->position(), HairPainting::kParked);
}

TEST_F(HairPaintingFixture, ARegionIsDoneOnlyWhenAllItsDotsAreMarkedAndThenShowsItsWholeColour) {
    // The upper half of the hair painted: its lower dots are still clear.
    for (int i = 0; i < kDotCount / 2; ++i) paint_->touchDots(1, over(i));
    EXPECT_FALSE(paint_->allTouched(1));
    touchAll(1);
    EXPECT_TRUE(paint_->allTouched(1));
    EXPECT_FALSE(paint_->allTouched(2));
    paint_->chooseColour(1, 7);
    paint_->bakeColourChanges();
    paint_->completeRegion(1);
    EXPECT_TRUE(paint_->done(1));
    EXPECT_TRUE(paint_->everDone(1));
    EXPECT_EQ(shown(1, kQ), opaque(hairPaintColour(7))) << "gaps included";
}

TEST_F(HairPaintingFixture, ResetShowsBareHairAgainAndKeepsWhatWasEverCompleted) {
    paint_->placeDots(1);
    touchAll(1);
    paint_->completeRegion(1);
    paint_->erase(2, kP, kP + Vec2(8, 0));
    paint_->chooseColour(1, 3);
    paint_->chooseColour(2, 5);
    paint_->bakeColourChanges();
    paint_->resetAll();
    for (int region = 1; region <= kHairRegionCount; ++region) {
        EXPECT_EQ(shown(region, kP), kGrey) << region;
        EXPECT_EQ(shown(region, kQ), kGrey) << region;
        EXPECT_TRUE(paint_->started(region));
        EXPECT_FALSE(paint_->done(region));
        EXPECT_FALSE(paint_->allTouched(region));
    }
    EXPECT_TRUE(paint_->everDone(1));
    EXPECT_FALSE(paint_->everDone(2));
    // Painting after the reset shows the colours chosen before it.
    EXPECT_EQ(paint_->colourLayer(1)->color(), hairPaintColour(3));
    EXPECT_EQ(paint_->colourLayer(2)->color(), hairPaintColour(5));
    EXPECT_EQ(paint_->colourLayer(3)->color(), hairPaintColour(1));
}

// The painting on the pack's own hair pictures.
class HairPaintingOnTheArt : public PaintingRoom {
protected:
    void preparePictures() override { engine::FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR); }
    // The share of the region's showing hair that its snapshot no longer covers.
    double paintedShare(int region, const std::vector<Vec2>& showing) const {
        const engine::Image& im = paint_->snapshot(region)->image();
        size_t wiped = 0;
        for (Vec2 p : showing) wiped += im.pixel(int(p.x), 1023 - int(p.y)).a < 128;
        return double(wiped) / double(showing.size());
    }
};

// A child reaches every dot with the finger on the hair she sees of that region: the
// probe under the brush marks it from some point of that hair.
TEST_F(HairPaintingOnTheArt, EveryDotIsReachedFromTheHairItsRegionShows) {
    for (int region = 1; region <= kHairRegionCount; ++region) {
        paint_->placeDots(region);
        const std::vector<Vec2> hair = visiblehair::points(*paint_, region, 1);
        ASSERT_GT(hair.size(), 1000u) << region;
        std::array<bool, kDotCount> reached{};
        for (Vec2 finger : hair) {
            paint_->clearTouched(region);
            paint_->touchDots(region, finger);
            for (int i = 0; i < kDotCount; ++i) reached[size_t(i)] = reached[size_t(i)] || paint_->touched(region, i);
        }
        for (int i = 0; i < kDotCount; ++i)
            EXPECT_TRUE(reached[size_t(i)]) << "region " << region << " dot " << i << " at "
                                            << hairRegionDots(region)[size_t(i)].x << ","
                                            << hairRegionDots(region)[size_t(i)].y;
    }
}

// A finger sweeping over the hair a region shows, row by row or column by column from
// any side, paints it in the way the room does (probe, then eraser); the region counts as
// done before the sweep ends, and not before most of that hair has been painted.
TEST_F(HairPaintingOnTheArt, ASweepOverTheShowingHairCompletesTheRegionOnlyOnceMostOfItIsPainted) {
    using visiblehair::Sweep;
    for (int region = 1; region <= kHairRegionCount; ++region) {
        paint_->placeDots(region);
        const std::vector<Vec2> showing = visiblehair::points(*paint_, region, 2);
        for (Sweep sweep : {Sweep::TopDown, Sweep::BottomUp, Sweep::LeftRight, Sweep::RightLeft}) {
            paint_->resetAll();
            const std::vector<Vec2> path = visiblehair::ordered(visiblehair::points(*paint_, region, 8), sweep);
            size_t doneAt = path.size();
            for (size_t k = 0; k < path.size() && doneAt == path.size(); ++k) {
                paint_->touchDots(region, path[k]);
                paint_->erase(region, path[k], path[k > 0 ? k - 1 : 0]);
                if (paint_->allTouched(region)) doneAt = k;
            }
            if (doneAt == path.size()) {
                ADD_FAILURE() << "region " << region << " never completes, " << visiblehair::name(sweep);
                continue;
            }
            EXPECT_GE(paintedShare(region, showing), 0.8)
                << "region " << region << " completes early, " << visiblehair::name(sweep) << ", after "
                << doneAt + 1 << " of " << path.size() << " points";
        }
    }
}

TEST(HairColourTables, EveryRegionHas64DistinctPointsInsideItsBounds) {
    struct Bounds { float x0, x1, y0, y1; };
    const Bounds bounds[3] = {{392, 716, 317, 995}, {23, 370, 316, 987}, {29, 741, 489, 920}};
    for (int region = 1; region <= 3; ++region) {
        const auto& dots = hairRegionDots(region);
        const Bounds& b = bounds[region - 1];
        for (int i = 0; i < kDotCount; ++i) {
            const Vec2 p = dots[size_t(i)];
            EXPECT_TRUE(p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1) << region << " dot " << i;
            for (int j = 0; j < i; ++j) EXPECT_NE(p, dots[size_t(j)]) << region << " dots " << j << "," << i;
        }
    }
    // The fixed points a finger on our hair reaches stay where they are.
    struct Fixed { int region, dot; Vec2 p; };
    for (const Fixed f : {Fixed{1, 0, {392, 986}}, Fixed{2, 0, {364, 981}}, Fixed{2, 63, {219, 463}},
                          Fixed{3, 0, {379, 891}}, Fixed{3, 1, {408, 915}}, Fixed{3, 2, {447, 920}},
                          Fixed{3, 3, {480, 904}}, Fixed{3, 63, {596, 653}}})
        EXPECT_EQ(hairRegionDots(f.region)[size_t(f.dot)], f.p) << f.region << " dot " << f.dot;
}

}  // namespace
