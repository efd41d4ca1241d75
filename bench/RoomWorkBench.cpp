// The spa's, the make-up room's and the dress-up room's costliest continuous work, one frame
// of it at a time, against the plain render of the reference frame (BM_RenderFrame_ours, same
// run): the spa's soap rubbed round the face, the make-up room's eyebrow colour brushed to and
// fro over a brow, and in the dress-up room the finger the girl's eyes follow and the shower
// over her finished picture. Each frame is the move, the room's step and the whole scene drawn
// (as the reference frame is drawn whole).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/LoopPath.h"
#include "bench/RoomOnStage.h"
#include "engine/run/Director.h"
#include "game/effects/ParticleSetup.h"
#include "game/rooms/dressup/DressupView.h"
#include "game/rooms/makeup/MakeUpView.h"
#include "game/rooms/spa/SpaView.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

void touch(TouchPhase phase, Vec2 designPoint) {
    engine::Director::instance().queueTouches(phase, {{1, designPoint}});
    engine::Director::instance().mainLoop(kFrame);
}

// Moves one a frame round `path`, drawing each frame whole.
void rub(benchmark::State& state, const std::vector<Vec2>& path) {
    engine::Director& d = engine::Director::instance();
    d.setDamageTracking(false);
    size_t k = 0;
    for (auto _ : state) {
        touch(TouchPhase::Moved, path[k++ % path.size()]);
        benchmark::DoNotOptimize(d.drawFrame().data());
    }
    touch(TouchPhase::Ended, path[k % path.size()]);
}

// The soap from its place on the tool bar, rubbed in circles over the face.
void BM_Spa_SoapFrame(benchmark::State& state) {
    const bench::RoomOnStage<SpaView> r(2);
    if (!r.opened(state)) return;
    touch(TouchPhase::Began, {267, 77});
    if (r.room->whichTool() == 0) {
        state.SkipWithError("the soap could not be picked up");
        return;
    }
    rub(state, bench::loopPath(370, 350, 110, 80, 240, 0.21, 1.1));
}
BENCHMARK(BM_Spa_SoapFrame)->Unit(benchmark::kMillisecond);

// The third eyebrow colour (page 2 of the tool bar), brushed to and fro over the left brow.
void BM_MakeUp_EyeBrowFrame(benchmark::State& state) {
    const bench::RoomOnStage<MakeUpView> r(4);
    if (!r.opened(state)) return;
    engine::Director& d = engine::Director::instance();
    const auto wait = [&d](int frames) {
        for (int f = 0; f < frames; ++f) d.mainLoop(kFrame);
    };
    wait(60);  // the room takes touches once its opening words are over
    for (Vec2 p : {Vec2{712, 209}, Vec2{196, 113}}) {  // the next page, the second brow shape
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
        wait(42);
    }
    touch(TouchPhase::Began, {603, 113});
    if (!r.room->isDragging()) {
        state.SkipWithError("the brush could not be picked up");
        return;
    }
    std::vector<Vec2> path;
    for (int k = 0; k < 200; ++k) {
        const double t = std::fabs(std::fmod(k / 16.0, 2.0) - 1.0);  // 0..1..0
        path.push_back({float(236 + 104 * t), float(454.8 + 2.4 * std::sin(k * 0.3))});
    }
    rub(state, path);
}
BENCHMARK(BM_MakeUp_EyeBrowFrame)->Unit(benchmark::kMillisecond);

// The dress-up room fully dressed (hair, earrings, a dress, shoes and the bag, picked as a
// child picks them), her eyes following a finger drawn round and round her.
void BM_DressUp_EyesFollowFrame(benchmark::State& state) {
    const bench::RoomOnStage<DressupView> r(5);
    if (!r.opened(state)) return;
    engine::Director& d = engine::Director::instance();
    const auto tap = [&d](Vec2 p, int framesAfter) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
        for (int f = 0; f < framesAfter; ++f) d.mainLoop(kFrame);
    };
    // Each category's button on the left, then a thumbnail of its panel.
    tap({710, 642}, 42);
    for (const auto& [button, item] : {std::pair{Vec2{83, 650}, Vec2{710, 502}}, {Vec2{83, 500}, Vec2{710, 642}},
                                       {Vec2{83, 352}, Vec2{710, 642}}, {Vec2{83, 200}, Vec2{710, 747}}}) {
        tap(button, 48);
        tap(item, 42);
    }
    if (r.room->categoriesUsed() < 5) {
        state.SkipWithError("the girl could not be dressed");
        return;
    }
    touch(TouchPhase::Began, {250, 150});
    rub(state, bench::loopPath(384, 520, 300, 380, 240, 0.13, 1.3));
}
BENCHMARK(BM_DressUp_EyesFollowFrame)->Unit(benchmark::kMillisecond);

// The finished picture under its completion shower, kept at its fullest by starting another
// as each one stops pouring.
void BM_DressUp_ShowerFrame(benchmark::State& state) {
    const bench::RoomOnStage<DressupView> r(5);
    if (!r.opened(state)) return;
    engine::Director& d = engine::Director::instance();
    touch(TouchPhase::Began, {720, 965});
    touch(TouchPhase::Ended, {720, 965});
    if (!r.room->isFinished()) {
        state.SkipWithError("the done button did not finish the room");
        return;
    }
    for (int f = 0; f < 60 * 4; ++f) d.mainLoop(kFrame);
    d.setDamageTracking(false);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 150 == 0) r.room->particles()->ResetParticle(true, Vec2(0, 0), 0, false);
        d.mainLoop(kFrame);
        benchmark::DoNotOptimize(d.drawFrame().data());
    }
}
BENCHMARK(BM_DressUp_ShowerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
