// Screens nobody touches, drawn as the game draws them (only what changed since the last
// frame) and drawn whole every frame: the title screen, the salon hub and the hair-salon
// room at rest, and the hair salon's celebration (the full-screen shower of sparkles every
// room fires when its task is done, from its start until its last sparkle is gone). Each iteration launches the game, walks to the screen as a child would,
// lets it settle and then plays the same 10 s of it; the time reported is the drawing time
// per frame (the frames' logic runs between the timed draws).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/run/Director.h"
#include "engine/store/UserDefaults.h"
#include "game/effects/ParticleSetup.h"
#include "game/shell/EntryPoints.h"
#include "game/shell/GameState.h"
#include "game/shell/TressalyApp.h"

namespace {

enum class Screen { Title, Hub, HairSalon, Celebration };

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kIdleFrames = 600;  // 10 s
constexpr int kShowerFrames = 330;  // the shower from its start until its last sparkle is gone

void run(engine::Director& d, double seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) d.mainLoop(kFrame);
}

void tap(engine::Director& d, float x, float y) {
    for (auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
        d.queueTouches(phase, {{1, {x, y}}});
        d.mainLoop(kFrame);
    }
}

// A fresh launch, walked to the screen and left alone until its openings are over.
void reach(Screen screen) {
    engine::Log::setEcho(false);
    engine::Director& d = engine::Director::instance();
    if (TressalyApp::instance().isLaunched()) appShutdown();
    d.reset();
    engine::seedRandom(1);
    engine::FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR);
    resetGameState();
    engine::UserDefaults::setShared(std::make_unique<engine::UserDefaults>(""));
    appStart(768, 1024);
    run(d, 1.6);
    if (screen != Screen::Title) {
        tap(d, 389, 150);  // the title's play button
        run(d, 2.2);
    }
    if (screen != Screen::Title && screen != Screen::Hub) tap(d, 537, 436);  // the hub's hair-salon door
    run(d, 6.0);
    if (screen == Screen::Celebration) {
        engine::Scene* scene = d.runningScene();
        if (!scene || scene->children().empty()) return;
        for (const auto& c : scene->children().front()->children())
            if (auto* shower = dynamic_cast<ParticleSetup*>(c.get())) shower->ResetParticle(true, {0, 0}, 0, false);
        run(d, 0.1);
    }
}

// The class of the running screen's layer.
std::string screenName() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return "";
    return scene->children().front()->typeName();
}

void idle(benchmark::State& state, Screen screen, bool damage) {
    engine::Director& d = engine::Director::instance();
    for (auto _ : state) {
        reach(screen);
        const char* expected = screen == Screen::Title ? "MainScreen" : screen == Screen::Hub ? "LevelScreen" : "HairSalon";
        const int frames = screen == Screen::Celebration ? kShowerFrames : kIdleFrames;
        if (screenName() != expected) {
            state.SkipWithError("the screen could not be reached");
            break;
        }
        d.setDamageTracking(damage);
        d.drawFrame();  // the frame on screen when the player stops touching
        std::chrono::duration<double> drawing{0};
        int64_t drawn = 0;
        for (int f = 0; f < frames; ++f) {
            d.mainLoop(kFrame);
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(d.drawFrame().data());
            drawing += std::chrono::steady_clock::now() - t0;
            for (const engine::PixelRect& r : d.frameDamage()) drawn += r.area();
        }
        state.SetIterationTime(drawing.count() / frames);
        // The share of the frame drawn again, on average.
        state.counters["drawn"] = double(drawn) / frames / (768.0 * 1024.0);
    }
    if (TressalyApp::instance().isLaunched()) appShutdown();
    d.reset();
}

#define IDLE(name, screen)                                                                              \
    void BM_Idle_##name##_damage(benchmark::State& s) { idle(s, screen, true); }                       \
    void BM_Idle_##name##_full(benchmark::State& s) { idle(s, screen, false); }                        \
    BENCHMARK(BM_Idle_##name##_damage)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond); \
    BENCHMARK(BM_Idle_##name##_full)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond)

IDLE(Title, Screen::Title);
IDLE(Hub, Screen::Hub);
IDLE(HairSalon, Screen::HairSalon);
IDLE(Celebration, Screen::Celebration);

}  // namespace
