// The hair-colour room's whole frame (input, timers, actions and the draw) against the
// plain render of the reference frame (BM_RenderFrame_ours, same run): once with the
// room at rest, brushes pulsing and the girl blinking, and once while the brush paints
// the right hair, the finger travelling about 10 units a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/LoopPath.h"
#include "bench/RoomOnStage.h"
#include "engine/run/Director.h"
#include "game/rooms/haircolour/HairDayView.h"

namespace {

using engine::Vec2;

void BM_HairColour_Frame(benchmark::State& state) {
    const bench::RoomOnStage<HairDayView> r(3);
    if (!r.opened(state)) return;
    engine::Director& d = engine::Director::instance();
    d.setDamageTracking(false);  // the whole scene, as the reference frame is drawn whole
    for (auto _ : state) {
        d.mainLoop(1.0f / 60.0f);
        benchmark::DoNotOptimize(d.drawFrame().data());
    }
}
BENCHMARK(BM_HairColour_Frame)->Unit(benchmark::kMillisecond);

// Round and round over the right hair, one move a frame: the probe, the dots, the
// stamps into the snapshot, the brush following, and the draw.
void BM_HairColour_Frame_Painting(benchmark::State& state) {
    const bench::RoomOnStage<HairDayView> r(3);
    if (!r.opened(state)) return;
    engine::Director& d = engine::Director::instance();
    d.setDamageTracking(false);
    auto at = [&](Vec2 p) { return r.room->convertToWorldSpace(p); };
    d.queueTouches(engine::TouchPhase::Began, {{1, at(HairDayView::kBrushHome)}});
    d.mainLoop(1.0f / 60.0f);
    if (!r.room->isPainting()) {
        state.SkipWithError("the brush could not be grabbed");
        return;
    }
    // A loop over the right hair that misses enough of its dots never to complete it.
    const std::vector<Vec2> path = bench::loopPath(600, 600, 80, 120, 600, 0.1, 1.0);
    size_t k = 0;
    for (auto _ : state) {
        d.queueTouches(engine::TouchPhase::Moved, {{1, at(path[k++ % path.size()])}});
        d.mainLoop(1.0f / 60.0f);
        benchmark::DoNotOptimize(d.drawFrame().data());
    }
    d.queueTouches(engine::TouchPhase::Ended, {{1, at(path[k % path.size()])}});
    d.mainLoop(1.0f / 60.0f);
    if (r.room->painting().done(1)) state.SkipWithError("the region completed while measured");
}
BENCHMARK(BM_HairColour_Frame_Painting)->Unit(benchmark::kMillisecond);

}  // namespace
