// DressupFixture: the dress-up room as a player meets it, through the whole game with
// the real content pack, recording audio and host. The look is set before `enter()`;
// helpers tap the room's buttons and thumbnails and run the clock from the room's
// birth. One per test; the harness puts everything back.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "game/rooms/dressup/DressupTables.h"
#include "game/rooms/dressup/DressupView.h"
#include "tests/game/shell/GameHarness.h"

class DressupFixture : public ::testing::Test {
protected:
    void SetUp() override { game_.launchToTitle(); }

    // Opens the room at once (no fade), as the hub would after its delay.
    void enter() {
        whichLevel = 5;
        logMark_ = engine::Log::sequence();
        engine::Director::instance().replaceScene(DressupView::scene());
        game_.frame();
        room_ = game_.screen<DressupView>();
        ASSERT_NE(room_, nullptr);
        born_ = engine::Director::instance().elapsed();
    }
    // Enters and waits out the entry animation and the opening clip's praise hold.
    void enterSettled() {
        enter();
        until(2.2);
    }
    // Runs until the room is `seconds` old.
    void until(double seconds) { game_.run(float(seconds - (engine::Director::instance().elapsed() - born_))); }
    double age() const { return engine::Director::instance().elapsed() - born_; }

    void tapNode(const engine::Node* n) { game_.tap(GameHarness::centreOf(n)); }
    DressupWardrobe& wardrobe() { return room_->wardrobe(); }
    engine::Sprite* thumb(int category, int item) {
        return wardrobe().shelf(category).thumbs[size_t(item - 1)].get();
    }
    engine::Sprite* worn(int category) { return wardrobe().shelf(category).worn.get(); }
    // Selects a category (when it is not already) and waits out its touch lock.
    void select(int category) {
        if (wardrobe().selectedCategory() != category) tapNode(wardrobe().shelf(category).button.get());
        game_.run(0.8f);
    }
    // Taps an item, turning to its page first, and waits out the flight.
    void choose(int category, int item) {
        select(category);
        const int page = (item - 1) / dressup::kItemsPerPage;
        if (wardrobe().page() != page) {
            tapNode(page ? wardrobe().downButton() : wardrobe().upButton());
            game_.run(0.6f);
        }
        tapNode(thumb(category, item));
        game_.run(0.6f);
    }

    static std::string name(const engine::Sprite* s) { return s->texture() ? s->texture()->name() : ""; }
    int started(const std::string& file, size_t mark) {
        int n = 0;
        for (const auto& e : game_.audio().startedSince(mark)) n += e.file == file;
        return n;
    }
    int praised(size_t mark) {
        const auto& clips = dressup::praiseClips();
        const std::set<std::string> praise(clips.begin(), clips.end());
        int n = 0;
        for (const auto& e : game_.audio().startedSince(mark)) n += int(praise.count(e.file));
        return n;
    }
    // The warnings and errors from a source since the room was entered.
    int problemsFrom(const std::string& source) const {
        int n = 0;
        for (const auto& e : engine::Log::problemsSince(logMark_)) n += e.source == source;
        return n;
    }
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& line : engine::Log::linesSince(logMark_)) n += line.find(text) != std::string::npos;
        return n;
    }

    GameHarness game_;
    DressupView* room_ = nullptr;
    double born_ = 0;
    uint64_t logMark_ = 0;
};
