// Screens nobody touches, drawn as the game draws them (only what changed since the last
// frame) and drawn whole every frame: the title screen, the salon hub and the hair-salon
// room at rest, and the hair salon's celebration (the full-screen shower of sparkles every
// room fires when its task is done, from its start until its last sparkle is gone). Each iteration launches the game, walks to the screen as a child would,
// lets it settle and then plays the same 10 s of it; the time reported is the drawing time
// per frame (the frames' logic runs between the timed draws).
#include <benchmark/benchmark.h>

#include <chrono>

#include "AppWalk.h"
#include "engine/run/Director.h"
#include "game/effects/ParticleSetup.h"
#include "game/shell/EntryPoints.h"
#include "game/shell/TressalyApp.h"

namespace {

enum class Screen { Title, Hub, HairSalon, Celebration };

constexpr int kIdleFrames = 600;  // 10 s
constexpr int kShowerFrames = 330;  // the shower from its start until its last sparkle is gone

// A fresh launch walked to the screen; the celebration is the hair salon's shower set off.
void reach(Screen screen) {
    bench::walkTo(screen == Screen::Title ? bench::WalkTo::Title
                  : screen == Screen::Hub ? bench::WalkTo::Hub
                                          : bench::WalkTo::HairSalon);
    if (screen != Screen::Celebration) return;
    engine::Director& d = engine::Director::instance();
    engine::Scene* scene = d.runningScene();
    if (!scene || scene->children().empty()) return;
    for (const auto& c : scene->children().front()->children())
        if (auto* shower = dynamic_cast<ParticleSetup*>(c.get())) shower->ResetParticle(true, {0, 0}, 0, false);
    bench::runFor(d, 0.1);
}

void idle(benchmark::State& state, Screen screen, bool damage) {
    engine::Director& d = engine::Director::instance();
    for (auto _ : state) {
        reach(screen);
        const char* expected = screen == Screen::Title ? "MainScreen" : screen == Screen::Hub ? "LevelScreen" : "HairSalon";
        const int frames = screen == Screen::Celebration ? kShowerFrames : kIdleFrames;
        if (bench::screenName() != expected) {
            state.SkipWithError("the screen could not be reached");
            break;
        }
        d.setDamageTracking(damage);
        engine::Image before = d.drawFrame();  // the frame on screen when the player stops touching
        std::chrono::duration<double> drawing{0};
        int64_t drawn = 0, changed = 0;
        for (int f = 0; f < frames; ++f) {
            d.mainLoop(bench::kFrame);
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(d.drawFrame().data());
            drawing += std::chrono::steady_clock::now() - t0;
            for (const engine::PixelRect& r : d.frameDamage()) drawn += r.area();
            const engine::Image& now = d.frame();
            for (int y = 0; y < now.height(); ++y) {
                const uint32_t* a = reinterpret_cast<const uint32_t*>(now.row(y));
                const uint32_t* b = reinterpret_cast<const uint32_t*>(before.row(y));
                for (int x = 0; x < now.width(); ++x) changed += a[x] != b[x];
            }
            before = now;
        }
        state.SetIterationTime(drawing.count() / frames);
        // The share of the frame drawn again, and the share that came out different, on average.
        state.counters["drawn"] = double(drawn) / frames / (768.0 * 1024.0);
        state.counters["changed"] = double(changed) / frames / (768.0 * 1024.0);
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
