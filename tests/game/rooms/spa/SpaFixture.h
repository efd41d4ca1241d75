// SpaFixture: the spa room as a player meets it, driven through the director with the
// real content pack: taps and drags in design units, the room opened fresh from the
// title screen, and ways to hold a tool so that its working point lands on a target.
// One per test; the harness puts every process-wide service back when it goes.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/Director.h"
#include "game/rooms/spa/SpaView.h"
#include "tests/game/shell/GameHarness.h"

class SpaFixture : public ::testing::Test {
protected:
    using Vec2 = engine::Vec2;
    using Phase = engine::TouchPhase;

    void SetUp() override {
        game_.launchToTitle();
        // A look left over from another visit, which the spa must clear.
        eyeBallNo = 3;
        SetDress = 2;
        isBlushSet = true;
        whichLevel = 2;
        engine::Director::instance().replaceScene(SpaView::scene());
        game_.frame();
        room_ = game_.screen<SpaView>();
        ASSERT_NE(room_, nullptr);
        born_ = engine::Director::instance().elapsed();
    }

    // Runs until the room is `seconds` old.
    void until(double seconds) { game_.run(float(seconds - (engine::Director::instance().elapsed() - born_))); }
    // Past the opening clip: touches are on.
    void ready() { until(4.6); }

    // The centre of a node on the screen.
    static Vec2 centre(const engine::Node* n) { return GameHarness::centreOf(n); }
    void down(Vec2 p) { game_.touch(Phase::Began, p); }
    void move(Vec2 p) { game_.touch(Phase::Moved, p); }
    void up(Vec2 p) { game_.touch(Phase::Ended, p); }
    void tap(const engine::Node* n) { game_.tap(centre(n)); }
    // Finger down on a panel sprite, as a pick.
    void pick(const engine::Node* n) {
        last_ = centre(n);
        down(last_);
    }
    // Moves the finger to each point in turn (one move a frame), `rounds` times.
    void sweep(const std::vector<Vec2>& points, int rounds = 1) {
        for (int r = 0; r < rounds; ++r)
            for (Vec2 p : points) {
                move(p);
                last_ = p;
            }
    }
    void lift() { up(last_); }
    // The scene-layer points where the finger must be for `offset` from it to sit on
    // each target point (the room is drawn at full size, so scene and screen agree).
    static std::vector<Vec2> under(const std::vector<Vec2>& targets, Vec2 offset) {
        std::vector<Vec2> out;
        out.reserve(targets.size());
        for (Vec2 t : targets) out.push_back(t - offset);
        return out;
    }
    void nextPage(int pages = 1) {
        for (int k = 0; k < pages; ++k) {
            tap(room_->pageButton(SpaView::kNextTag));
            game_.run(0.6f);
        }
    }
    // Waits out the half second after a tool is put back.
    void settle() { game_.run(0.6f); }


    // --- playing the care steps, each on its own page (the caller opens the page) ---
    // The body layer is drawn at 85 % height from the bottom edge.
    static Vec2 screenOfBody(Vec2 p) { return {p.x, p.y * 0.85f}; }
    static std::vector<Vec2> points(const auto& table) { return std::vector<Vec2>(table.begin(), table.end()); }

    // Page 0: rubs the soap over every foam point until the face is soaped.
    void soapFace(int rounds = 110) {
        pick(room_->soapPick());
        sweep(under(points(spa::kFoamPoints), {0, 40}), rounds);
        lift();
        settle();
    }
    // Pages 0, 1, 2: a shower picked from icon `i`, its water over `targets`.
    void showerOver(int i, const std::vector<Vec2>& targets, int rounds) {
        pick(room_->icon(i));
        sweep(under(targets, {-150, 90}), rounds);
        lift();
        settle();
    }
    // The towel of icon `i` over every drop.
    void towelDrops(int i) {
        pick(room_->icon(i));
        sweep(under(points(spa::kDropPoints), {-20, 150}), 2);
        lift();
        settle();
    }
    // Page 0 or 1 or 5: one stroke of the cream applier (or the spray) whose stamp ends
    // on every check point in turn.
    void paintMask(const engine::Node* tool, Vec2 stampOffset) {
        pick(tool);
        for (Vec2 c : spa::kCheckPoints) {
            const Vec2 at = screenOfBody(c - stampOffset);
            move(at);
            move(at + Vec2(3, 0));
        }
        last_ = screenOfBody(spa::kCheckPoints.back() - stampOffset);
        lift();
        settle();
    }
    void paintCream() { paintMask(room_->creamPick(), {-70, 190}); }
    // Page 1: the page-1 shower held over the mask from its right side until it is washed.
    void washMask() {
        pick(room_->icon(4));
        for (int k = 0; k < 300 && !room_->maskWashed(); ++k) move(Vec2(600.0f + float(k % 2) * 2, 500));
        last_ = {600, 500};
        lift();
        settle();
    }
    // Page 2 or 4: an eye item from its plate laid where `finger` puts it.
    void layEyeItem(const engine::Node* plate, Vec2 pickOffset, Vec2 finger) {
        last_ = centre(plate) + pickOffset;
        down(last_);
        move(finger);
        last_ = finger;
        lift();
        settle();
    }
    // Page 2: both cucumber slices on the eyes.
    void laySlices() {
        layEyeItem(room_->slicePick(0), {}, {279, 425});
        layEyeItem(room_->slicePick(1), {50, 60}, {497, 425});
    }
    // Page 2: the shower over the slices on the eyes.
    void washSlices() { showerOver(7, {{279, 425}, {497, 425}}, 1); }
    // Page 3.
    void removePimples() {
        pick(room_->icon(9));
        sweep(under(points(spa::kBlemishPoints), {-100, 200}));
        lift();
        settle();
    }
    void removeTraces() {
        pick(room_->budPick());
        sweep(under(points(spa::kBlemishPoints), {-20, 180}));
        lift();
        settle();
    }
    // Page 4.
    void layPatches() {
        layEyeItem(room_->patchPick(0), {}, {279, 325});
        layEyeItem(room_->patchPick(1), {30, 60}, {497, 325});
    }
    std::vector<Vec2> hairPoints() const {
        std::vector<Vec2> out;
        for (const auto& pair : spa::kEyebrowPairs) {
            out.push_back(pair.left);
            out.push_back(pair.right);
        }
        return out;
    }
    void pluckEyebrows() {
        pick(room_->icon(12));
        sweep(under(hairPoints(), {-130, 180}));
        lift();
        settle();
    }
    // Page 5: the strip laid on the nose, then pulled off.
    void layNoseStrip() {
        pick(room_->stripPick());
        sweep({{390, 255}});
        lift();
        settle();
    }
    void pullNoseStrip() {
        game_.tap(centre(room_->stripOnFace()));
        game_.run(1.0f);
    }
    void paintSpray() {
        pick(room_->icon(14));
        for (Vec2 c : spa::kCheckPoints) {
            const Vec2 at = screenOfBody(c - Vec2(-50, 220));
            move(at);
            move(at + Vec2(3, 0));
        }
        last_ = screenOfBody(spa::kCheckPoints.back() - Vec2(-50, 220));
        lift();
        settle();
    }
    // Page 6: the steamer held over the face for two seconds.
    void steamFace() {
        pick(room_->icon(15));
        move({386, 498});
        game_.run(2.1f);
        up({386, 498});
        settle();
    }
    // Page 7.
    void cleanCreamDirt() {
        pick(room_->tubePick());
        sweep({{281, 276}, {493, 276}}, 70);
        lift();
        settle();
    }
    void powderFace(float hold = 1.1f) {
        pick(room_->powderPick());
        move({386, 600});
        game_.run(hold);
        up({386, 600});
        settle();
    }

    int started(const std::string& file, size_t mark) const {
        int n = 0;
        for (const auto& e : game_.audio().startedSince(mark)) n += e.file == file;
        return n;
    }

    mutable GameHarness game_;
    SpaView* room_ = nullptr;
    double born_ = 0;
    Vec2 last_;
};
