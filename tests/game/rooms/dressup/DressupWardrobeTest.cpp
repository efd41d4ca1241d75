/*
 * Exercises the wardrobe through taps: a category button selects a shelf and brings its panel in,
 * the page buttons fold and unfold thumbnails, and a tapped thumbnail sends a copy flying to the
 * girl. The item's global number changes with the tap, but the worn picture changes only when the
 * copy lands, so tests check the two at different times. Touch is locked after most of these
 * steps, and the fixture's select() and choose() wait the locks out. Tests that tap directly must
 * run the clock themselves.
 */
#include "engine/assets/TextureCache.h"
#include "game/effects/ParticleSetup.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/NumberedName.h"
#include "tests/game/rooms/dressup/DressupFixture.h"

namespace {

using engine::Vec2;
using namespace dressup;

// Adds nothing to the fixture; its own name keeps these tests in a gtest suite apart from the
// room's.
class Wardrobe : public DressupFixture {};

TEST_F(Wardrobe, OpensOnTheHairWithTheOtherButtonsSlidingIn) {
    enter();
    EXPECT_EQ(wardrobe().selectedCategory(), kHair);
    EXPECT_EQ(name(wardrobe().shelf(1).button.get()), "Dressup_BtnOn1.png");
    // Left of the screen's edge at the start, with its centre at x -17; the button slides in to
    // categoryButtonAt(3) by 1.05 s.
    EXPECT_EQ(wardrobe().shelf(3).button->position(), Vec2(-17, 500));
    EXPECT_EQ(wardrobe().shelf(1).panel->position(), DressupWardrobe::kPanelParked);
    EXPECT_EQ(wardrobe().upButton()->opacity(), 150);
    until(0.75);
    EXPECT_EQ(wardrobe().shelf(1).panel->position(), DressupWardrobe::kPanelShown);
    EXPECT_EQ(wardrobe().upButton()->position(), DressupWardrobe::kUpShown);
    EXPECT_EQ(wardrobe().downButton()->position(), DressupWardrobe::kDownShown);
    until(1.05);
    for (int c = 1; c <= kCategoryCount; ++c) {
        EXPECT_EQ(wardrobe().shelf(c).button->position(), categoryButtonAt(c)) << c;
        EXPECT_EQ(wardrobe().shelf(c).thumbs.size(), size_t(kItemCount));
        for (int n = 1; n <= kItemCount; ++n) {
            EXPECT_EQ(thumb(c, n)->position(), thumbnailAt(c, n));
            // Items off the current page are folded to zero width, not hidden, so scaleX tells
            // which page is showing.
            EXPECT_FLOAT_EQ(thumb(c, n)->scaleX(), n <= kItemsPerPage ? 1.0f : 0.0f);
            // The dress's 0.9 height is given to a thumbnail when its page is shown, so those on
            // the second page are still at 1.0 here.
            EXPECT_FLOAT_EQ(thumb(c, n)->scaleY(), c == kDress && n <= kItemsPerPage ? 0.9f : 1.0f);
        }
    }
    // The loop compares with thumbnailAt() itself and would pass with a wrong table; these fixed
    // points pin some of its values.
    EXPECT_EQ(thumbnailAt(kHair, 8), Vec2(96, 340));
    EXPECT_EQ(thumbnailAt(kShoes, 7), Vec2(96, 490));
    EXPECT_EQ(thumbnailAt(kEarrings, 9), Vec2(96, 230));
}

// Selection and button pictures change with the tap, but the panel stays parked for a moment and
// arrives within 0.2 s.
TEST_F(Wardrobe, ACategoryButtonShowsItsPanelAfterAMomentAndLocksTouch) {
    enterSettled();
    size_t mark = game_.audio().mark();
    tapNode(wardrobe().shelf(kHair).button.get());
    EXPECT_TRUE(game_.audio().startedSince(mark).empty()) << "the selected category's button does nothing";

    tapNode(wardrobe().shelf(kShoes).button.get());
    EXPECT_EQ(started(DressupWardrobe::kTapSound, mark), 1);
    EXPECT_EQ(wardrobe().selectedCategory(), kShoes);
    EXPECT_EQ(name(wardrobe().shelf(kShoes).button.get()), "Dressup_BtnOn4.png");
    EXPECT_EQ(name(wardrobe().shelf(kHair).button.get()), "Dressup_BtnOff1.png");
    EXPECT_EQ(wardrobe().shelf(kHair).panel->position(), DressupWardrobe::kPanelParked);
    EXPECT_EQ(wardrobe().upButton()->position(), DressupWardrobe::kUpParked);
    // Taps during the 0.72 s lock are lost.
    tapNode(wardrobe().shelf(kDress).button.get());
    // Still the shoes: a tap inside the lock is dropped, not kept for later.
    EXPECT_EQ(wardrobe().selectedCategory(), kShoes);
    game_.run(0.2f);
    EXPECT_EQ(wardrobe().shelf(kShoes).panel->position(), DressupWardrobe::kPanelShown);
    EXPECT_EQ(wardrobe().upButton()->position(), DressupWardrobe::kUpShown);
    game_.run(0.5f);
    tapNode(wardrobe().shelf(kDress).button.get());
    EXPECT_EQ(wardrobe().selectedCategory(), kDress);
}

// Turning a page folds or unfolds the thumbnails of every category, not just the selected one, and
// a dimmed button at opacity 150 gives neither sound nor turn.
TEST_F(Wardrobe, ThePageButtonsTurnBetweenTheTwoPagesAndTheDimmedOneIgnoresTaps) {
    enterSettled();
    select(kDress);
    size_t mark = game_.audio().mark();
    tapNode(wardrobe().upButton());
    EXPECT_TRUE(game_.audio().startedSince(mark).empty()) << "up is dimmed on the first page";
    EXPECT_EQ(wardrobe().page(), 0);

    tapNode(wardrobe().downButton());
    EXPECT_EQ(started(kButtonClick, mark), 1);
    EXPECT_EQ(wardrobe().page(), 1);
    EXPECT_EQ(wardrobe().downButton()->opacity(), 150);
    EXPECT_EQ(wardrobe().upButton()->opacity(), 255);
    // A page turn also takes the praise hold.
    EXPECT_TRUE(room_->isPraiseBusy());
    game_.run(0.6f);
    for (int n = 1; n <= kItemCount; ++n) {
        EXPECT_FLOAT_EQ(thumb(kDress, n)->scaleX(), n > kItemsPerPage ? 1.0f : 0.0f) << n;
        if (n > kItemsPerPage) {
            EXPECT_FLOAT_EQ(thumb(kDress, n)->scaleY(), 0.9f);
        }
    }
    EXPECT_FLOAT_EQ(thumb(kHair, 1)->scaleX(), 0.0f) << "every category is folded";
    // A fresh mark, or the click of the first turn would be counted against the dimmed button.
    mark = game_.audio().mark();
    tapNode(wardrobe().downButton());
    EXPECT_TRUE(game_.audio().startedSince(mark).empty());

    tapNode(wardrobe().upButton());
    EXPECT_EQ(wardrobe().page(), 0);
    game_.run(0.6f);
    EXPECT_FLOAT_EQ(thumb(kDress, 1)->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(thumb(kDress, 6)->scaleX(), 0.0f);

    // A category change starts on the first page.
    tapNode(wardrobe().downButton());
    game_.run(0.6f);
    select(kShoes);
    EXPECT_EQ(wardrobe().page(), 0);
    EXPECT_EQ(wardrobe().upButton()->opacity(), 150);
    EXPECT_EQ(wardrobe().downButton()->opacity(), 255);
    EXPECT_FLOAT_EQ(thumb(kShoes, 1)->scaleX(), 1.0f);
    // Going back to the first page applies to the shelf just left as well, so its second page is
    // folded again.
    EXPECT_FLOAT_EQ(thumb(kDress, 6)->scaleX(), 0.0f);
}

// The bare picture a category shows when nothing is worn ("" = the worn sprite hides).
const char* bareOf(int c) {
    // The empty string is a signal to callers, who test its first character; a null pointer here
    // would crash them.
    return c == kHair ? DressupWardrobe::kBareHair : c == kDress ? DressupWardrobe::kBareDress : "";
}
int lookOf(int c) {
    // The order must follow the category numbers, as category c reads entry c - 1: shoes are 4 and
    // read the fourth entry. The array is filled on each call, so it holds the current values; c
    // must lie between 1 and 5.
    const int values[] = {hairNo, earingNo, SetDress, SetShoes, SetHandObject};
    return values[c - 1];
}

// Goes through put on, take off and put on again for each category. Putting on needs a flight,
// while taking off shows the bare look at once.
TEST_F(Wardrobe, ATappedItemFliesOnAndTheSameItemAgainTakesItOffThenOnAgain) {
    enterSettled();
    for (int c = 1; c <= kCategoryCount; ++c) {
        SCOPED_TRACE(c);
        const CategoryRow& row = categoryRow(c);
        // Item 7 is on the second page, so the dress also covers a pick made after turning the
        // page.
        const int item = c == kDress ? 7 : 4;
        select(c);
        if (item > kItemsPerPage) {
            tapNode(wardrobe().downButton());
            game_.run(0.6f);
        }
        const Vec2 at = GameHarness::centreOf(thumb(c, item));
        size_t mark = game_.audio().mark();
        // Only the press is sent, so the copy can be caught at its starting point before the
        // flight has moved it.
        game_.touch(engine::TouchPhase::Began, at);
        engine::Sprite* fly = wardrobe().shelf(c).fly.get();
        // The copy sets off from under the finger, as the screen shows it.
        const Vec2 start = fly->parent()->convertToWorldSpace(fly->position());
        EXPECT_NEAR(start.x, at.x, 0.01);
        EXPECT_NEAR(start.y, at.y, 0.01);
        game_.touch(engine::TouchPhase::Ended, at);
        // The number is set as soon as the item is tapped, about half a second before the picture
        // changes.
        EXPECT_EQ(lookOf(c), item);
        EXPECT_EQ(started(DressupWardrobe::kTapSound, mark), 1);
        EXPECT_TRUE(fly->isVisible());
        EXPECT_EQ(fly->zOrder(), 100);
        EXPECT_EQ(name(fly), numbered(row.wornFormat, item));
        // About halfway through the flight; the 0.3 s after it brings the total to 0.55 s, by
        // which time the copy has landed.
        game_.run(0.25f);
        EXPECT_GT(fly->position().distance(at), 1.0f) << "on its way";
        EXPECT_NE(name(worn(c)), numbered(row.wornFormat, item)) << "shows once landed";
        game_.run(0.3f);
        EXPECT_EQ(name(worn(c)), numbered(row.wornFormat, item));
        EXPECT_TRUE(worn(c)->isVisible());
        EXPECT_FALSE(fly->isVisible()) << "no copy left standing on her";
        EXPECT_EQ(started(DressupWardrobe::kSparkleSound, mark), 1);
        // Its sparkle goes off on the item.
        ASSERT_FALSE(Particledressup->children().empty());
        // The sparkle and the worn sprite are placed in their own parents' coordinates, so both
        // are converted to world space first. The newest child is the last one.
        const Vec2 sparkle = Particledressup->convertToWorldSpace(Particledressup->children().back()->position());
        const Vec2 onHer = worn(c)->parent()->convertToWorldSpace(worn(c)->position());
        EXPECT_NEAR(sparkle.x, onHer.x, 0.01);
        EXPECT_NEAR(sparkle.y, onHer.y, 0.01);

        // The same thumbnail at the same point: its item is now the worn one, so the tap sets the
        // number back to 0.
        game_.tap(at);
        EXPECT_EQ(lookOf(c), 0);
        if (*bareOf(c)) EXPECT_EQ(name(worn(c)), bareOf(c));
        else EXPECT_FALSE(worn(c)->isVisible());
        game_.run(0.6f);
        EXPECT_EQ(lookOf(c), 0) << "taking off sends nothing flying";
        game_.tap(at);
        EXPECT_EQ(lookOf(c), item);
        game_.run(0.6f);
        EXPECT_EQ(name(worn(c)), numbered(row.wornFormat, item));
    }
}

TEST_F(Wardrobe, AnotherItemReplacesTheWornOneAndTheLastTapCounts) {
    enterSettled();
    choose(kEarrings, 2);
    choose(kEarrings, 9);
    EXPECT_EQ(earingNo, 9);
    EXPECT_EQ(name(worn(kEarrings)), "dressup_EaringUse9.png");
    // Taps inside the item lock are lost.
    choose(kEarrings, 3);
    // No time runs between these two taps, so item 4 is accepted and item 5 falls into its lock.
    game_.tap(GameHarness::centreOf(thumb(kEarrings, 4)));
    game_.tap(GameHarness::centreOf(thumb(kEarrings, 5)));
    EXPECT_EQ(earingNo, 4);
    game_.run(0.6f);
    EXPECT_EQ(name(worn(kEarrings)), "dressup_EaringUse4.png");
}

// A worn item behaves the same whether it was chosen in this visit or carried in by its number, so
// one tap on item 6 removes it.
TEST_F(Wardrobe, AnItemBroughtFromEarlierIsWornAndItsFirstTapTakesItOff) {
    hairNo = 6;
    enterSettled();
    EXPECT_EQ(name(worn(kHair)), "dressup_HairUse6.png");
    choose(kHair, 6);
    EXPECT_EQ(hairNo, 0);
    EXPECT_EQ(name(worn(kHair)), "dressup_Hair.png");
    EXPECT_EQ(room_->categoriesUsed(), 0) << "taking off is no use of the category";

    // A dress chosen here is still worn when the room is opened again.
    choose(kDress, 2);
    // The room is old enough for the back key: 2.2 s of settling and two choose() calls of at
    // least 1.4 s each make 5 s, past the 3 s limit.
    room_->keyBackClicked();
    game_.run(1.6f);
    enterSettled();
    EXPECT_EQ(SetDress, 2);
    EXPECT_EQ(name(worn(kDress)), "dressup_DressUse2.png");
    choose(kDress, 2);
    EXPECT_EQ(SetDress, 0);
}

// Starts with the hand object, the one category without a first-use clip, so both outcomes are
// covered: a clip of its own or one praise.
TEST_F(Wardrobe, EachCategorysFirstUseSpeaksAndCountsAndAllFiveMakeTheDoneButtonPulse) {
    enterSettled();
    const int order[] = {kHandObject, kHair, kEarrings, kDress, kShoes};
    int used = 0;
    for (int c : order) {
        SCOPED_TRACE(c);
        const size_t mark = game_.audio().mark();
        choose(c, 1);
        // The macro evaluates its arguments once, so `used` goes up by exactly one for each
        // category.
        EXPECT_EQ(room_->categoriesUsed(), ++used);
        const char* clip = categoryRow(c).firstUseClip;
        if (clip) {
            EXPECT_EQ(started(clip, mark), 1);
            EXPECT_EQ(praised(mark), 0) << "the first-use clip is not talked over";
        } else {
            EXPECT_EQ(praised(mark), 1) << "the hand object is praised instead";
        }
        if (used < kCategoryCount) {
            // Longer than the second the pulse takes to start, so a pulse set off too early would
            // show here.
            game_.run(1.5f);
            EXPECT_EQ(room_->doneButton()->numberOfRunningActions(), 0);
        }
    }
    // The fifth category: the pulse starts about a second after it was used.
    EXPECT_EQ(room_->doneButton()->numberOfRunningActions(), 0);
    // choose() has already run 0.6 s since the tap, so this reaches about 1.05 s.
    game_.run(0.45f);
    EXPECT_GT(room_->doneButton()->numberOfRunningActions(), 0);
    // Lets the fifth category's clip finish; while the praise hold is busy, the next pick would go
    // unpraised.
    game_.run(1.0f);

    // A second item of a used category is praised when no clip is busy.
    EXPECT_FALSE(room_->isPraiseBusy());
    const size_t mark = game_.audio().mark();
    choose(kHair, 2);
    EXPECT_EQ(praised(mark), 1);
    EXPECT_EQ(started(categoryRow(kHair).firstUseClip, mark), 0);
    EXPECT_EQ(room_->categoriesUsed(), kCategoryCount);
}

TEST_F(Wardrobe, TheHairWaitsForItsFlightButTheOthersOnlyForTheTouchLock) {
    enterSettled();
    select(kHair);
    game_.tap(GameHarness::centreOf(thumb(kHair, 2)));
    // Let touch back on while the flight is still under way.
    room_->TouchEnable();
    game_.tap(GameHarness::centreOf(thumb(kHair, 3)));
    EXPECT_EQ(hairNo, 2) << "the hair fly is still in the air";
    game_.run(0.6f);
    game_.tap(GameHarness::centreOf(thumb(kHair, 3)));
    EXPECT_EQ(hairNo, 3);
}

}  // namespace

// A shelf that opens (the hair's with the room, any other at its button) starts every
// one of its items' worn pictures decoding, and only its own: a pick then finds its
// picture made, and the dresses' nine megabytes wait until their shelf is wanted.
TEST_F(Wardrobe, AnOpenedShelfStartsItsWornPicturesDecodingAndNoOtherShelfDoes) {
    // The settling time also gives the hair shelf's decoding time to finish before it is counted.
    enterSettled();
    engine::TextureCache& cache = engine::TextureCache::instance();
    const auto loaded = [&](int c) {
        int n = 0;
        for (int i = 1; i <= kItemCount; ++i) n += cache.find(numbered(categoryRow(c).wornFormat, i)) != nullptr;
        return n;
    };
    EXPECT_EQ(loaded(kHair), kItemCount);
    // Fewer than all, not zero: a few of these pictures may be in the cache for other reasons, but
    // the shelf as a whole must not be.
    EXPECT_LT(loaded(kDress), kItemCount);
    select(kDress);
    EXPECT_EQ(loaded(kDress), kItemCount);
    EXPECT_LT(loaded(kShoes), kItemCount);
}
