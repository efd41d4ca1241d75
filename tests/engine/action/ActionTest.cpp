/*
 * Checks node actions through the director's real frame loop: when they start, step, end and stop,
 * and what state they leave on the node. The fixture resets the shared Director and runs a scene
 * with one node; tests then run actions on it and advance whole frames of a fixed length, so
 * expected results are frame counts and positions. Probe actions count the calls they receive.
 * Later tests change the set of actions in the middle of a step, and compare the manager's
 * stepping of plain actions with that of derived ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/action/ActionManager.h"
#include "engine/run/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// With this step a duration converts to frames by multiplying by 60: 0.5 s is 30 frames, 0.25 s is
// 15.
constexpr float kFrame = 1.0f / 60;

// A game-style timed action (like a sound cue): counts its starts, updates and stops.
class Probe : public ActionInterval {
public:
    static RefPtr<Probe> make(float d) { return RefPtr<Probe>(new Probe(d)); }
    // The base must run too, since it prepares the action's clock and target; the count is only
    // added to it.
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        ++starts;
    }
    void update(float t) override {
        ++updates;
        last = t;
    }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    int starts = 0, updates = 0, stops = 0;
    // Holds the last progress value received. It starts at -1 so that an update with 0 can be told
    // from no update at all.
    float last = -1;

private:
    explicit Probe(float d) : ActionInterval(d) {}
};

// The same action as A but of a derived class, which the manager steps through the
// action object itself: the reference the manager's own fast stepping must match.
template <class A>
class ThroughObject : public A {
public:
    // Argument types are deduced, so callers spell them out: Vec2(5, 6) rather than {5, 6}, and
    // uint8_t{17} for an opacity.
    template <class... Args>
    static RefPtr<ThroughObject> make(Args... args) {
        return RefPtr<ThroughObject>(new ThroughObject(args...));
    }

private:
    template <class... Args>
    explicit ThroughObject(Args... args) : A(args...) {}
};

// A game action built on a plain move, with an update of its own.
class CountingMove : public MoveTo {
public:
    static RefPtr<CountingMove> make(float d, Vec2 p) { return RefPtr<CountingMove>(new CountingMove(d, p)); }
    // Passes the progress on to MoveTo, so the node still moves while the calls are counted.
    void update(float t) override {
        ++updates;
        MoveTo::update(t);
    }
    int updates = 0;

private:
    CountingMove(float d, Vec2 p) : MoveTo(d, p) {}
};

// The members are public because the case table of StopRunsOnceHoweverTheActionEnds reaches them
// through an ActionTest reference, which protected access would not allow from the derived test
// class.
class ActionTest : public ::testing::Test {
public:
    // Also called by tests between their cases: resetting the Director and making a new scene and
    // node keeps one case's actions and frame count out of the next.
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
    // Frames until the node has no action left (bounded).
    int framesUntilIdle(float dt = kFrame) {
        // The answer is the number of the frame in which the last action ended. At least one frame
        // runs, even for an idle node, and -1 reports that 10000 frames were not enough.
        for (int i = 1; i <= 10000; ++i) {
            Director::instance().mainLoop(dt);
            if (node->numberOfRunningActions() == 0) return i;
        }
        return -1;
    }
    RefPtr<Scene> scene;
    // A second owner beside the scene, so removing the node from its parent does not destroy it
    // unless a test clears this pointer first.
    RefPtr<Node> node;
};

}  // namespace

// The end states are compared exactly, without a tolerance: an action has to write its target
// value at the end and not a sum of rounded steps. Instant actions such as Place take one frame,
// because running them only starts them and the next frame carries them out.
TEST_F(ActionTest, EachActionEndsExactlyOnTimeInItsEndState) {
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> make;
        // Duration times 60, or 1 for an instant action.
        int frames;  // frames at 1/60 s until it is done
        std::function<void(Node&)> check;
    };
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(0.5f, {100.3f, -7.1f}); }, 30,
         [](Node& n) { EXPECT_EQ(n.position(), Vec2(100.3f, -7.1f)); }},
        {"MoveBy", [] { return MoveBy::create(1, {30, 40}); }, 60,
         [](Node& n) { EXPECT_EQ(n.position(), Vec2(40, 60)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.25f, 0.3f); }, 15,
         [](Node& n) { EXPECT_EQ(n.scaleX(), 0.3f); EXPECT_EQ(n.scaleY(), 0.3f); }},
        {"ScaleTo xy", [] { return ScaleTo::create(0.25f, 2, 0.85f); }, 15,
         [](Node& n) { EXPECT_EQ(n.scaleX(), 2); EXPECT_EQ(n.scaleY(), 0.85f); }},
        {"RotateTo", [] { return RotateTo::create(2, -33.3f); }, 120,
         [](Node& n) { EXPECT_EQ(n.rotation(), -33.3f); }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 77); }, 30, [](Node& n) { EXPECT_EQ(n.opacity(), 77); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, 30, [](Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, {50, 0}, 80, 3); }, 30,
         [](Node& n) { EXPECT_EQ(n.position(), Vec2(60, 20)); }},
        {"Blink", [] { return Blink::create(0.5f, 4); }, 30, [](Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"DelayTime", [] { return DelayTime::create(0.1f); }, 6, [](Node& n) { EXPECT_EQ(n.position(), Vec2(10, 20)); }},
        {"Place", [] { return Place::create({5, 6}); }, 1, [](Node& n) { EXPECT_EQ(n.position(), Vec2(5, 6)); }},
        {"Hide", [] { return Hide::create(); }, 1, [](Node& n) { EXPECT_FALSE(n.isVisible()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same state, which the relative actions build on: from (10,
        // 20), MoveBy of (30, 40) ends at (40, 60), and JumpBy of (50, 0) at (60, 20), back at its
        // starting height after three hops.
        node->stopAllActions();
        node->setPosition(10, 20);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->setVisible(true);
        node->runAction(c.make());
        EXPECT_EQ(framesUntilIdle(), c.frames);
        c.check(*node);
    }
    // Show and FadeIn from the opposite state.
    node->setVisible(false);
    node->setOpacity(0);
    // Both run side by side, and the 0.2 s fade sets the 12 frames.
    node->runAction(Show::create());
    node->runAction(FadeIn::create(0.2f));
    EXPECT_EQ(framesUntilIdle(), 12);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->opacity(), 255);
}

TEST_F(ActionTest, StartsAtOnceAndStepsFromTheNextFrame) {
    node->setPosition(0, 0);
    auto probe = Probe::make(1);
    node->runAction(probe);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->updates, 0);
    // The move starts from where the node was when it was run.
    node->runAction(MoveBy::create(1, {60, 0}));
    // The node is moved away after the start. The move still counts from x = 0, so its first step
    // of 60 / 60 puts the node at 1 and not at 1001.
    node->setPosition(1000, 0);
    frames(1);
    EXPECT_NEAR(node->position().x, 1, 1e-4);
    EXPECT_NEAR(probe->last, 1.0f / 60, 1e-6);
    // An action run by a timer during a frame is first stepped in the frame after.
    RefPtr<Probe> late = Probe::make(1);
    node->scheduleOnce([&] { node->runAction(late); }, 0, "late");
    frames(1);
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(late->updates, 0);
    frames(1);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(ActionTest, MidwayStates) {
    node->runAction(MoveTo::create(1, {120, 60}));
    frames(30);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
    EXPECT_NEAR(node->position().y, 30, 1e-3);
    // Half of the move is still to come and would go on writing the position under the next
    // action, so each part of this test stops its action first.
    node->stopAllActions();
    // One hop of height 80: at half time the node is 80 up and half way along.
    node->setPosition(0, 0);
    node->runAction(JumpBy::create(1, {100, 0}, 80, 1));
    frames(30);
    EXPECT_NEAR(node->position().x, 50, 1e-3);
    EXPECT_NEAR(node->position().y, 80, 1e-2);
    node->stopAllActions();
    // RotateTo goes straight from 350 to 10, through 180.
    node->setRotation(350);
    node->runAction(RotateTo::create(1, 10));
    frames(30);
    EXPECT_NEAR(node->rotation(), 180, 1e-2);
    node->stopAllActions();
    // Blink twice in a second: hidden in the first half of each half second.
    node->setVisible(true);
    node->runAction(Blink::create(1, 2));
    std::vector<bool> seen;
    int at = 0;
    // A blink lasts 30 frames, hidden for the first 15. Frames 6 and 36 both fall 6 frames into a
    // blink and are hidden; 18 and 48 fall 18 frames in and are visible.
    for (int f : {6, 18, 36, 48}) {
        // The list holds frame numbers from the start of the blink, so only the difference from
        // the last one is run.
        frames(f - at);
        at = f;
        seen.push_back(node->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
}

TEST_F(ActionTest, EasingCurvesAtKnownPoints) {
    struct Case {
        const char* name;
        std::function<RefPtr<ActionInterval>(RefPtr<ActionInterval>)> wrap;
        // `t` is the progress given to the easing action and `want` the progress its inner action
        // should receive. Curves that overshoot pass values below 0 or above 1. BounceOut at 0.2,
        // for instance, is 7.5625 * 0.2 * 0.2 = 0.3025.
        float t, want;
    };
    const Case cases[] = {
        {"BackIn 0.5", [](auto a) { return EaseBackIn::create(a); }, 0.5f, -0.0876975f},
        {"BackOut 0.5", [](auto a) { return EaseBackOut::create(a); }, 0.5f, 1.0876975f},
        {"BackInOut 0.25", [](auto a) { return EaseBackInOut::create(a); }, 0.25f, -0.0996818f},
        {"BackInOut 0.75", [](auto a) { return EaseBackInOut::create(a); }, 0.75f, 1.0996818f},
        {"BounceOut 0.2", [](auto a) { return EaseBounceOut::create(a); }, 0.2f, 0.3025f},
        {"BounceOut 0.5", [](auto a) { return EaseBounceOut::create(a); }, 0.5f, 0.765625f},
        {"BounceOut 0.95", [](auto a) { return EaseBounceOut::create(a); }, 0.95f, 0.98453125f},
        {"ElasticOut 0.075", [](auto a) { return EaseElasticOut::create(a); }, 0.075f, 1.0f},
        {"ElasticOut 0.15", [](auto a) { return EaseElasticOut::create(a); }, 0.15f, 1.3535534f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto probe = Probe::make(1);
        auto eased = c.wrap(probe);
        EXPECT_FLOAT_EQ(eased->duration(), 1);
        // The easing action is driven by hand here, without the manager, so what the probe records
        // is exactly what the wrapper passes on.
        eased->startWithTarget(node.get());
        eased->update(c.t);
        EXPECT_NEAR(probe->last, c.want, 1e-5);
        // The ends are exact whatever the curve.
        eased->update(1);
        EXPECT_EQ(probe->last, 1.0f);
        eased->update(0);
        EXPECT_EQ(probe->last, 0.0f);
        // Stopping the wrapper must reach the inner action, and just once.
        eased->stop();
        EXPECT_EQ(probe->stops, 1);
    }
    // Through the frame loop: back-out overshoots a move and lands exactly.
    node->setPosition(0, 0);
    node->runAction(EaseBackOut::create(MoveTo::create(1, {100, 0})));
    frames(30);
    // The eased progress at half time is 1.0876975, and the move applies it without clamping: 100
    // * 1.0876975 = 108.76975.
    EXPECT_NEAR(node->position().x, 108.76975f, 1e-2);
    frames(30);
    EXPECT_EQ(node->position().x, 100);
}

TEST_F(ActionTest, SequencesRunMixedStepsAndCarryOvershoot) {
    std::vector<std::pair<std::string, uint64_t>> calls;
    auto mark = [&](const std::string& what) {
        // `what` is captured by value, because the call-back runs frames later, when the parameter
        // no longer exists. The frame number shows when each step of the sequence was reached.
        return CallFunc::create([&calls, what] { calls.push_back({what, Director::instance().frameCount()}); });
    };
    node->setPosition(0, 0);
    node->runAction(Sequence::create({mark("start"), MoveBy::create(0.5f, {60, 0}), mark("moved"),
                                      Place::create({0, 500}), Hide::create(), DelayTime::create(0.25f),
                                      mark("end")}));
    // 0.5 s of moving and 0.25 s of waiting make 30 + 15 frames. The instant steps between them
    // add none: "moved" is marked in frame 30, the very frame in which the move ends.
    EXPECT_EQ(framesUntilIdle(), 45);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, uint64_t>>{{"start", 1}, {"moved", 30}, {"end", 45}}));
    EXPECT_EQ(node->position(), Vec2(0, 500));
    EXPECT_FALSE(node->isVisible());
    // Steps that straddle a boundary hand the rest of the step to the next action.
    node->setPosition(0, 0);
    node->runAction(Sequence::create({MoveBy::create(0.25f, {100, 0}), MoveBy::create(0.25f, {0, 100})}));
    // Three frames cover 0.3 s. The first move uses 0.25 s and lands on x = 100; the 0.05 s left
    // over goes to the second, which covers 0.05 / 0.25 of its 100, so y is 20. The 0.2 s still
    // missing takes the two frames expected below.
    frames(3, 0.1f);
    EXPECT_EQ(node->position().x, 100);
    EXPECT_NEAR(node->position().y, 20, 1e-3);
    EXPECT_EQ(framesUntilIdle(0.1f), 2);
    EXPECT_EQ(node->position(), Vec2(100, 100));
}

// A spawn counts as one action on its node, however many it holds, and its duration is that of the
// longest. The shorter ones end in their own time: after 30 frames the fade and the probe are done
// while the move is half way.
TEST_F(ActionTest, SpawnRunsTogetherAndLastsTheLongest) {
    node->setPosition(0, 0);
    auto shortProbe = Probe::make(0.5f);
    auto spawn = Spawn::create({MoveBy::create(1, {60, 0}), shortProbe, FadeOut::create(0.5f)});
    EXPECT_FLOAT_EQ(spawn->duration(), 1);
    node->runAction(spawn);
    frames(30);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(shortProbe->stops, 1);  // ended with its own time, not the spawn's
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_EQ(framesUntilIdle(), 30);
    EXPECT_EQ(node->position().x, 60);
    // The end of the spawn must not stop a child that has already stopped.
    EXPECT_EQ(shortProbe->stops, 1);
}

// Three rounds of 0.1 s are 3 * 6 = 18 frames, with nothing lost between rounds. Each round moves
// the node by 10 from where the last one left it, which gives 30.
TEST_F(ActionTest, RepeatTakesExactlyTimesTheDuration) {
    int count = 0;
    node->setPosition(0, 0);
    auto round = Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++count; })});
    node->runAction(Repeat::create(round, 3));
    EXPECT_EQ(framesUntilIdle(), 18);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(node->position().x, 30);
    // Uneven frames: rounds are cut mid-step and the rest goes into the next round.
    node->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 3));
    // Four frames of 0.07 s make 0.28 s: two whole rounds (20) and 0.08 s of the third (8), added
    // to the 30 from before, give 58. The fifth frame reaches 0.35 s, and the time beyond 0.3 s
    // moves the node no further.
    frames(4, 0.07f);
    EXPECT_NEAR(node->position().x, 58, 1e-3);
    EXPECT_EQ(framesUntilIdle(0.07f), 1);
    EXPECT_EQ(node->position().x, 60);
}

TEST_F(ActionTest, RepeatForeverDoesNotDrift) {
    int count = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++count; })})));
    // 600 frames are 10 s, or 100 rounds of six frames. The next call is due in frame 606, so
    // frame 605 must still show 100. A rounding error that built up from round to round would
    // shift a call into a neighbouring frame and change one of these counts.
    frames(600);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    frames(5);
    EXPECT_EQ(count, 100);
    frames(1);
    EXPECT_EQ(count, 101);
}

// The stop is where an action gives back what it took at its start, so it has to come exactly
// once, whichever way the action ends. The 70 frames at the end of the cases go past the probe's
// own second, so an action still being stepped after its stop would show up as a further update or
// a second stop.
TEST_F(ActionTest, StopRunsOnceHoweverTheActionEnds) {
    struct Case {
        const char* name;
        std::function<void(ActionTest&, const RefPtr<Probe>&)> run;
    };
    const Case cases[] = {
        {"reaches its end", [](ActionTest& t, const RefPtr<Probe>& p) { t.node->runAction(p); t.frames(70); }},
        {"stopAllActions", [](ActionTest& t, const RefPtr<Probe>& p) {
             t.node->runAction(p);
             t.frames(10);
             t.node->stopAllActions();
             // The second call finds nothing left to stop and must not reach the probe again.
             t.node->stopAllActions();
             t.frames(70);
         }},
        {"stopAction", [](ActionTest& t, const RefPtr<Probe>& p) {
             Action* a = t.node->runAction(p);
             t.frames(10);
             t.node->stopAction(a);
             t.frames(70);
         }},
        {"removed with clean-up", [](ActionTest& t, const RefPtr<Probe>& p) {
             t.node->runAction(p);
             t.frames(10);
             t.node->removeFromParent();
             t.frames(70);
         }},
        {"inside a sequence that is stopped", [](ActionTest& t, const RefPtr<Probe>& p) {
             // The probe is the step in progress, so stopping the sequence has to pass the stop
             // down to it.
             t.node->runAction(Sequence::create({p, DelayTime::create(1)}));
             t.frames(10);
             t.node->stopAllActions();
             t.frames(70);
         }},
        {"a call-back in the sequence removes the node", [](ActionTest& t, const RefPtr<Probe>& p) {
             // A raw pointer, so that the call-back does not keep the node alive; a RefPtr here
             // would prevent the destruction this case is about.
             Node* n = t.node.get();
             // After 0.1 s the spawn starts the probe together with the call-back, so the node
             // goes away while its own sequence is being stepped and the probe has only just
             // started.
             t.node->runAction(Sequence::create({DelayTime::create(0.1f),
                                                 Spawn::create({p, CallFunc::create([n] { n->removeFromParent(); })})}));
             t.node = nullptr;  // the scene holds it alone: removal destroys it mid-step
             t.frames(70);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases remove the node or clear the fixture's pointer to it, so each case needs a
        // new scene and node.
        SetUp();
        auto p = Probe::make(1);
        c.run(*this, p);
        EXPECT_EQ(p->starts, 1);
        EXPECT_EQ(p->stops, 1);
        const int updates = p->updates;
        frames(5);
        EXPECT_EQ(p->updates, updates);  // nothing steps a stopped action
    }
}

// Running an action on a node outside the running scene starts it but does not advance it. Of the
// 120 frames here only the 60 spent on stage count: x is 0, then 30, still 30 while off stage, and
// 60 at the end.
TEST_F(ActionTest, ActionsOfNodesOffStageWaitUntilTheyEnter) {
    auto loose = Node::create();
    loose->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_EQ(loose->position().x, 0);
    scene->addChild(loose);
    frames(30);
    EXPECT_NEAR(loose->position().x, 30, 1e-3);
    // Taken off without clean-up: it pauses, and resumes when put back.
    loose->removeFromParent(false);
    frames(30);
    EXPECT_NEAR(loose->position().x, 30, 1e-3);
    EXPECT_EQ(loose->numberOfRunningActions(), 1);
    scene->addChild(loose);
    frames(30);
    EXPECT_EQ(loose->position().x, 60);
}

TEST_F(ActionTest, TagsAndCounts) {
    auto a = MoveBy::create(1, {1, 0});
    // The tag is the handle for finding and stopping the action later; a tag that no action on the
    // node carries gives null.
    a->setTag(5);
    node->runAction(a);
    node->runAction(DelayTime::create(1));
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    EXPECT_EQ(node->getActionByTag(5), a.get());
    EXPECT_EQ(node->getActionByTag(6), nullptr);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    // An action runs on one node at a time.
    auto other = Node::create();
    scene->addChild(other);
    auto d = DelayTime::create(1);
    // runAction answers with the action it accepted. It answers null and starts nothing when the
    // action is already running on another node, or when it is given null.
    EXPECT_EQ(node->runAction(d), d.get());
    EXPECT_EQ(other->runAction(d), nullptr);
    EXPECT_EQ(other->numberOfRunningActions(), 0);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
}

// The delay of 0.05 s ends in the third frame, and the call-back then changes the manager's
// contents while it is stepping them. An action added there is started at once but first stepped
// in the fourth frame.
TEST_F(ActionTest, ManagerSurvivesActionsThatStopOthersOrAddMore) {
    auto other = Node::create();
    scene->addChild(other);
    auto victim = Probe::make(1);
    other->runAction(victim);
    auto follow = Probe::make(1);
    node->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] {
        // Belongs to another node, so the manager must cope with the loss of entries other than
        // the one it is stepping.
        other->stopAllActions();
        node->runAction(follow);
        for (int i = 0; i < 50; ++i) Node::create()->runAction(DelayTime::create(1));  // grows the arrays
    })}));
    frames(3);
    EXPECT_EQ(victim->stops, 1);
    EXPECT_EQ(follow->starts, 1);
    EXPECT_EQ(follow->updates, 0);
    frames(1);
    EXPECT_EQ(follow->updates, 1);
}

TEST_F(ActionTest, ManyTargetsKeepTheirOwnActionsThroughCompaction) {
    // Enough removals to make the manager drop empty slots and re-index, in mixed order.
    std::vector<RefPtr<Node>> nodes;
    // Each node gets its first action here and its second in a separate loop, so the two lie far
    // apart in running order and a node's actions cannot be found by assuming they are neighbours.
    for (int i = 0; i < 60; ++i) {
        auto n = Node::create();
        scene->addChild(n);
        auto a = DelayTime::create(10);
        a->setTag(i);
        n->runAction(a);
        nodes.push_back(n);
    }
    for (int i = 0; i < 60; ++i) {
        auto b = MoveBy::create(10, {1, 0});
        b->setTag(1000 + i);
        nodes[i]->runAction(b);
    }
    // Even nodes lose their first action, and then every node with i % 3 == 1 loses whatever it
    // has left. Node 1 ends with none, node 2 with its move only, and node 3 with both.
    for (int i = 0; i < 60; i += 2) nodes[i]->stopActionByTag(i);
    for (int i = 1; i < 60; i += 3) nodes[i]->stopAllActions();
    frames(1);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const bool all = i % 3 == 1;
        // True where the first action should survive, which is also where two actions are left in
        // place of one.
        const bool first = !all && i % 2 == 1;
        EXPECT_EQ(nodes[i]->numberOfRunningActions(), all ? 0 : first ? 2 : 1);
        EXPECT_EQ(nodes[i]->getActionByTag(i) != nullptr, first);
        EXPECT_EQ(nodes[i]->getActionByTag(1000 + i) != nullptr, !all);
        EXPECT_EQ(nodes[i]->getActionByTag(1000 + (i + 1) % 60), nullptr);  // never another node's
    }
    // A node that lost its actions can run new ones, found again after re-indexing.
    nodes[1]->runAction(DelayTime::create(1))->setTag(7);
    // More removals after node 1 got its new action, so that action must still be found by its
    // node and tag when entries around it are gone.
    for (int i = 3; i < 60; i += 3) nodes[i]->stopAllActions();
    EXPECT_NE(nodes[1]->getActionByTag(7), nullptr);
    EXPECT_EQ(nodes[1]->numberOfRunningActions(), 1);
}

// Each plain action runs on one node and its ThroughObject twin on another, in the same frames and
// from the same state. The two are compared exactly after every frame, because the manager's own
// stepping may not differ even by a rounding.
TEST_F(ActionTest, PlainActionsStepExactlyLikeTheActionObjectWould) {
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> plain, reference;
    };
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(0.7f, {100.3f, -7.1f}); },
         [] { return ThroughObject<MoveTo>::make(0.7f, Vec2(100.3f, -7.1f)); }},
        {"MoveBy", [] { return MoveBy::create(1.3f, {30.1f, -40.7f}); },
         [] { return ThroughObject<MoveBy>::make(1.3f, Vec2(30.1f, -40.7f)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.45f, 1.7f, 0.2f); },
         [] { return ThroughObject<ScaleTo>::make(0.45f, 1.7f, 0.2f); }},
        {"RotateTo", [] { return RotateTo::create(1, -33.3f); }, [] { return ThroughObject<RotateTo>::make(1.0f, -33.3f); }},
        {"FadeTo", [] { return FadeTo::create(0.9f, 17); },
         [] { return ThroughObject<FadeTo>::make(0.9f, uint8_t{17}); }},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, [] { return ThroughObject<FadeIn>::make(0.5f); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, [] { return ThroughObject<FadeOut>::make(0.5f); }},
        {"MoveTo of no duration", [] { return MoveTo::create(0, {5, 6}); },
         [] { return ThroughObject<MoveTo>::make(0.0f, Vec2(5, 6)); }},
    };
    // Gathers the values these actions can change, so one comparison also catches an action that
    // writes a value it should leave alone.
    auto state = [](const Node& n) {
        return std::vector<float>{n.position().x, n.position().y, n.scaleX(), n.scaleY(), n.rotation(),
                                  float(n.opacity())};
    };
    // The long step of 0.37 s overshoots the end of the actions: 0.7 s takes two frames, the
    // second reaching 0.74 s.
    for (float dt : {kFrame, 0.37f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " dt " + std::to_string(dt));
            SetUp();
            auto other = Node::create();
            scene->addChild(other);
            // The starting values differ from the targets and from a new node's defaults, so an
            // action that ignored the state it started from would be noticed.
            for (Node* n : {node.get(), other.get()}) {
                n->setPosition(3, 4);
                n->setScaleX(0.5f);
                n->setScaleY(2);
                n->setRotation(350);
                n->setOpacity(100);
            }
            node->runAction(c.plain());
            other->runAction(c.reference());
            // Ends with the reference action; 200 frames is a bound well above the 78 that the
            // longest case, 1.3 s, needs. ASSERT stops at the first frame that differs, as later
            // ones would only repeat it.
            for (int f = 0; f < 200 && other->numberOfRunningActions() > 0; ++f) {
                frames(1, dt);
                ASSERT_EQ(state(*node), state(*other)) << "frame " << f;
                ASSERT_EQ(node->numberOfRunningActions(), other->numberOfRunningActions()) << "frame " << f;
            }
            EXPECT_EQ(node->numberOfRunningActions(), 0);
        }
    }
}

TEST_F(ActionTest, PlainAndOtherActionsStepInTheOrderTheyWereRun) {
    // Each frame a call-back reads the position: before the move of that frame when it
    // was run first, after it when the move was.
    for (bool moveFirst : {false, true}) {
        SCOPED_TRACE(moveFirst ? "move first" : "call-back first");
        SetUp();
        std::vector<float> seen;
        // The delay lasts one frame, so the call-back reads the position once a frame.
        auto look = RepeatForever::create(Sequence::create({DelayTime::create(kFrame), CallFunc::create([&] {
            seen.push_back(node->position().x);
        })}));
        if (moveFirst) node->runAction(MoveBy::create(1, {60, 0}));
        node->runAction(look);
        if (!moveFirst) node->runAction(MoveBy::create(1, {60, 0}));
        frames(3);
        ASSERT_EQ(seen.size(), 3u);
        // The move covers 60 / 60 = 1 a frame. Reading after it gives 1, 2, 3; reading before it
        // gives 0, 1, 2.
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], moveFirst ? i + 1 : i, 1e-4) << i;
    }
}

TEST_F(ActionTest, ARunningPlainActionShowsItsClockAndAGameActionOnOneKeepsItsUpdate) {
    auto move = MoveTo::create(1, {60, 0});
    move->setTag(3);
    node->runAction(move);
    frames(30);
    // The action found by its tag and the pointer the test kept must both show 0.5 s after 30
    // frames, though the manager may step plain actions without calling the object.
    EXPECT_NEAR(static_cast<ActionInterval*>(node->getActionByTag(3))->elapsed(), 0.5, 1e-6);
    EXPECT_NEAR(move->elapsed(), 0.5, 1e-6);
    EXPECT_FALSE(move->isDone());
    node->stopAction(move.get());
    frames(5);
    EXPECT_NEAR(move->elapsed(), 0.5, 1e-6);  // kept where it stopped
    EXPECT_FALSE(move->isActive());
    // Run again, it starts from zero and ends done with the full time.
    node->runAction(move);
    EXPECT_EQ(move->elapsed(), 0);
    EXPECT_EQ(framesUntilIdle(), 60);
    EXPECT_TRUE(move->isDone());
    EXPECT_NEAR(move->elapsed(), 1, 1e-5);
    EXPECT_EQ(node->position(), Vec2(60, 0));

    auto counting = CountingMove::make(0.5f, {0, 10});
    node->runAction(counting);
    EXPECT_EQ(framesUntilIdle(), 30);
    // One update for each of the 30 frames: a class derived from MoveTo must have its own update
    // called and not be stepped as a plain move.
    EXPECT_EQ(counting->updates, 30);
    EXPECT_EQ(node->position(), Vec2(0, 10));
}

TEST_F(ActionTest, AFadeWhoseNodeStopsAndRunsActionsMidStepIsSafe) {
    // A node kind whose opacity change reaches into the actions, as a menu item passing
    // opacity on to its image might: the fade is stepped while the arrays change.
    class Meddler : public Node {
    public:
        void setOpacity(uint8_t o) override {
            // Applied before the actions are stopped, so the value of this second step stays on
            // the node.
            Node::setOpacity(o);
            // The second call comes in the second frame of the fade. Only that one interferes, so
            // there is one ordinary frame before it.
            if (++calls != 2) return;
            early->stopAllActions();
            late->stopAllActions();
            stopAllActions();
            for (int i = 0; i < 50; ++i) early->runAction(DelayTime::create(1));  // grows the arrays
        }
        Node *early = nullptr, *late = nullptr;
        int calls = 0;
    };
    RefPtr<Meddler> meddler(new Meddler);
    auto late = Node::create();
    scene->addChild(meddler);
    scene->addChild(late);
    meddler->early = node.get();
    meddler->late = late.get();
    node->runAction(MoveBy::create(1, {60, 0}));  // before the fade: stepped in the frame of the stop
    meddler->runAction(FadeTo::create(1, 0));
    auto lateMove = MoveBy::create(1, {0, 60});
    late->runAction(lateMove);  // after the fade: stopped before its step in that frame
    // In frame 2 the early move has already made its second step when the fade stops it, so x is
    // 2. The late move is stopped before its second step and stays at y = 1. The 50 actions on the
    // early node are the delays added during that step.
    frames(2);
    EXPECT_EQ(meddler->numberOfRunningActions(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 50);
    EXPECT_EQ(late->numberOfRunningActions(), 0);
    EXPECT_FALSE(lateMove->isActive());
    EXPECT_NEAR(node->position().x, 2, 1e-4);
    EXPECT_NEAR(late->position().y, 1, 1e-4);
    frames(1);
    EXPECT_NEAR(node->position().x, 2, 1e-4);
    EXPECT_NEAR(late->position().y, 1, 1e-4);
    EXPECT_EQ(meddler->opacity(), 247);  // two steps of the fade: 255 * (1 - 2 / 60) = 246.5, rounded
}

TEST_F(ActionTest, ACallBackThatClearsEveryActionEndsThoseAfterItUnstepped) {
    auto other = Node::create();
    scene->addChild(other);
    // The delay ends in the first frame. This node's sequence was run first, so the call-back
    // clears everything before the other node's actions get their first step, and it removes the
    // very sequence that is calling it.
    node->runAction(Sequence::create({DelayTime::create(kFrame), CallFunc::create([] {
        Director::instance().actionManager().removeAllActions();
    })}));
    auto probe = Probe::make(1);
    other->runAction(probe);
    other->runAction(MoveBy::create(1, {60, 0}));
    // Two frames more than the clearing needs, to show that nothing removed is stepped later. The
    // probe has been started, so it must still get its one stop, although it was never updated.
    frames(3);
    EXPECT_EQ(probe->updates, 0);
    EXPECT_EQ(probe->stops, 1);
    EXPECT_EQ(other->position(), Vec2(0, 0));
    EXPECT_EQ(other->numberOfRunningActions(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}
