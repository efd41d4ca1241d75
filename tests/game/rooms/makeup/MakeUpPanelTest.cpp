/*
 * Taps the tool bar, its arrows and the side panel's thumbnails, and checks the panel state, the
 * pulsing buttons and the items that appear on the face. A choice is stored in a global such as
 * eyeBallNo or hairNo, with 0 for nothing worn, and a new room dresses the face from these
 * globals; tests that need worn items therefore set them before open(). A category button has to
 * open the side panel before its thumbnails can be tapped. The tap helpers then run 0.7 s, long
 * enough for slides and flights to end and for the next pick to be accepted.
 */
#include <functional>

#include "engine/base/Log.h"
#include "game/shell/GameState.h"
#include "tests/game/rooms/makeup/MakeUpFixture.h"

namespace {

using MakeUpPanel = MakeUpFixture;
using makeup::Step;

TEST_F(MakeUpPanel, ACategoryButtonOpensTheSidePanelSwitchesItAndClosesItAgain) {
    ready();
    MakeUpToolBar& bar = room_->bar();
    tapMain(1);
    EXPECT_EQ(bar.openCategory(), 1);
    EXPECT_FLOAT_EQ(bar.sidePanel()->scaleX(), 1);
    // The side panel shows five thumbnails at a time; the sixth belongs to the second side page
    // and stays at scale 0 until the side arrow is used.
    for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(bar.thumbnail(1, n)->scale(), 1) << n;
    EXPECT_FLOAT_EQ(bar.thumbnail(1, 6)->scale(), 0);
    EXPECT_GT(bar.mainTool(1)->numberOfRunningActions(), 0);  // the open category's button pulses
    // The liner button switches the open panel to its thumbnails.
    tapMain(2);
    EXPECT_EQ(bar.openCategory(), 2);
    EXPECT_FLOAT_EQ(bar.sidePanel()->scaleX(), 1);
    EXPECT_FLOAT_EQ(bar.thumbnail(1, 1)->scale(), 0);
    EXPECT_FLOAT_EQ(bar.thumbnail(2, 1)->scale(), 1);
    EXPECT_EQ(bar.mainTool(1)->numberOfRunningActions(), 0);
    EXPECT_GT(bar.extraTool(1)->numberOfRunningActions(), 0);  // the liner pen stands for its button
    // The same button again closes it.
    tapMain(2);
    EXPECT_EQ(bar.openCategory(), 0);
    EXPECT_FLOAT_EQ(bar.sidePanel()->scaleX(), 0);
    EXPECT_FLOAT_EQ(bar.thumbnail(2, 1)->scale(), 0);
}

TEST_F(MakeUpPanel, PagingClosesThePanelAndStopsAtBothEndsWhileSelectionPulsesGoOn) {
    ready();
    MakeUpToolBar& bar = room_->bar();
    // Page 1: the previous arrow is dimmed and does nothing.
    EXPECT_EQ(bar.arrow(MakeUpToolBar::kPrevious)->opacity(), 150);
    tapNode(bar.arrow(MakeUpToolBar::kPrevious));
    EXPECT_EQ(bar.page(), 1);
    tapMain(1);
    // The panel has to be open at this point, or the check that paging closes it would prove
    // nothing.
    ASSERT_EQ(bar.openCategory(), 1);
    tapNode(bar.arrow(MakeUpToolBar::kNext));
    EXPECT_EQ(bar.page(), 2);
    EXPECT_EQ(bar.openCategory(), 0);
    game_.run(0.3f);
    EXPECT_FLOAT_EQ(bar.sidePanel()->scaleX(), 0);
    EXPECT_EQ(bar.pageLayer(2)->position(), Vec2(0, 0));
    // A page that has been passed rests one screen width to the left, and its scale of 0 keeps it
    // from showing.
    EXPECT_EQ(bar.pageLayer(1)->position(), Vec2(-768, 0));
    EXPECT_FLOAT_EQ(bar.pageLayer(1)->scale(), 0);
    EXPECT_EQ(bar.arrow(MakeUpToolBar::kPrevious)->opacity(), 255);
    // An arrow tap within 0.6 s of the last one is ignored.
    game_.tap(GameHarness::centreOf(bar.arrow(MakeUpToolBar::kNext)));
    game_.tap(GameHarness::centreOf(bar.arrow(MakeUpToolBar::kNext)));
    // Two taps from page 2 would reach page 4 if the second one counted.
    EXPECT_EQ(bar.page(), 3);
    // Lets the 0.6 s lock run out before turnTo taps the same arrow.
    game_.run(0.7f);
    turnTo(12);
    EXPECT_EQ(bar.arrow(MakeUpToolBar::kNext)->opacity(), 150);
    tapNode(bar.arrow(MakeUpToolBar::kNext));
    EXPECT_EQ(bar.page(), 12);
    EXPECT_EQ(bar.pageLayer(12)->position(), Vec2(0, 0));
    // The default eyebrow shape and lash types still pulse after all that.
    for (int n : {3, 10, 16}) EXPECT_GT(bar.mainTool(n)->numberOfRunningActions(), 0) << n;
    // Paging back sends the tools home.
    turnTo(11);
    EXPECT_EQ(bar.mainTool(52)->position(), bar.mainHome(52));
}

TEST_F(MakeUpPanel, TheSidePageFollowsTheCurrentChoice) {
    struct Case {
        int hair;
        int page;
        // How many thumbnails come before the first one shown: 5 means that 6 to 10 are visible.
        int first;
    };
    // Hair 8 lies on the second side page, and hair 5 is the last one on the first. The case for
    // page 1 comes last because the arrow checks after the loop start from that page.
    for (const Case& c : {Case{8, 2, 5}, Case{5, 1, 0}}) {
        hairNo = c.hair;
        open();
        ready();
        turnTo(11);
        tapMain(52);
        // Fetched inside the loop, since open() replaces the room and its tool bar with it.
        MakeUpToolBar& bar = room_->bar();
        EXPECT_EQ(bar.sidePage(), c.page);
        EXPECT_EQ(bar.firstVisible(), c.first);
        EXPECT_GT(bar.thumbnail(3, c.hair)->numberOfRunningActions(), 0);  // the worn one pulses
        for (int n = 1; n <= 10; ++n) {
            const bool shown = n > c.first && n <= c.first + 5;
            // Hair thumbnails rest at 0.7 instead of 1. The worn one is pulsing, so its scale may
            // be up to 0.11 off when it is read; a hidden one has to be exactly 0.
            EXPECT_NEAR(bar.thumbnail(3, n)->scale(), shown ? 0.7f : 0.0f, shown ? 0.11f : 0.0f) << n;
        }
        EXPECT_EQ(bar.arrow(MakeUpToolBar::kSideUp)->opacity(), c.page == 2 ? 255 : 150);
        EXPECT_EQ(bar.arrow(MakeUpToolBar::kSideDown)->opacity(), c.page == 2 ? 150 : 255);
    }
    // The side arrows turn the five shown.
    MakeUpToolBar& bar = room_->bar();
    tapNode(bar.arrow(MakeUpToolBar::kSideDown));
    EXPECT_EQ(bar.sidePage(), 2);
    EXPECT_FLOAT_EQ(bar.thumbnail(3, 1)->scale(), 0);
    EXPECT_FLOAT_EQ(bar.thumbnail(3, 7)->scale(), 0.7f);
    tapNode(bar.arrow(MakeUpToolBar::kSideUp));
    EXPECT_EQ(bar.sidePage(), 1);
    EXPECT_FLOAT_EQ(bar.thumbnail(3, 7)->scale(), 0);
}

TEST_F(MakeUpPanel, AChoiceFliesOnShowsUpAndTheSameChoiceTakesItOff) {
    ready();
    tapMain(1);
    // A bare tap without the usual wait, so that the flying lens is caught at its starting point.
    // The choice and its step already count while the lens is in the air.
    game_.tap(GameHarness::centreOf(room_->bar().thumbnail(1, 4)));
    EXPECT_EQ(eyeBallNo, 4);
    EXPECT_TRUE(room_->step(Step::Lens));
    EXPECT_EQ(room_->look().flyer(1, 0)->position(), makeup::flyStart(1, 4));
    // Tapped again at once: the thumbnails wait until the lens is shown.
    game_.tap(GameHarness::centreOf(room_->bar().thumbnail(1, 4)));
    // Had the second tap been taken, it would have removed the lens and left 0 here.
    EXPECT_EQ(eyeBallNo, 4);
    game_.run(0.7f);
    EXPECT_EQ(room_->part(2)->texture()->name(), "Makeup_Lence 4_Use.png");
    EXPECT_EQ(room_->part(3)->texture()->name(), "Makeup_Lence 4_Use.png");
    EXPECT_EQ(room_->look().flyer(1, 1)->opacity(), 0);
    tapThumb(1, 4);
    EXPECT_EQ(eyeBallNo, 0);
    EXPECT_EQ(room_->part(2)->texture()->name(), "makeUp_character_2.png");
    EXPECT_EQ(room_->part(3)->texture()->name(), "makeUp_character_3.png");
    EXPECT_TRUE(room_->step(Step::Lens));  // taking it off keeps the step

    // Liner 2, then 7 from the second side page, replaces it.
    tapMain(2);
    tapThumb(2, 2);
    EXPECT_TRUE(room_->look().liner()->isVisible());
    // The drawn liner and part 6 of the face take turns: one is hidden while the other shows, and
    // taking the liner off brings part 6 back.
    EXPECT_FALSE(room_->part(6)->isVisible());
    tapNode(room_->bar().arrow(MakeUpToolBar::kSideDown));
    tapThumb(2, 7);
    EXPECT_EQ(eyeLinerNo, 7);
    EXPECT_EQ(room_->look().liner()->texture()->name(), "Eye Liner Use_7.png");
    EXPECT_GT(room_->bar().thumbnail(2, 7)->numberOfRunningActions(), 0);
    EXPECT_EQ(room_->bar().thumbnail(2, 2)->numberOfRunningActions(), 0);
    tapThumb(2, 7);
    EXPECT_FALSE(room_->look().liner()->isVisible());
    EXPECT_TRUE(room_->part(6)->isVisible());
}

TEST_F(MakeUpPanel, LashesGoOnInTheChosenColourAndTheSameButtonTakesThemOff) {
    ready();
    turnTo(3);
    tapMain(11);
    EXPECT_EQ(room_->look().selectedLashType(3), 2);
    // The colour buttons wear pictures of the selected type, named type first and colour second.
    // Tool 11 selects type 2 and tool 15 is colour 3, hence 2_3.
    EXPECT_EQ(room_->bar().mainTool(15)->texture()->name(), "Eyelash_Pattern_2_3.png");
    EXPECT_EQ(eyeLashNo, 0);  // a type alone applies nothing
    tapMain(15);
    EXPECT_EQ(eyeLashNo, 2);
    EXPECT_EQ(eyeLashColorNo, 3);
    EXPECT_TRUE(room_->look().lashes()->isVisible());
    EXPECT_FALSE(room_->part(7)->isVisible());
    EXPECT_EQ(room_->look().lashes()->texture()->name(), "Makeup_Eye Lash 2_3.png");
    EXPECT_TRUE(room_->step(Step::EyeLashes));
    tapMain(15);
    EXPECT_EQ(eyeLashNo, 0);
    EXPECT_FALSE(room_->look().lashes()->isVisible());
    EXPECT_TRUE(room_->part(7)->isVisible());
    tapMain(15);
    // The tap before this one put colour 3 back on. Only the same type and colour together take
    // lashes off, so colour 1 replaces it.
    tapMain(13);  // another colour of the same type recolours them
    EXPECT_EQ(eyeLashNo, 2);
    EXPECT_EQ(eyeLashColorNo, 1);
    EXPECT_EQ(room_->look().lashes()->texture()->name(), "Makeup_Eye Lash 2_1.png");
    // Page 4 has its own types.
    turnTo(4);
    // Type numbers run on from page 3, so this button selects type 6, while tool 20 is colour 2 on
    // this page. The new lashes replace the worn 2_1 directly.
    tapMain(18);
    tapMain(20);
    EXPECT_EQ(eyeLashNo, 6);
    EXPECT_EQ(room_->look().lashes()->texture()->name(), "Makeup_Eye Lash 6_2.png");
}

// The newest burst of the room's celebration layer, where it shows on the screen.
engine::Vec2 lastBurstOnScreen() {
    engine::Node* layer = particle3;
    // With no layer or no burst yet, the result is a point away from the items, so the comparison
    // fails instead of reading an empty list.
    if (!layer || layer->children().empty()) return {-1, -1};
    return layer->convertToWorldSpace(layer->children().back()->position());
}

// Each item's burst goes off on the item as the screen shows it, and the lashes' flight
// starts under the finger that tapped their colour.
TEST_F(MakeUpPanel, EachItemsBurstGoesOffOnTheItemAndTheLashesFlyFromTheFinger) {
    ready();
    // `at` is a function so that the position is read after the item has been put on, not when the
    // table is built.
    struct Case { int category; const char* item; std::function<Vec2()> at; };
    MakeUpLook& look = room_->look();
    // The lens has no single node of its own here, so its burst is expected at the liner's
    // position; the hair's is expected 400 units above the hair's position.
    const Case cases[] = {
        {1, "lens", [&] { return look.liner()->position(); }},
        {2, "liner", [&] { return look.liner()->position(); }},
        {3, "hair", [&] { return look.hair()->position() + Vec2(0, 400); }},
        {4, "crown", [&] { return look.crown()->position(); }},
        {5, "earrings", [&] { return look.earrings()->position(); }},
        {6, "necklace", [&] { return look.necklace()->position(); }},
    };
    for (const Case& c : cases) {
        // The category leads to its button and the button to its page: category 3 opens with tool
        // 52, which is on page 11.
        const int opener = makeup::categoryOpener(c.category);
        turnTo(makeup::mainToolPage(opener));
        tapMain(opener);
        tapThumb(c.category, 3);
        // Item positions are in the character layer, which is moved and squeezed, so both points
        // are turned into screen points before they are compared.
        const Vec2 burst = lastBurstOnScreen(), item = charWorld(c.at());
        EXPECT_NEAR(burst.x, item.x, 0.01) << c.item;
        EXPECT_NEAR(burst.y, item.y, 0.01) << c.item;
    }
    turnTo(3);
    tapMain(11);
    const Vec2 finger = GameHarness::centreOf(room_->bar().mainTool(15));
    // Press and release are sent apart so that the flyer's position can be read at the start of
    // its flight.
    game_.touch(engine::TouchPhase::Began, finger);
    const Vec2 start = room_->character()->convertToWorldSpace(look.lashFlyer()->position());
    game_.touch(engine::TouchPhase::Ended, finger);
    EXPECT_NEAR(start.x, finger.x, 0.01);
    EXPECT_NEAR(start.y, finger.y, 0.01);
    game_.run(0.7f);
    const Vec2 burst = lastBurstOnScreen(), lashes = charWorld(look.lashes()->position());
    EXPECT_NEAR(burst.x, lashes.x, 0.01);
    EXPECT_NEAR(burst.y, lashes.y, 0.01);
}

TEST_F(MakeUpPanel, WornItemsComeBackAndRestoredLashesAreNotTakenOffByTheFirstTap) {
    // Set before open(), because the room reads them as it is built. The crown's 0 covers the case
    // of nothing worn.
    eyeBallNo = 3;
    eyeLinerNo = 5;
    hairNo = 2;
    crownNo = 0;
    earingNo = 9;
    eyeLashNo = 2;
    eyeLashColorNo = 3;
    open();
    // Read right after opening, without ready(): worn items are in place from the start and do not
    // fly on again.
    EXPECT_EQ(room_->part(2)->texture()->name(), "Makeup_Lence 3_Use.png");
    EXPECT_EQ(room_->look().liner()->texture()->name(), "Eye Liner Use_5.png");
    EXPECT_FALSE(room_->part(6)->isVisible());
    EXPECT_TRUE(room_->look().hair()->isVisible());
    EXPECT_FALSE(room_->part(11)->isVisible());
    EXPECT_FALSE(room_->look().crown()->isVisible());
    EXPECT_EQ(room_->look().earrings()->texture()->name(), "Earing 9_Use.png");
    EXPECT_FALSE(room_->look().necklace()->isVisible());
    EXPECT_TRUE(room_->look().lashes()->isVisible());
    EXPECT_FALSE(room_->part(7)->isVisible());
    // The worn lash type is the selected one of its page, pulse and colour pictures too.
    EXPECT_EQ(room_->look().selectedLashType(3), 2);
    EXPECT_GT(room_->bar().mainTool(11)->numberOfRunningActions(), 0);
    EXPECT_EQ(room_->bar().mainTool(10)->numberOfRunningActions(), 0);
    EXPECT_EQ(room_->bar().mainTool(15)->texture()->name(), "Eyelash_Pattern_2_3.png");
    ready();
    turnTo(3);
    tapMain(15);
    // Type 2 in colour 3 is exactly what is worn, and within one visit a second tap on it would
    // take the lashes off. On restored lashes the first tap applies them instead, and
    // appliedLashType is 2 afterwards.
    EXPECT_EQ(eyeLashNo, 2);
    EXPECT_TRUE(room_->look().lashes()->isVisible());
    EXPECT_EQ(room_->look().appliedLashType(), 2);
}

}  // namespace
