#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "game/rooms/hairsalon/HairSalon.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "tests/game/shell/GameHarness.h"

namespace {

using engine::Vec2;

// The room as a player meets it, driven through the director with the real content.
class HairSalonRoom : public ::testing::Test {
protected:
    void SetUp() override {
        game_.launchToTitle();
        whichLevel = 1;
        engine::Director::instance().replaceScene(HairSalon::scene());
        game_.frame();
        room_ = game_.screen<HairSalon>();
        ASSERT_NE(room_, nullptr);
        born_ = engine::Director::instance().elapsed();
    }
    // Runs until the room is `seconds` old.
    void until(double seconds) { game_.run(float(seconds - (engine::Director::instance().elapsed() - born_))); }
    // A point of the room layer as the finger touches it (the room is drawn squeezed).
    Vec2 world(Vec2 p) const { return room_->convertToWorldSpace(p); }
    // A drag between two room points, one move a frame in steps of about 5 units.
    void drag(Vec2 from, Vec2 to) {
        const int steps = std::max(2, int(from.distance(to) / 5));
        game_.drag(world(from), world(to), steps);
    }
    void tapRoom(Vec2 p) { game_.tap(world(p)); }
    // The centre of a panel item, in room space.
    static Vec2 centre(const engine::Node* n) {
        const engine::Rect b = n->boundingBox();
        return {b.midX(), b.midY()};
    }
    void tapItem(const engine::Node* n) { tapRoom(centre(n)); }
    void nextPage() {
        tapItem(room_->panel().rightArrow());
        game_.run(0.4f);
    }
    int started(const std::string& file, size_t mark) const {
        int n = 0;
        for (const auto& e : game_.audio().startedSince(mark)) n += e.file == file;
        return n;
    }
    // Over the left side of the head, where front strands hang across.
    static constexpr Vec2 kHairFrom{260, 700};
    static constexpr Vec2 kHairTo{200, 600};

    mutable GameHarness game_;
    HairSalon* room_ = nullptr;
    double born_ = 0;
};

TEST_F(HairSalonRoom, OpensWithShampooSqueezedFromTheTopAndTheHairInPlace) {
    EXPECT_EQ(room_->activeTool(), HairTool::Shampoo);
    EXPECT_FLOAT_EQ(room_->scaleY(), 0.85f);
    EXPECT_EQ(room_->anchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(Settinghairsalon, room_->settingPanel());
    EXPECT_NE(ParticleHairSalon, nullptr);
    EXPECT_EQ(room_->hair().count(HairLayer::Front), 162);
    EXPECT_EQ(room_->hair().count(HairLayer::Back), 66);
    // The blow from above the head stacked the front strands over the face.
    for (int i = 0; i < 162; ++i) {
        const int z = room_->hair().sprite(HairLayer::Front, i)->zOrder();
        EXPECT_GT(z, 1200);
        EXPECT_LT(z, 1700);
    }
    EXPECT_EQ(room_->hair().sprite(HairLayer::Back, 0)->zOrder(), 0);
    // Default shape rows that the room must keep as given.
    EXPECT_FLOAT_EQ(room_->hair().sprite(HairLayer::Front, 85)->rotation(), 139.074f);
    EXPECT_FLOAT_EQ(room_->hair().sprite(HairLayer::Front, 85)->scaleY(), 0.65374f);
    EXPECT_EQ(room_->hair().style(HairLayer::Back, 39), 2);
    EXPECT_EQ(room_->hair().style(HairLayer::Back, 47), 1);
    EXPECT_FLOAT_EQ(room_->hair().previousRotation(HairLayer::Back, 56), -160.088f);
    // Only page 1's icons show; the picked shampoo wobbles without its backdrop.
    HairToolPanel& panel = room_->panel();
    EXPECT_TRUE(panel.icon(1)->isVisible() && panel.icon(3)->isVisible());
    EXPECT_FALSE(panel.icon(4)->isVisible());
    EXPECT_GT(panel.icon(1)->numberOfRunningActions(), 0);
    EXPECT_FALSE(panel.iconBackdrop(1)->isVisible());
    EXPECT_TRUE(panel.iconBackdrop(2)->isVisible());
    EXPECT_FALSE(panel.leftArrow()->isVisible());
}

TEST_F(HairSalonRoom, TouchesWaitForTheOpeningClipThenTheShampooFoamsAndIsPraised) {
    until(1.05);
    EXPECT_TRUE(game_.audio().wasStarted(HairSalon::kOpeningClip));
    until(2.5);
    drag(kHairFrom, kHairTo);
    EXPECT_EQ(room_->tools().bubbles()->children().size(), 0u);
    EXPECT_EQ(room_->completionCount(), 0);
    game_.back();  // the back key is still off too
    EXPECT_EQ(game_.screen<HairSalon>(), room_);
    until(3.05);
    const size_t mark = game_.audio().mark();
    drag(kHairFrom, kHairTo);
    EXPECT_GT(room_->tools().bubbles()->children().size(), 0u);
    EXPECT_EQ(room_->completionCount(), 1);
    EXPECT_EQ(started("NICE SHAMPOO .mp3", mark), 1);
    EXPECT_EQ(started("shampoo rub.mp3", mark), 1);  // once per drag, looped
    // The drag ended: the loop stopped, the hand went off-screen, the hint is off.
    for (const auto& e : game_.audio().startedSince(mark))
        if (e.file == "shampoo rub.mp3") {
            EXPECT_TRUE(e.loop);
            EXPECT_TRUE(e.stopped);
        }
    EXPECT_EQ(room_->tools().shampooHand()->position(), HairToolRules::kParked);
    EXPECT_FALSE(room_->isHintEnabled());
    EXPECT_TRUE(room_->settingPanel()->menu()->isVisible());
}

// A finger put down while touches were still off, moved over the hair once they are on:
// not the room's touch, so the shampoo does nothing with it. The next touch foams.
TEST_F(HairSalonRoom, ATouchBegunWhileTouchesWereOffDrivesNoTool) {
    until(2.5);
    ASSERT_FALSE(room_->isTouchEnabled());
    game_.touch(engine::TouchPhase::Began, world(kHairFrom));
    until(3.1);
    ASSERT_TRUE(room_->isTouchEnabled());
    const size_t mark = game_.audio().mark();
    for (int k = 1; k <= 20; ++k)
        game_.touch(engine::TouchPhase::Moved, world(kHairFrom + (kHairTo - kHairFrom) * (float(k) / 20)));
    EXPECT_EQ(room_->tools().bubbles()->children().size(), 0u);
    EXPECT_EQ(room_->completionCount(), 0);
    EXPECT_EQ(started("shampoo rub.mp3", mark), 0);
    game_.touch(engine::TouchPhase::Ended, world(kHairTo));
    drag(kHairFrom, kHairTo);
    EXPECT_GT(room_->tools().bubbles()->children().size(), 0u);
    EXPECT_EQ(room_->completionCount(), 1);
}

TEST_F(HairSalonRoom, PraiseWaitsFiveSecondsAfterEachClip) {
    until(3.2);
    drag(kHairFrom, kHairTo);  // first use: the tool's own clip
    EXPECT_TRUE(room_->isPraiseBusy());
    const size_t mark = game_.audio().mark();
    game_.run(4.0f);
    drag(kHairFrom, kHairTo);
    EXPECT_TRUE(game_.audio().startedSince(mark).size() == 1u);  // only the loop sound
    game_.run(1.2f);
    EXPECT_FALSE(room_->isPraiseBusy());
    const size_t mark2 = game_.audio().mark();
    drag(kHairFrom, kHairTo);
    const std::set<std::string> praise = {"BEAUTIFUL .mp3", "GOOD JOB .mp3", "SUPER COOL .mp3", "SUPERB .mp3",
                                          "GREAT .mp3",     "AMAZING .mp3",  "GOOD 1.mp3",      "VERY NICE .mp3",
                                          "SO GOOD.mp3 ",   "WOW .mp3",      "NICE .mp3",       "TOO GOOD.mp3"};
    int praised = 0;
    for (const auto& e : game_.audio().startedSince(mark2)) praised += int(praise.count(e.file));
    EXPECT_EQ(praised, 1);
    EXPECT_EQ(room_->completionCount(), 1);  // the same tool never counts twice
}

TEST_F(HairSalonRoom, PagingSelectsEachPagesFirstToolAndClearsBubblesAndDrops) {
    until(3.2);
    HairToolPanel& panel = room_->panel();
    drag(kHairFrom, kHairTo);
    ASSERT_GT(room_->tools().bubbles()->children().size(), 0u);
    struct Page { int page; HairTool tool; };
    const Page pages[] = {{2, HairTool::GrowthOil}, {3, HairTool::Scissors}, {4, HairTool::Straightener},
                          {5, HairTool::Colour},    {6, HairTool::Colour}};
    for (const Page& p : pages) {
        tapItem(panel.rightArrow());
        EXPECT_EQ(panel.page(), p.page);
        EXPECT_EQ(room_->activeTool(), p.tool);
        EXPECT_TRUE(panel.leftArrow()->isVisible());
        // The arrow bounces for 0.3 s and takes no tap meanwhile.
        tapItem(panel.rightArrow());
        EXPECT_EQ(panel.page(), p.page);
        game_.run(0.4f);
        EXPECT_EQ(room_->tools().bubbles()->children().size(), 0u);
    }
    EXPECT_EQ(room_->currentColour(), bottleColour(7));
    EXPECT_FALSE(panel.rightArrow()->isVisible());
    EXPECT_TRUE(panel.bottle(7)->isVisible() && panel.cap(12)->isVisible());
    EXPECT_FALSE(panel.bottle(1)->isVisible());
    EXPECT_GT(panel.cap(7)->numberOfRunningActions(), 0);
    EXPECT_FALSE(panel.bottleBackdrop(7)->isVisible());
    EXPECT_TRUE(panel.bottleBackdrop(8)->isVisible());
    // A bottle tap picks its colour; the one before stops wobbling and gets its backdrop.
    tapItem(panel.bottle(9));
    EXPECT_EQ(room_->currentColour(), bottleColour(9));
    EXPECT_EQ(panel.bottle(7)->numberOfRunningActions(), 0);
    EXPECT_TRUE(panel.bottleBackdrop(7)->isVisible());
    EXPECT_EQ(panel.bottle(9)->anchorPoint(), Vec2(0.5f, 0.3f));
    // Back to page 1: no left arrow, the shampoo again.
    for (int k = 0; k < 5; ++k) {
        tapItem(panel.leftArrow());
        game_.run(0.4f);
    }
    EXPECT_EQ(panel.page(), 1);
    EXPECT_EQ(room_->activeTool(), HairTool::Shampoo);
    EXPECT_FALSE(panel.leftArrow()->isVisible());
}

TEST_F(HairSalonRoom, TappingIconsLiftsThemAndTheWobblingOneTakesNoTap) {
    until(3.2);
    HairToolPanel& panel = room_->panel();
    const Vec2 showerHome = panel.icon(3)->position();
    tapItem(panel.icon(3));  // lifted by moving up 35
    EXPECT_EQ(room_->activeTool(), HairTool::Shower);
    EXPECT_EQ(panel.selectedTool(), 3);
    game_.run(0.4f);
    EXPECT_NEAR(panel.icon(3)->position().y, showerHome.y + 35, 0.01);
    EXPECT_EQ(panel.icon(3)->anchorPoint(), Vec2(0.7f, 0.85f));
    EXPECT_FALSE(panel.iconBackdrop(3)->isVisible());
    EXPECT_TRUE(panel.iconBackdrop(1)->isVisible());  // the shampoo went back home
    EXPECT_EQ(panel.icon(1)->numberOfRunningActions(), 0);
    const size_t mark = game_.audio().mark();
    tapItem(panel.icon(3));
    EXPECT_EQ(started("Tap button.mp3", mark), 0);
    tapItem(panel.icon(2));  // lifted by its anchor
    EXPECT_EQ(room_->activeTool(), HairTool::Towel);
    EXPECT_EQ(panel.icon(2)->anchorPoint(), Vec2(0.5f, 0.3f));
    // The shower icon keeps its own anchor through the reset.
    EXPECT_EQ(panel.icon(3)->anchorPoint(), Vec2(0.7f, 0.85f));
    EXPECT_EQ(panel.icon(3)->position(), showerHome);
    EXPECT_EQ(started("Tap button.mp3", mark), 1);
}

TEST_F(HairSalonRoom, ADragThatEndsOverTheArrowOrAnIconOnlyEndsTheStep) {
    until(3.2);
    HairToolPanel& panel = room_->panel();
    drag(kHairFrom, centre(panel.rightArrow()));
    EXPECT_EQ(panel.page(), 1);
    drag(kHairFrom, centre(panel.icon(2)));
    EXPECT_EQ(room_->activeTool(), HairTool::Shampoo);
    // A plain tap on the arrow does page.
    tapItem(panel.rightArrow());
    EXPECT_EQ(panel.page(), 2);
}

TEST_F(HairSalonRoom, ATouchThatBeginsOnAToolCarriesThatToolOntoTheHair) {
    until(3.2);
    HairToolPanel& panel = room_->panel();
    // Each row: the pages to turn, the item the finger starts on, the tool it carries.
    struct Case { int turns; bool bottle; int item; HairTool tool; const char* loop; };
    const Case cases[] = {
        {0, false, 2, HairTool::Towel, "towel.mp3"},
        {1, false, 5, HairTool::Comb, "comb.mp3"},
        {3, true, 3, HairTool::Colour, "spray.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        for (int k = 0; k < c.turns; ++k) nextPage();
        game_.run(HairSalon::kPraiseSeconds);  // the spray counts only once no clip is busy
        const engine::Sprite* item = c.bottle ? panel.bottle(c.item) : panel.icon(c.item);
        const size_t mark = game_.audio().mark();
        drag(centre(item), kHairTo);
        EXPECT_EQ(room_->activeTool(), c.tool);
        if (c.bottle) EXPECT_EQ(room_->currentColour(), bottleColour(c.item));
        else EXPECT_EQ(panel.selectedTool(), c.item);
        // Picked as a tap picks (one click, the item lifted and wobbling), then used.
        EXPECT_EQ(started("Tap button.mp3", mark), 1);
        EXPECT_GT(item->numberOfRunningActions(), 0);
        EXPECT_EQ(started(c.loop, mark), 1);
        EXPECT_TRUE(room_->isToolUsed(c.tool));
    }
    // The wobbling item takes no touch: starting on it again just uses it again.
    const size_t mark = game_.audio().mark();
    drag(centre(panel.bottle(3)), kHairFrom);
    EXPECT_EQ(started("Tap button.mp3", mark), 0);
    EXPECT_EQ(started("spray.mp3", mark), 1);
}

TEST_F(HairSalonRoom, ADragFromTheDryerIconBlowsFromItsFirstMoment) {
    until(3.2);
    nextPage();
    game_.touch(engine::TouchPhase::Began, world(centre(room_->panel().icon(6))));
    EXPECT_EQ(room_->activeTool(), HairTool::Dryer);
    EXPECT_GT(room_->face().leftEye()->numberOfRunningActions(), 0);
    game_.touch(engine::TouchPhase::Ended, world(kHairTo));
    EXPECT_EQ(room_->face().leftEye()->numberOfRunningActions(), 0);
}

TEST_F(HairSalonRoom, DryerFluttersTheHairAndPuffsTheFaceWhileHeld) {
    until(3.2);
    nextPage();
    tapItem(room_->panel().icon(6));
    ASSERT_EQ(room_->activeTool(), HairTool::Dryer);
    const engine::Vec2 p = world({300, 620});
    game_.touch(engine::TouchPhase::Began, p);
    EXPECT_GT(room_->hair().sprite(HairLayer::Front, 0)->numberOfRunningActions(), 0);
    EXPECT_GT(room_->face().leftEye()->numberOfRunningActions(), 0);
    for (int k = 1; k <= 6; ++k) game_.touch(engine::TouchPhase::Moved, world({300.0f + 12 * k, 620}));
    const auto& blown = *room_->hair().sprite(HairLayer::Front, 40);
    EXPECT_EQ(blown.zOrder(), int(1800 - room_->hair().root(HairLayer::Front, 40).distance({372, 620})));
    game_.touch(engine::TouchPhase::Ended, world({372, 620}));
    EXPECT_EQ(room_->hair().sprite(HairLayer::Front, 0)->numberOfRunningActions(), 0);
    EXPECT_EQ(room_->face().leftEye()->numberOfRunningActions(), 0);
    EXPECT_EQ(room_->face().lips()->texture()->name(), "Hairsalon_Lips_Normal.png");
    EXPECT_EQ(room_->tools().dryerEmitter()->position(), HairToolRules::kParked);
}

TEST_F(HairSalonRoom, AllThirteenToolsCelebrateOnceAndTheNextButtonPulses) {
    until(3.2);
    HairToolPanel& panel = room_->panel();
    // Each tool over the hair, waiting out the praise so the spray can count.
    auto use = [&](const engine::Node* item) {
        if (item) tapItem(item);
        drag(kHairFrom, kHairTo);
        game_.run(5.2f);
    };
    use(nullptr);  // shampoo
    use(panel.icon(2));
    use(panel.icon(3));
    nextPage();
    use(nullptr);  // growth oil
    use(panel.icon(5));
    use(panel.icon(6));
    nextPage();
    use(nullptr);  // scissors
    use(panel.icon(8));
    use(panel.icon(12));
    nextPage();
    use(nullptr);  // straightener
    use(panel.icon(10));
    // The twelfth: then the spray counts only once the praise is over.
    tapItem(panel.icon(11));
    drag({420, 740}, {520, 640});
    EXPECT_EQ(room_->completionCount(), 12);
    nextPage();
    drag({420, 740}, {520, 640});
    EXPECT_FALSE(room_->isToolUsed(HairTool::Colour));
    const size_t mark = game_.audio().mark();
    game_.run(5.2f);
    EXPECT_EQ(started(HairSalon::kClosingClip, mark), 0);
    drag({420, 740}, {520, 640});
    EXPECT_EQ(room_->completionCount(), 13);
    EXPECT_EQ(started("NICE COLOR .mp3", mark), 1);
    // 3 s after the step that counted it, which came about 0.45 s into the drag.
    game_.run(2.3f);
    EXPECT_EQ(started(HairSalon::kClosingClip, mark), 0);
    game_.run(0.4f);
    EXPECT_EQ(started(HairSalon::kClosingClip, mark), 1);
    EXPECT_GT(room_->settingPanel()->item(SettingPanel::kNext)->numberOfRunningActions(), 0);
    game_.run(2.1f);
    EXPECT_TRUE(game_.audio().wasStarted("particle.mp3"));
    game_.run(6.0f);
    drag({420, 740}, {520, 640});
    game_.run(3.5f);
    EXPECT_EQ(started(HairSalon::kClosingClip, mark), 1);
}

// A cut must be seen: every piece a cutting tool drops has a strand's width and a
// length above nothing, also when the tool stubs a strand (trimmer) or wipes out a
// short one or a stub (laser) -- then the whole strand falls, as it was before its stub.
TEST_F(HairSalonRoom, EveryCuttingToolDropsPiecesThatCanBeSeen) {
    until(3.2);
    nextPage();
    nextPage();
    HairStrands& hair = room_->hair();
    struct Tally {
        int stubs = 0, hidden = 0, pieces = 0, unseen = 0;
    };
    const auto tally = [&] {
        Tally t;
        std::set<const engine::Node*> strands;
        for (HairLayer l : {HairLayer::Front, HairLayer::Back})
            for (int i = 0; i < hair.count(l); ++i) {
                const engine::Sprite* s = hair.sprite(l, i);
                strands.insert(s);
                t.stubs += !hair.isUsable(l, i);
                t.hidden += !s->isVisible();
            }
        for (const auto& child : room_->children()) {
            const auto* s = dynamic_cast<const engine::Sprite*>(child.get());
            if (!s || strands.count(s)) continue;
            bool strandPicture = false;
            for (int style = 1; style <= 3; ++style)
                for (int frame = 1; frame <= 2; ++frame)
                    strandPicture |= s->texture() == hair.styleTexture(style, frame);
            if (!strandPicture) continue;
            ++t.pieces;
            t.unseen += s->scaleX() < 0.5f || s->scaleY() <= 0;
        }
        return t;
    };
    // Over the left hairline, close to the roots: the scissors leave short strands there,
    // the trimmer stubs them and the laser wipes the stubs out.
    const Vec2 from{228, 610}, to{250, 690};
    struct Pass {
        const char* what;
        int icon;  // 0: the page's first tool, already active
    };
    for (const Pass& pass : {Pass{"scissors", 0}, Pass{"trimmer", 8}, Pass{"laser", 12}}) {
        SCOPED_TRACE(pass.what);
        if (pass.icon) tapItem(room_->panel().icon(pass.icon));
        int taken = 0, dropped = 0;
        for (int stroke = 0; stroke < 2; ++stroke) {
            const Tally before = tally();
            drag(from, to);  // about 0.3 s: every piece of the stroke is still falling
            const Tally after = tally();
            EXPECT_EQ(after.unseen, 0);
            taken += (after.stubs - before.stubs) + (after.hidden - before.hidden);
            dropped += after.pieces;
            game_.run(0.6f);
            EXPECT_EQ(tally().pieces, 0);
        }
        EXPECT_GT(dropped, 0);
        EXPECT_GE(dropped, taken);  // every stubbed or wiped-out strand dropped its piece
        if (pass.icon) {
            EXPECT_GT(taken, 0);
        }
    }
}

TEST_F(HairSalonRoom, BackKeyAfterThreeSecondsLeadsToTheHub) {
    until(3.1);
    game_.back();
    game_.run(1.6f);
    EXPECT_NE(game_.screen<LevelScreen>(), nullptr);
}

}  // namespace

// The one table every part of the room reads: a new row that leaves out a picture, puts
// two icons in one place or has no rule shows up here rather than as a magenta checker,
// two icons drawn over each other or a tool that does nothing.
TEST_F(HairSalonRoom, EveryToolRowIsCompleteAndEveryIconHasItsOwnPlace) {
    const engine::FileUtils& files = engine::FileUtils::instance();
    std::set<std::pair<int, int>> places;
    int icons = 0;
    for (int k = 1; k <= kHairToolCount; ++k) {
        const HairToolRow& row = hairToolTable()[size_t(k)];
        SCOPED_TRACE(k);
        EXPECT_EQ(static_cast<int>(row.tool), k);
        EXPECT_NE(row.rule, nullptr);
        ASSERT_NE(row.backdrop, nullptr);
        EXPECT_TRUE(files.contentExists(row.backdrop)) << row.backdrop;
        EXPECT_TRUE(files.contentExists(row.loopSound)) << row.loopSound;
        if (row.voice) {
            EXPECT_TRUE(files.contentExists(row.voice)) << row.voice;
        }
        if (!row.icon) continue;
        ++icons;
        EXPECT_TRUE(files.contentExists(row.icon)) << row.icon;
        EXPECT_GE(row.page, 1);
        EXPECT_LE(row.page, 4) << "pages 5 and 6 hold the bottles";
        EXPECT_TRUE(places.insert({row.page, row.slot}).second) << "two icons in one place";
    }
    // Each icon page is filled from the left with no gap, and the panel shows them in that order.
    int shown = 0;
    for (int page = 1; page <= HairToolPanel::kPages; ++page) {
        const std::vector<HairTool> onPage = panelIconsOn(page);
        for (size_t slot = 0; slot < onPage.size(); ++slot)
            EXPECT_EQ(hairToolRow(onPage[slot]).slot, int(slot)) << "page " << page;
        shown += int(onPage.size());
    }
    EXPECT_EQ(shown, icons);
    EXPECT_EQ(hairToolRow(HairTool::None).rule, nullptr);
}
