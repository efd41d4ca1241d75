/*
 * Feeds touches and back-key presses through the Director and checks who hears them: the menu
 * items or the layers. The fixture puts two listening layers on stage, with a menu inside the
 * upper one. Layers and item callbacks write to one shared journal, so comparing it with an
 * expected list checks the receivers and their order together. Input is queued first and takes
 * effect when the main loop runs. The last two tests leave input aside and check menu layout and
 * item images.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A layer that writes what it receives into a shared journal.
class Listener : public Layer {
public:
    // The layer keeps a bare pointer to the journal, so the journal must outlive it. Touches are
    // switched on here, while the keypad is left for a test to enable.
    static RefPtr<Listener> make(std::string name, std::vector<std::string>& out) {
        RefPtr<Listener> l(new Listener());
        l->name_ = std::move(name);
        l->out_ = &out;
        l->setTouchEnabled(true);
        return l;
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    void onTouchesCancelled(const std::vector<Touch*>& t) override { note("cancelled", t); }
    void keyBackClicked() override { out_->push_back(name_ + " back"); }

private:
    // Writes one entry per call, not per touch, so a set of two touches gives a single line such
    // as "front moved 1@11,11 2@21,21". The casts drop fractions and keep the expected strings
    // simple.
    void note(const char* what, const std::vector<Touch*>& t) {
        std::ostringstream s;
        s << name_ << " " << what;
        for (const Touch* x : t)
            s << " " << x->id << "@" << static_cast<int>(x->location.x) << "," << static_cast<int>(x->location.y);
        out_->push_back(s.str());
    }
    std::string name_;
    std::vector<std::string>* out_ = nullptr;
};

// The callback holds the journal by reference but its own copy of the name, so only the journal
// has to outlive the item.
RefPtr<MenuItem> button(float w, float h, std::vector<std::string>& out, const std::string& name) {
    auto item = MenuItem::create([&out, name](MenuItem*) { out.push_back(name + " fired"); });
    item->setContentSize({w, h});
    return item;
}

// The menu is a child of the front layer, so hiding that layer hides the menu with it. The
// Director is one instance shared by every test, hence the reset both before and after each one.
class MenuTest : public ::testing::Test {
public:
    void SetUp() override {
        Director::instance().reset();
        scene = Scene::create();
        back = Listener::make("back", journal);
        front = Listener::make("front", journal);
        scene->addChild(back, 0);
        scene->addChild(front, 1);
        menu = Menu::create();
        // With the menu at the origin, an item's position in the menu is also its position on the
        // stage.
        menu->setPosition(0, 0);
        item = button(100, 50, journal, "item");
        item->setPosition(200, 200);  // covers 150..250 x 175..225
        menu->addChild(item);
        front->addChild(menu);
        Director::instance().runWithScene(scene);
    }
    void TearDown() override { Director::instance().reset(); }
    // Queues one set of touches and runs the loop once, so the journal is up to date on return and
    // each phase is handled in its own turn.
    void touch(TouchPhase phase, std::vector<TouchPoint> points) {
        Director::instance().queueTouches(phase, std::move(points));
        Director::instance().mainLoop();
    }
    void tap(float x, float y, int id = 1) {
        touch(TouchPhase::Began, {{id, {x, y}}});
        touch(TouchPhase::Ended, {{id, {x, y}}});
    }
    // Declared first and therefore destroyed last, after the layers and the item that refer to it.
    std::vector<std::string> journal;
    RefPtr<Scene> scene;
    RefPtr<Listener> back, front;
    RefPtr<Menu> menu;
    RefPtr<MenuItem> item;
};

}  // namespace

TEST_F(MenuTest, FreeTouchesReachEveryTouchLayerTopmostFirst) {
    tap(10, 20);
    EXPECT_EQ(journal, (std::vector<std::string>{"front began 1@10,20", "back began 1@10,20", "front ended 1@10,20",
                                                 "back ended 1@10,20"}));
    journal.clear();
    // Only the front layer should be heard from here on, through all three phases of the touch.
    back->setTouchEnabled(false);
    touch(TouchPhase::Began, {{4, {1, 1}}});
    touch(TouchPhase::Moved, {{4, {5, 6}}});
    touch(TouchPhase::Cancelled, {{4, {5, 6}}});
    EXPECT_EQ(journal, (std::vector<std::string>{"front began 4@1,1", "front moved 4@5,6", "front cancelled 4@5,6"}));
    // The touch remembers where it began and where it was.
    touch(TouchPhase::Began, {{5, {1, 1}}});
    // The touch is not ended, so it is still among the active ones when it is looked up. After a
    // single move the previous location is the same as the start.
    touch(TouchPhase::Moved, {{5, {9, 9}}});
    const Touch& t = Director::instance().activeTouches().at(5);
    EXPECT_EQ(t.startLocation, Vec2(1, 1));
    EXPECT_EQ(t.previousLocation, Vec2(1, 1));
    EXPECT_EQ(t.location, Vec2(9, 9));
}

// The receivers of a touch are settled when it begins. Later changes to a layer's touch setting or
// to the scene affect only touches that begin afterwards.
TEST_F(MenuTest, ATouchIsHeardOnlyByTheLayersItBeganOn) {
    // Touch 1 begins while the back layer's touches are off; they come on mid-touch.
    back->setTouchEnabled(false);
    touch(TouchPhase::Began, {{1, {10, 10}}});
    back->setTouchEnabled(true);
    // A layer that joins the scene mid-touch is not its layer either.
    auto late = Listener::make("late", journal);
    // With z 2 this layer lies above the front one, so it comes first in every later round.
    scene->addChild(late, 2);
    // Touch 2 begins now and reaches all three; one set carries both touches.
    touch(TouchPhase::Began, {{2, {20, 20}}});
    // Each layer gets one call holding just its own touches: front began with both and gets both,
    // while late and back get touch 2 alone.
    touch(TouchPhase::Moved, {{1, {11, 11}}, {2, {21, 21}}});
    touch(TouchPhase::Ended, {{1, {12, 12}}, {2, {22, 22}}});
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "front began 1@10,10",
                           "late began 2@20,20", "front began 2@20,20", "back began 2@20,20",
                           "late moved 2@21,21", "front moved 1@11,11 2@21,21", "back moved 2@21,21",
                           "late ended 2@22,22", "front ended 1@12,12 2@22,22", "back ended 2@22,22"}));
    // The next touch of the same id is a new one, heard by everyone who takes it.
    journal.clear();
    tap(30, 30, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late began 1@30,30", "front began 1@30,30", "back began 1@30,30",
                                                 "late ended 1@30,30", "front ended 1@30,30", "back ended 1@30,30"}));
}

// A claimed touch is withheld from the layers for its whole life, so the journal has no began or
// ended line beside the item's own.
TEST_F(MenuTest, AMenuClaimsATouchThatBeginsOnItsItem) {
    tap(200, 200);
    EXPECT_EQ(journal, (std::vector<std::string>{"item fired"}));
    journal.clear();
    // Off the item: layers get it and nothing fires.
    tap(300, 200);
    // Two layers each hear began and ended, which makes four entries. The item's right edge is at
    // x = 250, so 300 misses it.
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0], "front began 1@300,200");
}

// The claim is made at the beginning and lasts until the touch is over, but whether the item fires
// depends on where the touch ends. The selected state follows the finger in between.
TEST_F(MenuTest, TheItemFiresOnlyWhenTheTouchEndsOnIt) {
    touch(TouchPhase::Began, {{1, {200, 200}}});
    EXPECT_TRUE(item->isSelected());
    touch(TouchPhase::Moved, {{1, {400, 400}}});
    EXPECT_FALSE(item->isSelected());
    touch(TouchPhase::Ended, {{1, {400, 400}}});
    EXPECT_TRUE(journal.empty());  // claimed all along: no layer saw it
    // Sliding off and back on still fires; a cancel never does.
    touch(TouchPhase::Began, {{2, {200, 200}}});
    touch(TouchPhase::Moved, {{2, {400, 400}}});
    // Off centre but still inside the item, as 240 is below 250 and 210 is below 225.
    touch(TouchPhase::Moved, {{2, {240, 210}}});
    EXPECT_TRUE(item->isSelected());
    touch(TouchPhase::Ended, {{2, {240, 210}}});
    EXPECT_EQ(journal, (std::vector<std::string>{"item fired"}));
    touch(TouchPhase::Began, {{3, {200, 200}}});
    touch(TouchPhase::Cancelled, {{3, {200, 200}}});
    // The one entry is left from touch 2, since the journal was not cleared; the cancelled touch
    // added nothing.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_FALSE(item->isSelected());
}

// Each case switches the menu off in one way, taps, undoes the change and taps again. The second
// tap proves that the change can be reversed and that the next case starts from a working menu.
TEST_F(MenuTest, HiddenDisabledOrCollapsedMenusNeverClaim) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> apply, undo;
    };
    // The item is collapsed along x only, which already leaves it no area to hit.
    const Case cases[] = {
        {"menu scaled to 0", [](MenuTest& t) { t.menu->setScale(0); }, [](MenuTest& t) { t.menu->setScale(1); }},
        {"item scaled to 0", [](MenuTest& t) { t.item->setScaleX(0); }, [](MenuTest& t) { t.item->setScaleX(1); }},
        {"item disabled", [](MenuTest& t) { t.item->setEnabled(false); }, [](MenuTest& t) { t.item->setEnabled(true); }},
        {"menu disabled", [](MenuTest& t) { t.menu->setEnabled(false); }, [](MenuTest& t) { t.menu->setEnabled(true); }},
        {"item hidden", [](MenuTest& t) { t.item->setVisible(false); }, [](MenuTest& t) { t.item->setVisible(true); }},
        {"parent hidden", [](MenuTest& t) { t.front->setVisible(false); }, [](MenuTest& t) { t.front->setVisible(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        c.apply(*this);
        tap(200, 200);
        // An assertion that stops the test, because the next check reads the first entry.
        ASSERT_EQ(journal.size(), 4u);  // both layers, began and ended; no item
        // In the last case the front layer is itself the hidden parent, yet it must still hear the
        // touch: hiding it disables the menu inside, not the layer's own touches. Searching
        // backwards from position 0 is a prefix test.
        EXPECT_EQ(journal[0].rfind("front began", 0), 0u);
        c.undo(*this);
        journal.clear();
        tap(200, 200);
        EXPECT_EQ(journal, (std::vector<std::string>{"item fired"}));
    }
}

// Touch 1 lands on the item and touch 2 on empty space. In the ending set the menu is served
// before the layers, so the item's line precedes theirs.
TEST_F(MenuTest, OneSetCanSplitBetweenAMenuAndTheLayers) {
    touch(TouchPhase::Began, {{1, {200, 200}}, {2, {600, 900}}});
    touch(TouchPhase::Ended, {{1, {200, 200}}, {2, {600, 900}}});
    EXPECT_EQ(journal, (std::vector<std::string>{"front began 2@600,900", "back began 2@600,900", "item fired",
                                                 "front ended 2@600,900", "back ended 2@600,900"}));
}

TEST_F(MenuTest, TopmostMenuWinsAndCallbacksMayRemoveTheMenu) {
    auto upper = Menu::create();
    upper->setPosition(0, 0);
    auto cover = button(100, 50, journal, "cover");
    cover->setPosition(200, 200);
    upper->addChild(cover);
    // Sits directly in the scene at z 5, above the front layer at z 1, and its item covers exactly
    // the same rectangle as the one below.
    scene->addChild(upper, 5);
    tap(200, 200);
    EXPECT_EQ(journal, (std::vector<std::string>{"cover fired"}));
    journal.clear();
    // The menu is detached before the test's own references are dropped. The callback belongs to
    // the item and still uses its captures on its last line, so the menu code has to keep the item
    // alive until the call returns.
    cover->setCallback([&](MenuItem*) {
        upper->removeFromParent();
        upper = nullptr;
        cover = nullptr;  // the item now lives only while the call runs
        journal.push_back("removed");
    });
    tap(200, 200);
    EXPECT_EQ(journal, (std::vector<std::string>{"removed"}));
    journal.clear();
    // With the upper menu gone, the same point reaches the item it had covered.
    tap(200, 200);
    EXPECT_EQ(journal, (std::vector<std::string>{"item fired"}));
}

// Unlike a touch on an item, the back key is not claimed: with both keypads on, both layers hear
// it, topmost first.
TEST_F(MenuTest, BackKeyGoesToLayersWithTheKeypadOn) {
    front->setKeypadEnabled(true);
    Director::instance().queueBackKey();
    Director::instance().mainLoop();
    EXPECT_EQ(journal, (std::vector<std::string>{"front back"}));
    back->setKeypadEnabled(true);
    journal.clear();
    Director::instance().queueBackKey();
    Director::instance().mainLoop();
    EXPECT_EQ(journal, (std::vector<std::string>{"front back", "back back"}));
}

TEST_F(MenuTest, AlignmentCentresItemsOnTheOrigin) {
    auto m = Menu::create();
    // The buttons need a journal to refer to, but nothing is tapped here.
    std::vector<std::string> none;
    auto a = button(100, 40, none, "a");
    auto b = button(60, 20, none, "b");
    b->setScale(0.5f);  // takes 30 x 10
    auto c = button(20, 80, none, "c");
    for (auto& i : {a, b, c}) m->addChild(i);
    m->alignItemsHorizontallyWithPadding(10);
    // Row width 100 + 30 + 20 + 2 * 10 = 170, from -85.
    EXPECT_EQ(a->position(), Vec2(-35, 0));
    // Centres follow from the left edge at -85: a spans -85 to 15, the gap ends at 25, b spans 25
    // to 55, and c spans 65 to 85. The scaled width of b is what counts.
    EXPECT_EQ(b->position(), Vec2(40, 0));
    EXPECT_EQ(c->position(), Vec2(75, 0));
    m->alignItemsVerticallyWithPadding(5);
    // Column height 40 + 10 + 80 + 2 * 5 = 140, first item on top.
    EXPECT_EQ(a->position(), Vec2(0, 50));
    // Going down from 70: a ends at 30, b spans 25 to 15, and c spans 10 to -70, which puts its
    // centre at -30.
    EXPECT_EQ(b->position(), Vec2(0, 20));
    EXPECT_EQ(c->position(), Vec2(0, -30));
}

// The normal image gives the item its size, and its anchor is moved to the corner so that it lines
// up with the item's own origin. One image shows at a time.
TEST_F(MenuTest, ItemImagesFollowTheStateAndTakeColour) {
    auto normal = Node::create();
    normal->setContentSize({80, 30});
    normal->setAnchorPoint({0.5f, 0.5f});
    auto pressed = Node::create();
    auto off = Node::create();
    auto i = MenuItem::create();
    i->setNormalImage(normal);
    i->setSelectedImage(pressed);
    i->setDisabledImage(off);
    EXPECT_EQ(i->contentSize(), Size(80, 30));
    EXPECT_EQ(normal->anchorPoint(), Vec2(0, 0));
    // Reads the flags anew on each call, in the order normal, pressed, disabled.
    auto shown = [&] { return std::vector<bool>{normal->isVisible(), pressed->isVisible(), off->isVisible()}; };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    i->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    i->unselected();
    i->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    i->setColor({1, 2, 3});
    i->setOpacity(9);
    // Hidden images must take the colour and opacity too, or the item would change its look when
    // its state changes.
    for (Node* n : {normal.get(), pressed.get(), off.get()}) {
        EXPECT_EQ(n->color(), (Color3B{1, 2, 3}));
        EXPECT_EQ(n->opacity(), 9);
    }
    // Replacing an image takes the old one out of the item.
    auto other = Node::create();
    i->setNormalImage(other);
    // The local reference keeps the replaced image alive, so its parent can still be queried.
    EXPECT_EQ(normal->parent(), nullptr);
    EXPECT_EQ(other->parent(), i.get());
}
