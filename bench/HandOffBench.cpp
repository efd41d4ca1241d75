// The frame's hand-off to a Java host on screens nobody touches (the title, the salon hub,
// the hair-salon room at rest): the whole frame converted to 0xAARRGGBB ints, which
// nativeReadPixels does, against the hand-off, which notes the rectangles the frame drew
// again and gives their list (the host reads the frame in place), and against that plus
// the least a host then does: copying those rectangles out into its own bitmap. The time
// reported is per frame; the frames' logic and drawing run between the timed parts.
#include <benchmark/benchmark.h>

#if TRESSALY_BENCH_JNI
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AppWalk.h"
#include "engine/run/Director.h"
#include "game/shell/EntryPoints.h"
#include "game/shell/TressalyApp.h"
#include "hosts/jni/FrameHandOff.h"
#include "hosts/jni/FramePixels.h"

namespace {

using Screen = bench::WalkTo;
enum class Way { WholeArgb, ChangedRects, ChangedRectsCopied };

constexpr int kRestFrames = 600;  // 10 s

// A fresh launch walked to the screen; false when it is not the one running.
bool reach(Screen screen) {
    bench::walkTo(screen);
    const char* expected = screen == Screen::Title ? "MainScreen" : screen == Screen::Hub ? "LevelScreen" : "HairSalon";
    return bench::screenName() == expected;
}

void handOff(benchmark::State& state, Screen screen, Way way) {
    engine::Director& d = engine::Director::instance();
    std::vector<uint32_t> argb(768 * 1024);
    std::vector<uint8_t> bitmap(768 * 1024 * 4);  // the host's copy
    int32_t rects[4 * jnihost::FrameHandOff::kMaxRects];
    for (auto _ : state) {
        if (!reach(screen)) {
            state.SkipWithError("the screen could not be reached");
            break;
        }
        jnihost::FrameHandOff changes;
        const engine::Image& first = d.drawFrame();
        changes.changedWhole(first.width(), first.height());
        changes.take(rects, std::size(rects));
        std::chrono::duration<double> spent{0};
        int64_t changedPixels = 0, restingFrames = 0;
        for (int f = 0; f < kRestFrames; ++f) {
            d.mainLoop(bench::kFrame);
            const engine::Image& frame = d.drawFrame();
            const auto t0 = std::chrono::steady_clock::now();
            if (way == Way::WholeArgb) {
                jnihost::copyAsArgb(frame, argb.data());
                benchmark::DoNotOptimize(argb.data());
            } else {
                changes.changed(d.frameDamage());
                const size_t n = changes.take(rects, std::size(rects));
                if (way == Way::ChangedRectsCopied) {
                    for (size_t i = 0; i < n; ++i) {
                        const int32_t* r = rects + 4 * i;
                        for (int32_t y = r[1]; y < r[1] + r[3]; ++y) {
                            const size_t at = (size_t(y) * 768 + size_t(r[0])) * 4;
                            std::memcpy(bitmap.data() + at, frame.data() + at, size_t(r[2]) * 4);
                        }
                    }
                    benchmark::DoNotOptimize(bitmap.data());
                }
                benchmark::DoNotOptimize(n);
            }
            spent += std::chrono::steady_clock::now() - t0;
            for (const engine::PixelRect& r : d.frameDamage()) changedPixels += r.area();
            restingFrames += d.frameDamage().empty();
        }
        state.SetIterationTime(spent.count() / kRestFrames);
        state.counters["changed"] = double(changedPixels) / kRestFrames / (768.0 * 1024.0);
        state.counters["still"] = double(restingFrames) / kRestFrames;
    }
    if (TressalyApp::instance().isLaunched()) appShutdown();
    d.reset();
}

#define HAND_OFF(name, screen)                                                                                       \
    void BM_HandOff_##name##_wholeArgb(benchmark::State& s) { handOff(s, screen, Way::WholeArgb); }                 \
    void BM_HandOff_##name##_changedRects(benchmark::State& s) { handOff(s, screen, Way::ChangedRects); }           \
    void BM_HandOff_##name##_changedRectsCopied(benchmark::State& s) { handOff(s, screen, Way::ChangedRectsCopied); } \
    BENCHMARK(BM_HandOff_##name##_wholeArgb)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);        \
    BENCHMARK(BM_HandOff_##name##_changedRects)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);     \
    BENCHMARK(BM_HandOff_##name##_changedRectsCopied)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond)

HAND_OFF(Title, Screen::Title);
HAND_OFF(Hub, Screen::Hub);
HAND_OFF(HairSalon, Screen::HairSalon);

}  // namespace
#endif
