/*
 * Checks the scroll view inside a small scene of its own: cell layout, the layout log, tap against
 * drag, the scroll bar and clipping. The fixture's make() builds the scene and starts it, tests
 * then send touches through the harness, and the tap callback records the tag of each picked cell
 * in `tapped`. With the view centred at y 512 and 300 points high, it spans y 362 to 662, which is
 * where the touch points below come from.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/localisation/VEScrollView.h"
#include "tests/game/shell/GameHarness.h"

namespace {

using engine::Vec2;

// A vertical list of `count` 100-point cells in a 300-point view centred at (384, 512).
class ScrollViewTest : public ::testing::Test {
protected:
    void make(int count, bool squeezed = false) {
        // The design size, so cells are laid out at full scale. It is a global and is set on every
        // call, because one test shrinks it.
        My_ScreenSize = {768, 1024};
        scene = engine::Scene::create();
        screen = engine::Layer::create();
        if (squeezed) screen->setScaleY(0.9f);
        scene->addChild(screen);
        engine::RefPtr<engine::Layer> popup = engine::Layer::create();
        screen->addChild(popup);
        view = VEScrollView::create();
        view->setScrollType(ScrollPhysics::Vertical);
        view->setViewSize({400, 300});
        view->setPosition(384, 512);
        view->setTapCallback([this](engine::Node* cell) { tapped.push_back(cell->tag()); });
        for (int i = 0; i < count; ++i) {
            engine::RefPtr<engine::Node> cell = engine::Node::create();
            cell->setContentSize({400, 100});
            cell->setTag(i);
            view->addCell(cell);
        }
        popup->addChild(view);
        engine::Director::instance().runWithScene(scene);
        game.frame();
    }
    // Declared first so that it is destroyed last: the members below hold references to scene
    // nodes, and these are released while the harness still exists.
    GameHarness game;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Layer> screen;
    engine::RefPtr<VEScrollView> view;
    std::vector<int> tapped;
};

TEST_F(ScrollViewTest, LaysCellsDownFromTheTop) {
    make(5);
    EXPECT_EQ(view->contentSize(), engine::Size(400, 500));
    // Measured from the view's centre: the top edge is at 150 and half a cell is 50, so the first
    // cell sits at 100. Each later one is 100 lower, which puts cell 4 at 100 - 400 = -300.
    EXPECT_EQ(view->getAllCells()[0]->position(), Vec2(0, 100));  // top cell under the view's top edge
    EXPECT_EQ(view->getAllCells()[4]->position(), Vec2(0, -300));
    view->removeCell(view->getAllCells()[0].get());
    EXPECT_EQ(view->contentSize().height, 400);
    EXPECT_EQ(view->getAllCells()[0]->tag(), 1);
}

TEST_F(ScrollViewTest, LayoutLogsEachCellsSizeBeforeAndAfterFittingTheWindow) {
    make(1);
    // 384 / 768 is 0.5, so the 400 by 100 cell is logged again as 200 by 50. The mark comes after
    // make(), which leaves its own lines out.
    My_ScreenSize = {384, 512};  // half the design size: cells are laid out at half size
    const uint64_t mark = engine::Log::sequence();
    view->reArrange();
    EXPECT_EQ(engine::Log::linesSince(mark), std::vector<std::string>({"node width 400.000000 node height 100.000000",
                                                                      "node width 200.000000 node height 50.000000"}));
}

TEST_F(ScrollViewTest, LayoutLogsACellOnlyWhenItIsNewOrItsSizeChanged) {
    const uint64_t built = engine::Log::sequence();
    make(4);  // each added cell relays the whole list out
    // Adding four cells one by one lays out 1 + 2 + 3 + 4 = 10 cells, which would be 20 lines if
    // each layout were logged. Four new cells at two lines each make 8.
    EXPECT_EQ(engine::Log::linesSince(built).size(), 8u);  // each cell once, before and after
    const uint64_t same = engine::Log::sequence();
    view->reArrange();
    view->setContentOffset({0, 50});
    EXPECT_TRUE(engine::Log::linesSince(same).empty());
    const uint64_t grown = engine::Log::sequence();
    view->getAllCells()[2]->setContentSize({400, 120});
    view->reArrange();
    EXPECT_EQ(engine::Log::linesSince(grown), std::vector<std::string>({"node width 400.000000 node height 120.000000",
                                                                       "node width 400.000000 node height 120.000000"}));
    const uint64_t replaced = engine::Log::sequence();
    view->removeCell(view->getAllCells()[0].get());
    engine::RefPtr<engine::Node> cell = engine::Node::create();
    cell->setContentSize({400, 100});
    view->addCell(cell);
    EXPECT_EQ(engine::Log::linesSince(replaced).size(), 2u);  // only the new cell
}

TEST_F(ScrollViewTest, TapPicksOneCellAndATravelOfTenDoesNot) {
    make(5);
    const uint64_t mark = engine::Log::sequence();
    // Cell 0 covers y 562 to 662, so the drag starts at its centre and ends, at 621, still inside
    // it.
    game.drag({384, 612}, {384, 621}, 3);  // 9 points: a tap on cell 0
    ASSERT_EQ(tapped, std::vector<int>({0}));
    EXPECT_TRUE(engine::Log::containsSince(mark, "click node 0 0x"));
    game.run(1.0f);
    game.drag({384, 512}, {384, 522}, 3);  // 10 points: a scroll
    EXPECT_EQ(tapped.size(), 1u);
    EXPECT_GT(view->getContentOffset().y, 0);
    game.tap({700, 512});  // outside the view
    EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(ScrollViewTest, BarShowsWhileTouchedAndFadesAfter) {
    make(10);
    game.touch(engine::TouchPhase::Began, {384, 512});
    ASSERT_NE(view->scrollBar(), nullptr);
    EXPECT_TRUE(view->scrollBar()->isVisible());
    EXPECT_EQ(view->scrollBar()->opacity(), 255);
    // The bar takes the same share of the view as the view takes of the content: 300 of 1000
    // points, so 90.
    EXPECT_FLOAT_EQ(view->scrollBar()->contentSize().height, 300.0f * 300 / 1000);
    game.touch(engine::TouchPhase::Ended, {384, 512});
    game.run(1.1f);
    EXPECT_EQ(view->scrollBar()->opacity(), 0);

    // Builds a second scene and view in the same test. Two cells make 200 points in a view of 300,
    // so there is nothing to scroll.
    make(2);  // fits the view: no bar
    game.touch(engine::TouchPhase::Began, {384, 512});
    EXPECT_TRUE(view->scrollBar() == nullptr || !view->scrollBar()->isVisible());
    game.touch(engine::TouchPhase::Ended, {384, 512});
}

TEST_F(ScrollViewTest, SqueezedScreenLeavesTheBottomStrip) {
    make(5, true);
    // 40 points above the bottom edge of the view: inside normally, not when squeezed.
    const Vec2 nearBottom = screen->convertToWorldSpace({384, 512 - 150 + 40});
    game.tap(nearBottom);
    EXPECT_TRUE(tapped.empty());
    game.tap(screen->convertToWorldSpace({384, 512 + 100}));
    EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(ScrollViewTest, DrawsOnlyInsideTheView) {
    make(10);
    for (const auto& c : view->getAllCells()) {
        // The cells are bare nodes that draw nothing, so each gets a picture stretched to its full
        // 400 by 100 and centred in it.
        engine::RefPtr<engine::Sprite> fill = engine::Sprite::create("RoundBox.png");
        fill->setScaleX(400 / fill->contentSize().width);
        fill->setScaleY(100 / fill->contentSize().height);
        fill->setPosition(200, 50);
        c->addChild(fill);
    }
    const engine::Image& frame = appDrawFrame();
    // The frame starts black; a cell's picture shows as colour.
    auto alpha = [&](int x, int yUp) {
        // Image rows count down from the top while scene points count up, so y 512 is read from
        // row 511. The value returned is the sum of red, green and blue, which is 0 on black.
        const engine::Color4B c = frame.pixel(x, 1023 - yUp);
        return c.r + c.g + c.b;
    };
    // 660 is just inside the top edge at 662. At 300, below the bottom edge at 362, cell 3 would
    // show if it weren't clipped.
    EXPECT_GT(alpha(384, 512), 0);
    EXPECT_GT(alpha(384, 660), 0);
    EXPECT_EQ(alpha(384, 700), 0);  // cells go on above and below, clipped away
    EXPECT_EQ(alpha(384, 300), 0);
}

}  // namespace
