// The spa's and the make-up room's costliest continuous work, one frame of it at a time,
// against the plain render of the reference frame (BM_RenderFrame_ours, same run): the
// spa's soap rubbed round the face, and the make-up room's eyebrow colour brushed to and
// fro over a brow. Each frame is the move, the room's step and the whole scene drawn (as the
// reference frame is drawn whole).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/RoomOnStage.h"
#include "engine/run/Director.h"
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
    std::vector<Vec2> path;
    for (int k = 0; k < 240; ++k) {
        const double a = k * 0.21;
        path.push_back({float(370 + 110 * std::cos(a)), float(350 + 80 * std::sin(a * 1.1))});
    }
    rub(state, path);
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

}  // namespace
