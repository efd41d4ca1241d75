// The hair-colour room's whole frame (input, timers, actions and the draw) against the
// plain render of the reference frame (BM_RenderFrame_ours, same run): once with the
// room at rest, brushes pulsing and the girl blinking, and once while the brush paints
// the right hair, the finger travelling 12 units a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/run/Director.h"
#include "game/rooms/haircolour/HairDayView.h"
#include "game/shell/GameState.h"

namespace {

using engine::Vec2;

// The room running on the director, as the hub opens it, past its opening.
struct Room {
    HairDayView* room = nullptr;

    Room() {
        engine::Log::setEcho(false);
        resetGameState();
        My_ScreenSize = engine::Size(768, 1024);
        engine::Director::instance().reset();
        engine::seedRandom(1);
        engine::FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR);
        whichLevel = 3;
        engine::Director::instance().runWithScene(HairDayView::scene());
        for (int i = 0; i < 240; ++i) engine::Director::instance().mainLoop(1.0f / 60.0f);
        for (const auto& c : engine::Director::instance().runningScene()->children())
            if (auto* r = dynamic_cast<HairDayView*>(c.get())) room = r;
    }
    ~Room() {
        engine::Director::instance().reset();
        resetGameState();
    }
};

void BM_HairColour_Frame(benchmark::State& state) {
    Room r;
    if (!r.room) {
        state.SkipWithError("the room did not open");
        return;
    }
    engine::Director& d = engine::Director::instance();
    for (auto _ : state) {
        d.mainLoop(1.0f / 60.0f);
        benchmark::DoNotOptimize(d.drawFrame().data());
    }
}
BENCHMARK(BM_HairColour_Frame)->Unit(benchmark::kMillisecond);

// A stroke to and fro over the right hair, one move a frame: the probe, the dots, the
// stamps into the snapshot, the brush following, and the draw.
void BM_HairColour_Frame_Painting(benchmark::State& state) {
    Room r;
    if (!r.room) {
        state.SkipWithError("the room did not open");
        return;
    }
    engine::Director& d = engine::Director::instance();
    auto at = [&](Vec2 p) { return r.room->convertToWorldSpace(p); };
    d.queueTouches(engine::TouchPhase::Began, {{1, at(HairDayView::kBrushHome)}});
    d.mainLoop(1.0f / 60.0f);
    if (!r.room->isPainting()) {
        state.SkipWithError("the brush could not be grabbed");
        return;
    }
    // Around the right hair, away from enough dots that the region never completes.
    std::vector<Vec2> path;
    for (int k = 0; k < 600; ++k) {
        const double a = k * 12.0 / 120.0;
        path.push_back({float(600 + 80 * std::cos(a)), float(600 + 120 * std::sin(a))});
    }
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
