// The hair-salon room's per-step and per-frame work against the plain render of the
// reference frame (BM_RenderFrame_ours, same run): one step of the scissors, comb,
// growth oil and dryer over the full head, and a whole room frame during a dryer drag
// (input, the blow step, every strand's flutter, the draw), and a frame of shampoo
// scrubbing after 10 s, 1 minute, 3 and 10 minutes of it (the foam a long scrub leaves).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/LoopPath.h"
#include "bench/RoomOnStage.h"
#include "engine/run/Director.h"
#include "game/rooms/hairsalon/HairSalon.h"
#include "game/rooms/hairsalon/HairTables.h"

namespace {

using engine::Vec2;

// The hair salon as the hub opens it.
struct Room : bench::RoomOnStage<HairSalon> {
    Room() : RoomOnStage(1) {}
    // Puts every strand back to the opening shape (between measured steps).
    void restoreHair() {
        const auto& f = frontHairRows();
        const auto& b = backHairRows();
        HairStrands& h = room->hair();
        for (int i = 0; i < h.count(HairLayer::Front); ++i) h.applyShape(HairLayer::Front, i, f[size_t(i)]);
        for (int i = 0; i < h.count(HairLayer::Back); ++i) h.applyShape(HairLayer::Back, i, b[size_t(i)]);
    }
};

// Points over the head and the hair around it, in room space.
std::vector<Vec2> overTheHead() { return bench::loopPath(386, 600, 190, 170, 64, 0.37, 1.3); }

template <class Step>
void toolStep(benchmark::State& state, bool restore, Step step) {
    Room r;
    const std::vector<Vec2> path = overTheHead();
    size_t k = 0;
    for (auto _ : state) {
        step(*r.room, path[k++ % path.size()]);
        if (restore) {
            state.PauseTiming();
            r.restoreHair();
            // Falling pieces go away as they would over the next half second.
            engine::Director::instance().mainLoop(0.6f);
            state.ResumeTiming();
        }
    }
}

void BM_HairSalon_Step_Scissors(benchmark::State& state) {
    toolStep(state, true, [](HairSalon& room, Vec2 p) { room.tools().SccisorMethod(p); });
}
BENCHMARK(BM_HairSalon_Step_Scissors)->Unit(benchmark::kMicrosecond);

void BM_HairSalon_Step_Comb(benchmark::State& state) {
    toolStep(state, false, [](HairSalon& room, Vec2 p) { room.tools().CombMethod(p, {386, 820}); });
}
BENCHMARK(BM_HairSalon_Step_Comb)->Unit(benchmark::kMicrosecond);

void BM_HairSalon_Step_Oil(benchmark::State& state) {
    toolStep(state, true, [](HairSalon& room, Vec2 p) { room.tools().HairOilMethod(p); });
}
BENCHMARK(BM_HairSalon_Step_Oil)->Unit(benchmark::kMicrosecond);

void BM_HairSalon_Step_Dryer(benchmark::State& state) {
    toolStep(state, false, [](HairSalon& room, Vec2 p) { room.tools().BlowerMethod(p); });
}
BENCHMARK(BM_HairSalon_Step_Dryer)->Unit(benchmark::kMicrosecond);

// One frame of a dryer drag: the finger moves 12 units (one blow step), every strand
// flutters, the dryer emits, and the whole scene is drawn.
void BM_HairSalon_DryerFrame(benchmark::State& state) {
    Room r;
    engine::Director& d = engine::Director::instance();
    auto at = [&](Vec2 p) { return r.room->convertToWorldSpace(p); };
    // Page 2, then the dryer icon.
    const engine::Rect arrow = r.room->panel().rightArrow()->boundingBox();
    for (auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
        d.queueTouches(phase, {{1, at({arrow.midX(), arrow.midY()})}});
        d.mainLoop(1.0f / 60.0f);
    }
    for (int i = 0; i < 30; ++i) d.mainLoop(1.0f / 60.0f);
    const engine::Rect dryer = r.room->panel().icon(6)->boundingBox();
    for (auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
        d.queueTouches(phase, {{1, at({dryer.midX(), dryer.midY()})}});
        d.mainLoop(1.0f / 60.0f);
    }
    if (r.room->activeTool() != HairTool::Dryer) {
        state.SkipWithError("the dryer could not be picked");
        return;
    }
    d.queueTouches(engine::TouchPhase::Began, {{1, at({200, 650})}});
    d.mainLoop(1.0f / 60.0f);
    d.setDamageTracking(false);  // the whole scene, as the reference frame is drawn whole
    float x = 200, dx = 12;
    for (auto _ : state) {
        x += dx;
        if (x > 580 || x < 200) dx = -dx;
        d.queueTouches(engine::TouchPhase::Moved, {{1, at({x, 650})}});
        d.mainLoop(1.0f / 60.0f);
        benchmark::DoNotOptimize(d.drawFrame().data());
    }
    d.queueTouches(engine::TouchPhase::Ended, {{1, at({x, 650})}});
    d.mainLoop(1.0f / 60.0f);
}
BENCHMARK(BM_HairSalon_DryerFrame)->Unit(benchmark::kMillisecond);

// One frame of a shampoo scrub (a move over the hair, the foam step, every bubble's
// breath, the whole scene drawn) after scrubbing for Arg seconds without lifting.
void BM_HairSalon_ShampooFrame_After(benchmark::State& state) {
    Room r;
    if (!r.opened(state)) return;
    engine::Director& d = engine::Director::instance();
    auto at = [&](Vec2 p) { return r.room->convertToWorldSpace(p); };
    if (r.room->activeTool() != HairTool::Shampoo) {
        state.SkipWithError("the room did not open with the shampoo");
        return;
    }
    // Back and forth over the left side of the head, where front strands hang.
    float x = 200, dx = 5;
    auto scrub = [&] {
        x += dx;
        if (x > 300 || x < 200) dx = -dx;
        d.queueTouches(engine::TouchPhase::Moved, {{1, at({x, 650 + (x - 250) * 0.5f})}});
        d.mainLoop(1.0f / 60.0f);
    };
    d.queueTouches(engine::TouchPhase::Began, {{1, at({x, 625})}});
    d.mainLoop(1.0f / 60.0f);
    for (long k = 0, frames = state.range(0) * 60; k < frames; ++k) scrub();
    state.counters["bubbles"] = double(r.room->tools().bubbles()->children().size());
    d.setDamageTracking(false);  // the whole scene, as the reference frame is drawn whole
    for (auto _ : state) {
        scrub();
        benchmark::DoNotOptimize(d.drawFrame().data());
    }
    d.queueTouches(engine::TouchPhase::Ended, {{1, at({x, 650})}});
    d.mainLoop(1.0f / 60.0f);
}
BENCHMARK(BM_HairSalon_ShampooFrame_After)->Arg(10)->Arg(60)->Arg(180)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace
