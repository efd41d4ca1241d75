// MakeUpFixture: the make-up room as a player meets it, driven through the director
// with the real content: taps on tools and thumbnails, rubs over the face in
// character-layer points, and reads of canvas pixels.
// One per test; the harness puts the game back when it goes.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/run/Director.h"
#include "game/effects/ParticleSetup.h"
#include "game/rooms/makeup/MakeUpView.h"
#include "game/shell/GameState.h"
#include "tests/game/shell/GameHarness.h"

class MakeUpFixture : public ::testing::Test {
protected:
    using Vec2 = engine::Vec2;
    using Paint = makeup::Paint;

    void SetUp() override {
        game_.launchToTitle();
        open();
    }

    // Opens a fresh make-up room at once (no fade), as the hub would.
    void open() {
        whichLevel = 4;
        engine::Director::instance().replaceScene(MakeUpView::scene());
        game_.frame();
        room_ = game_.screen<MakeUpView>();
        ASSERT_NE(room_, nullptr);
        born_ = engine::Director::instance().elapsed();
    }
    // Runs until the room is `seconds` old.
    void until(double seconds) { game_.run(float(seconds - (engine::Director::instance().elapsed() - born_))); }
    // Touch input is on from 2 s; the back key from 3 s.
    void ready() { until(3.1); }

    Vec2 charWorld(Vec2 p) const { return room_->character()->convertToWorldSpace(p); }
    void tapNode(const engine::Node* n, float after = 0.7f) {
        game_.tap(GameHarness::centreOf(n));
        game_.run(after);
    }
    void tapMain(int n, float after = 0.7f) { tapNode(room_->bar().mainTool(n), after); }
    void tapThumb(int category, int n, float after = 0.7f) { tapNode(room_->bar().thumbnail(category, n), after); }
    // Turns the tool bar to a page with the arrows.
    void turnTo(int page) {
        MakeUpToolBar& bar = room_->bar();
        for (int guard = 0; bar.page() != page && guard < 24; ++guard)
            tapNode(bar.arrow(bar.page() < page ? MakeUpToolBar::kNext : MakeUpToolBar::kPrevious));
        ASSERT_EQ(bar.page(), page);
    }

    // Where the finger goes so that the brush, stamped at the finger plus the
    // category's offset, lies over a character-layer point.
    static Vec2 fingerFor(Paint c, Vec2 target) { return target - makeup::brushOffset(c) - Vec2(0, 20); }
    // Picks a tool and keeps the finger down.
    void press(engine::Node* tool) { game_.touch(engine::TouchPhase::Began, GameHarness::centreOf(tool)); }
    // Brings the brush over a character-layer point (the last stamp sits one unit
    // from where the finger was before the final small step).
    void brushOver(Paint c, Vec2 target) {
        const Vec2 f = fingerFor(c, target);
        game_.touch(engine::TouchPhase::Moved, charWorld(f));
        game_.touch(engine::TouchPhase::Moved, charWorld(f + Vec2(3, 0)));
    }
    void lift() {
        game_.touch(engine::TouchPhase::Ended, Vec2(384, 100));
        game_.run(0.7f);
    }
    // Rubs a tool over dots first..last of the category's layout, then lifts.
    void rubDots(engine::Node* tool, Paint c, int first = 0, int last = makeup::kDots - 1) {
        press(tool);
        brushOver(c, makeup::dotPosition(c, first));  // lays the dots out for the category
        for (int k = first; k <= last; ++k) brushOver(c, makeup::dotPosition(c, k));
        lift();
    }

    // A canvas pixel at a character-layer point (premultiplied).
    static engine::Color4B pixelAt(const engine::Image& image, Vec2 p) {
        return image.pixel(int(std::floor(p.x)), image.height() - 1 - int(std::floor(p.y)));
    }
    engine::Color4B canvasAt(Paint c, Vec2 p) const { return pixelAt(room_->paint().canvas(c)->image(), p); }
    static engine::Image contentImage(const std::string& name) {
        return engine::loadPngFile(engine::FileUtils::instance().fullPathFor(name));
    }
    std::string capturePath(Paint c) const { return (game_.writable() / makeup::captureFile(c)).string(); }
    bool captureExists(Paint c) const { return std::filesystem::exists(capturePath(c)); }

    int started(const std::string& file, size_t mark) const {
        int n = 0;
        for (const auto& e : game_.audio().startedSince(mark)) n += e.file == file;
        return n;
    }
    int celebrationLayers() const {
        int n = 0;
        for (const auto& child : room_->character()->children()) n += dynamic_cast<ParticleSetup*>(child.get()) != nullptr;
        return n;
    }

    mutable GameHarness game_;
    MakeUpView* room_ = nullptr;
    double born_ = 0;
};
