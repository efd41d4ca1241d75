/*
 * Checks when timers and per-frame updates run, by stepping the director by hand and noting the
 * frame number inside each callback. The fixture starts from a reset director, so the first step
 * is frame 1 and a delay in seconds becomes a frame number at 60 frames a second. Timers belong to
 * a node and a key, and they count only while the node is in the running scene. The later tests
 * cancel timers, detach nodes and destroy them, even from inside a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Keeps each dt it is given, so a test sees both how often update ran and with what time.
class Ticker : public Node {
public:
    static RefPtr<Ticker> make() { return RefPtr<Ticker>(new Ticker()); }
    void update(float dt) override { dts.push_back(dt); }
    std::vector<float> dts;
};

class SchedulerTest : public ::testing::Test {
protected:
    // The scene runs from the start, so a timer set on node begins counting with the next frame.
    void SetUp() override {
        Director::instance().reset();
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::instance().runWithScene(scene);
    }
    void TearDown() override { Director::instance().reset(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(dt);
    }
    uint64_t frame() const { return Director::instance().frameCount(); }
    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

}  // namespace

TEST_F(SchedulerTest, OneShotsFireOnTheirFrame) {
    // The due frame is delay * 60, as 0.5 s gives 30. Zero, a single frame and a negative delay
    // all end up on frame 1.
    struct Case { float delay; uint64_t frame; };
    const Case cases[] = {{0, 1}, {kFrame, 1}, {0.5f, 30}, {1, 60}, {2.5f, 150}, {-3, 1}};
    std::vector<uint64_t> fired(std::size(cases), 0);
    // i is captured by value because the callback runs after the loop. Each timer has its own key,
    // as a second one under a pending key would be ignored. A 0 left in fired means it never ran.
    for (size_t i = 0; i < std::size(cases); ++i)
        node->scheduleOnce([&, i] { fired[i] = frame(); }, cases[i].delay, std::to_string(i));
    frames(200);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].delay);
        EXPECT_EQ(fired[i], cases[i].frame);
    }
}

TEST_F(SchedulerTest, DelayZeroFromInsideAFrameWaitsForTheNext) {
    std::vector<uint64_t> at;
    node->scheduleOnce([&] {
        at.push_back(frame());
        node->scheduleOnce([&] { at.push_back(frame()); }, 0, "inner");
    }, 0, "outer");
    frames(3);
    EXPECT_EQ(at, (std::vector<uint64_t>{1, 2}));
}

TEST_F(SchedulerTest, PendingKeyKeepsItsFirstDueTime) {
    int calls = 0;
    uint64_t at = 0;
    node->scheduleOnce([&] { ++calls; at = frame(); }, 1, "go");
    frames(30);
    // Ignored as a whole while "go" is pending: the new callback would add 100, and a restarted
    // delay would end at frame 90, not 60.
    node->scheduleOnce([&] { calls += 100; }, 1, "go");
    EXPECT_TRUE(node->isScheduled("go"));
    frames(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(at, 60u);
    EXPECT_FALSE(node->isScheduled("go"));
    // Once it has fired the key is free again.
    node->scheduleOnce([&] { ++calls; }, 0, "go");
    frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, RepeatingTimers) {
    std::vector<uint64_t> at;
    // First call after 0.5 s, on frame 30, then every 0.25 s, or 15 frames. A repeat count of 2
    // means two calls after the first.
    node->schedule([&](float) { at.push_back(frame()); }, 0.25f, 2, 0.5f, "rep");
    frames(200);
    EXPECT_EQ(at, (std::vector<uint64_t>{30, 45, 60}));
    // No delay: the first call comes one interval in; interval 0 means every frame.
    at.clear();
    std::vector<float> passed;
    node->schedule([&](float dt) { at.push_back(frame()); passed.push_back(dt); }, 0, Node::kRepeatForever, 0,
                   "every");
    frames(3);
    EXPECT_EQ(at, (std::vector<uint64_t>{201, 202, 203}));
    EXPECT_FLOAT_EQ(passed[0], kFrame);
    node->unschedule("every");
    // Forever at 0.1 s: no drift over a long run.
    int count = 0;
    node->schedule([&](float) { ++count; }, 0.1f, Node::kRepeatForever, 0, "tenth");
    // 600 frames are 10 s, or 100 intervals. Restarting the count at each call and losing the
    // remainder would show up here.
    frames(600);
    EXPECT_EQ(count, 100);
}

TEST_F(SchedulerTest, CancellingAndCleanUp) {
    int calls = 0;
    node->scheduleOnce([&] { ++calls; }, 0.1f, "a");
    node->scheduleOnce([&] { ++calls; }, 0.1f, "b");
    node->schedule([&](float) { ++calls; }, 0, Node::kRepeatForever, 0, "c");
    node->unschedule("a");
    EXPECT_FALSE(node->isScheduled("a"));
    EXPECT_TRUE(node->isScheduled("b"));
    node->unscheduleAll();
    frames(20);
    EXPECT_EQ(calls, 0);
    // Removal with clean-up ends them; without, they pause and resume on return.
    auto other = Node::create();
    scene->addChild(other);
    other->scheduleOnce([&] { ++calls; }, 0.1f, "x");
    // Detached with no time counted. The 20 frames away do not count, so it needs the full 6
    // frames (0.1 s) after its return.
    other->removeFromParent(false);
    frames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(other->isScheduled("x"));
    scene->addChild(other);
    frames(6);
    EXPECT_EQ(calls, 1);
    other->scheduleOnce([&] { ++calls; }, 0.1f, "y");
    other->removeFromParent();
    EXPECT_FALSE(other->isScheduled("y"));
    scene->addChild(other);
    frames(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, CallbacksMayCancelOthersAndRemoveTheirNode) {
    int later = 0;
    auto victim = Node::create();
    scene->addChild(victim);
    // Both due on the same frame; the first cancels the second and removes two nodes.
    Node* self = node.get();
    node->scheduleOnce([&] {
        victim->unschedule("due");
        victim = nullptr;
        scene->removeAllChildren();  // destroys this timer's own node mid-call
    }, 0.1f, "first");
    victim->scheduleOnce([&] { ++later; }, 0.1f, "due");
    // Cancels itself and then still uses its captures, so the callable must outlive its own
    // cancelling until the call returns.
    node->schedule([&, self](float) { self->unschedule("self"); ++later; }, 0, Node::kRepeatForever, 0, "self");
    node = nullptr;  // the scene held it alone: it dies inside its own callback
    frames(10);
    EXPECT_EQ(later, 1);  // "self" ran once (frame 1), "due" never
}

TEST_F(SchedulerTest, PerFrameUpdateStartsNextFrameWithTheFrameTime) {
    auto t = Ticker::make();
    scene->addChild(t);
    t->scheduleUpdate();
    t->scheduleUpdate();  // twice is once
    frames(2, 0.02f);
    EXPECT_EQ(t->dts, (std::vector<float>{0.02f, 0.02f}));
    t->unscheduleUpdate();
    frames(2);
    EXPECT_EQ(t->dts.size(), 2u);
}

TEST_F(SchedulerTest, TimersOfASceneBeingBuiltCountFromItsEntry) {
    auto next = Scene::create();
    uint64_t at = 0;
    next->scheduleOnce([&] { at = frame(); }, 1, "t");
    frames(30);  // built, not shown yet: its timer stands still
    Director::instance().replaceScene(next, Director::Transition::Fade);
    frames(100);
    // Frames 31 to 90 are the 60 that make up its second.
    EXPECT_EQ(at, 90u);  // entered at frame 31, the start of the fade
}
