/*
 * Drives the Director frame by frame and checks scene changes, fades, input, timers, drawing and
 * the mapping of window points. Small scenes and nodes note what happens to them, in a shared log
 * or in their own fields, and the tests compare those notes with the number of frames run. Time is
 * counted in frames of 1/60 s, so a fade of 1.5 s is 90 frames. Changes and input are queued first
 * and take effect when the next frame runs, which is why expectations follow a call to frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/draw/Renderer.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A scene that notes its moments and its destruction.
class Watched : public Scene {
public:
    // The log is borrowed, and even the destructor writes to it, so it must outlive the scene.
    static RefPtr<Watched> make(std::string name, std::vector<std::string>& log) {
        RefPtr<Watched> s(new Watched());
        s->name_ = std::move(name);
        s->log_ = &log;
        return s;
    }
    ~Watched() override { log_->push_back(name_ + ".destroyed"); }
    // Each moment is noted before the base class handles it, so the entry stands ahead of anything
    // the base sets off.
    void onEnter() override { log_->push_back(name_ + ".enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ".finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override { log_->push_back(name_ + ".exit"); Scene::onExit(); }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

// A full-screen fill of one colour.
class Fill : public Node {
public:
    static RefPtr<Fill> make(Color4B c) {
        RefPtr<Fill> f(new Fill());
        f->colour_ = c;
        f->setContentSize(Director::kDesignSize);
        return f;
    }
    void draw(Renderer& r, const Affine& t) override {
        r.fillRect(Rect(0, 0, 768, 1024), t, colour_, BlendFunc::normal());
    }
    // Describes the same area and colour that draw fills, so a change to one belongs in the other
    // too.
    Picture picture() override {
        Picture p;
        p.bounds = Rect(0, 0, 768, 1024);
        p.paint = colour_;
        return p;
    }

private:
    Color4B colour_;
};

// Counts touches rather than calls, so one call bringing two adds two.
class TapLayer : public Layer {
public:
    static RefPtr<TapLayer> make() {
        RefPtr<TapLayer> l(new TapLayer());
        l->setTouchEnabled(true);
        return l;
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { began += static_cast<int>(t.size()); }
    int began = 0;
};

// A node that notes when it was asked to get ready, and with what, and what its draws got.
class Readying : public Node {
public:
    static RefPtr<Readying> make() { return RefPtr<Readying>(new Readying()); }
    // Takes the first request and refuses later ones, so the recorded frame, transform and size
    // stay those of the first; returning true reports that work was done.
    bool prepareToDraw(const Affine& t, int w, int h) override {
        if (readiedAt >= 0) return false;
        readiedAt = static_cast<int>(Director::instance().frameCount());
        readied = t;
        width = w;
        height = h;
        return true;
    }
    void draw(Renderer&, const Affine& t) override { drawn = t; }
    // -1 means never asked, which the hidden node in the last test must keep.
    int readiedAt = -1;
    int width = 0, height = 0;
    Affine readied, drawn;
};

// The Director is a single shared object, so it is reset both before a test and after it; the
// scene, hooks and frame count would otherwise carry over into the next one.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
    Director& d = Director::instance();
    std::vector<std::string> log;  // outlives the scenes: TearDown resets first
    void frames(int n) {
        for (int i = 0; i < n; ++i) d.mainLoop();
    }
};

}  // namespace

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheNextFrame) {
    d.runWithScene(Watched::make("a", log));
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.finish"}));
    log.clear();
    auto b = Watched::make("b", log);
    d.replaceScene(b);
    EXPECT_TRUE(log.empty());  // the caller may be inside the old scene
    frames(1);
    // The Director held the last reference to a, so a is destroyed as soon as it has exited,
    // before b enters.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.destroyed", "b.enter", "b.finish"}));
    EXPECT_EQ(d.runningScene(), b.get());
}

TEST_F(DirectorTest, RoundFadeTakesOneAndAHalfSecondsWithInputOff) {
    d.runWithScene(Watched::make("a", log));
    log.clear();
    auto b = Watched::make("b", log);
    auto layer = TapLayer::make();
    b->addChild(layer);
    Watched* raw = b.get();
    d.replaceScene(b, Director::Transition::Fade);
    frames(1);
    // During the fade both scenes are alive: b has entered but not finished, and a has not exited
    // yet.
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter"}));
    EXPECT_TRUE(d.isInTransition());
    EXPECT_EQ(d.runningScene(), raw);
    EXPECT_FALSE(d.isInputEnabled());
    d.queueTouches(TouchPhase::Began, {{1, {100, 100}}});
    d.queueTouches(TouchPhase::Ended, {{1, {100, 100}}});
    frames(88);  // 89 frames of 1/60: 1.483 s
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(log.size(), 1u);
    frames(1);  // 1.5 s
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter", "a.exit", "a.destroyed", "b.finish"}));
    EXPECT_FALSE(d.isInTransition());
    // The touch queued during the fade was dropped, not kept back: one held over would make the
    // count 2 here.
    d.queueTouches(TouchPhase::Began, {{2, {100, 100}}});
    frames(1);
    EXPECT_EQ(layer->began, 1);
}

TEST_F(DirectorTest, ASecondChangeDuringAFadeFinishesTheFirst) {
    d.runWithScene(Watched::make("a", log));
    d.replaceScene(Watched::make("b", log), Director::Transition::Fade);
    // Half a second in, the first fade has not reached black, so a is still the scene on show.
    frames(30);
    log.clear();
    d.replaceScene(Watched::make("c", log), Director::Transition::Fade);
    frames(1);
    // a goes at once, b finishes entering and becomes the one fading out.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.destroyed", "b.finish", "c.enter"}));
    EXPECT_EQ(d.outgoingScene()->typeName(), "Watched");
    log.clear();
    // The second fade has its own full 1.5 s: the frame above and these 89 make 90, whatever the
    // first had already used.
    frames(89);
    EXPECT_EQ(log, (std::vector<std::string>{"b.exit", "b.destroyed", "c.finish"}));
}

TEST_F(DirectorTest, FadeDrawsTheOldSceneDarkeningThenTheNewOneLightening) {
    auto a = Scene::create();
    a->addChild(Fill::make({255, 0, 0, 255}));
    auto b = Scene::create();
    b->addChild(Fill::make({0, 0, 255, 255}));
    d.runWithScene(a);
    EXPECT_EQ(d.drawFrame().pixel(10, 10), (Color4B{255, 0, 0, 255}));
    d.replaceScene(b, Director::Transition::Fade);
    struct Step { int frames; Color4B pixel; };
    // After 0.375 s: red half veiled; 0.75 s: black; 1.125 s: blue half veiled; then blue.
    const Step steps[] = {{23, {128, 0, 0, 255}}, {22, {0, 0, 0, 255}}, {23, {0, 0, 128, 255}}, {22, {0, 0, 255, 255}}};
    // The step counts add up to frames 23, 45, 68 and 90. Half of a 0.75 s phase is 22.5 frames,
    // so the half-veiled samples fall half a frame late, which the tolerance of 3 absorbs.
    for (const Step& s : steps) {
        frames(s.frames);
        const Color4B p = d.drawFrame().pixel(10, 10);
        SCOPED_TRACE(d.frameCount());
        EXPECT_NEAR(p.r, s.pixel.r, 3);
        EXPECT_NEAR(p.b, s.pixel.b, 3);
        EXPECT_EQ(p.a, 255);
    }
}

TEST_F(DirectorTest, TheFramesPixelsStayAtOneAddressThroughDrawsFadesAndResets) {
    // A host reads the frame in place: its memory must never move.
    const uint8_t* pixels = d.frame().data();
    auto a = Scene::create();
    a->addChild(Fill::make({255, 0, 0, 255}));
    d.runWithScene(a);
    d.drawFrame();
    // Both ways of drawing, whole and in parts, have to use the same memory.
    d.setDamageTracking(false);
    d.drawFrame();
    d.setDamageTracking(true);
    d.replaceScene(Scene::create(), Director::Transition::Fade);
    for (int i = 0; i < 100; ++i) {
        d.mainLoop();
        d.drawFrame();
    }
    d.reset();
    d.runWithScene(Scene::create());
    d.drawFrame();
    EXPECT_EQ(d.frame().data(), pixels);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothing) {
    auto s = Scene::create();
    d.runWithScene(s);
    int fired = 0;
    // Half a second is 30 frames: 10 run before the stop and 20 after it, and the 100 in between
    // must not count.
    s->scheduleOnce([&] { ++fired; }, 0.5f, "t");
    frames(10);
    d.stopAnimation();
    frames(100);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(d.frameCount(), 10u);
    d.startAnimation();
    frames(20);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(d.elapsed(), 30.0 / 60, 1e-6);
}

TEST_F(DirectorTest, FrameRunsInputThenTimersThenActionsThenHooks) {
    std::vector<std::string>& order = log;
    class Recorder : public Layer {
    public:
        std::vector<std::string>* out = nullptr;
        void keyBackClicked() override { out->push_back("input"); }
    };
    RefPtr<Recorder> l(new Recorder());
    l->out = &order;
    l->setKeypadEnabled(true);
    auto s = Scene::create();
    s->addChild(l);
    d.runWithScene(s);
    // Set up in an order unlike the one expected, with the back key queued last, so the result
    // shows the frame's own order rather than the order of these calls.
    l->runAction(CallFunc::create([&] { order.push_back("action"); }));
    l->scheduleOnce([&] { order.push_back("timer"); }, 0, "t");
    d.addFrameHook([&] { order.push_back("hook"); });
    d.queueBackKey();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "action", "hook"}));
    frames(1);
    EXPECT_EQ(order.back(), "hook");
    d.reset();  // hooks go with a reset
    order.clear();
    frames(1);
    EXPECT_TRUE(order.empty());
}

TEST_F(DirectorTest, WindowPointsMapOntoTheDesignAreaStretched) {
    struct Case { Size window; Vec2 in, out; };
    // Window points start at the top left with y down, design points at the bottom left with y up.
    // In the 1000 by 1000 window, x is 500 * 768 / 1000 = 384 and y is 1024 - 250 * 1024 / 1000 =
    // 768.
    const Case cases[] = {
        {{768, 1024}, {0, 0}, {0, 1024}},
        {{768, 1024}, {768, 1024}, {768, 0}},
        {{384, 512}, {192, 128}, {384, 768}},
        {{1000, 1000}, {500, 250}, {384, 768}},  // stretched differently in x and y
        {{1080, 1920}, {1080, 0}, {768, 1024}},
    };
    for (const Case& c : cases) {
        d.setFrameSize(c.window);
        const Vec2 p = d.convertToDesign(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-3);
        EXPECT_NEAR(p.y, c.out.y, 1e-3);
    }
    d.setFrameSize({0, 100});  // refused: the last good size stays
    EXPECT_EQ(d.frameSize(), Size(1080, 1920));
}

TEST_F(DirectorTest, BadCallsAreHarmless) {
    d.runWithScene(nullptr);
    d.replaceScene(nullptr);
    d.setAnimationInterval(0);
    d.setAnimationInterval(-1);
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60);
    frames(2);  // no scene: frames still run
    d.queueTouches(TouchPhase::Ended, {{9, {1, 1}}});  // never began
    d.queueBackKey();
    frames(1);
    EXPECT_EQ(d.frameCount(), 3u);
    EXPECT_EQ(d.drawFrame().pixel(0, 0), (Color4B{0, 0, 0, 255}));
}

// While the old scene shows, the new one's nodes get ready, one a frame, with the very
// transforms and target its draws then use; nothing is readied once it shows.
TEST_F(DirectorTest, AFadeReadiesTheIncomingSceneOneNodeAFrameWhileTheOldOneShows) {
    d.runWithScene(Scene::create());
    auto b = Scene::create();
    auto room = Node::create();
    // An offset and uneven scales on the parent make a transform that leaves it out, or joins it
    // in the wrong order, differ from the drawn one.
    room->setPosition(12.5f, -3);
    room->setScaleX(0.8f);
    room->setScaleY(1.1f);
    b->addChild(room);
    RefPtr<Readying> nodes[] = {Readying::make(), Readying::make(), Readying::make()};
    nodes[1]->setPosition(40, 60);
    nodes[1]->setRotation(15);
    for (const auto& n : nodes) room->addChild(n);
    auto hidden = Readying::make();
    hidden->setVisible(false);
    b->addChild(hidden);
    d.replaceScene(b, Director::Transition::Fade);
    for (int f = 0; f < 100; ++f) {
        d.mainLoop();
        d.drawFrame();
    }
    ASSERT_FALSE(d.isInTransition());
    std::vector<int> at;
    for (const auto& n : nodes) {
        ASSERT_GE(n->readiedAt, 0);
        // The old scene shows for the first 0.75 s, which is 45 frames.
        EXPECT_LT(n->readiedAt, 45) << "readied after the old scene went";
        EXPECT_EQ(n->width, d.drawFrame().width());
        EXPECT_EQ(n->height, d.drawFrame().height());
        const Affine& r = n->readied;
        const Affine& t = n->drawn;
        EXPECT_TRUE(r == t) << "readied for another transform than it is drawn with";
        at.push_back(n->readiedAt);
    }
    EXPECT_TRUE(at[0] != at[1] && at[1] != at[2] && at[0] != at[2]) << "more than one a frame";
    EXPECT_EQ(hidden->readiedAt, -1);
}
