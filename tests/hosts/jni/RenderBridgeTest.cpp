#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Host.h"
#include "engine/platform/RecordingHost.h"
#include "engine/run/Director.h"
#include "engine/store/UserDefaults.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/MainScreen.h"
#include "game/shell/EntryPoints.h"
#include "game/shell/GameState.h"
#include "hosts/jni/FramePixels.h"
#include "hosts/jni/RenderBridge.h"
#include "tests/engine/base/LogCheck.h"

namespace {

using jnihost::RenderBridge;
// The length of one step in seconds, at 60 frames a second.
constexpr float kFrame = 1.0f / 60.0f;

// Reads the frame into a host "array" of `capacity` ints, as the JNI side lends one.
bool readInto(std::vector<uint32_t>& pixels, size_t capacity) {
    // Zeros show which ints the bridge wrote and which it left alone.
    pixels.assign(capacity, 0);
    // The array is handed over by a callback, so the bridge can check the capacity before it asks
    // for the memory.
    return RenderBridge::instance().readPixels(capacity, [&pixels] { return pixels.data(); });
}

// The bridge with a recording host, a fresh writable folder and the built content.
class RenderBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        resetGameState();
        auto host = std::make_unique<engine::RecordingHost>();
        // Keep the plain pointer before the move: Host owns the object from then on, and host_ is
        // valid only until TearDown replaces the shared host.
        host_ = host.get();
        engine::Host::setShared(std::move(host));
        // The process id keeps test programs running side by side out of each other's folder.
        writable_ = std::filesystem::temp_directory_path() / ("tressaly-jni-" + std::to_string(::getpid()));
    }

    void TearDown() override {
        // The bridge stops first, while the host and settings it ran with are still in place.
        bridge().shutdown();
        engine::Host::setShared(nullptr);
        engine::UserDefaults::setShared(nullptr);
        resetGameState();
        std::error_code ec;
        // With an error code, a folder that was never made or cannot be removed does not throw out
        // of the teardown.
        std::filesystem::remove_all(writable_, ec);
        engine::Log::setEcho(true);
    }

    static RenderBridge& bridge() { return RenderBridge::instance(); }
    // The folders must be set first, since init ignores a call without them.
    void start(int width = 768, int height = 1024) {
        bridge().setFolders(TRESSALY_CONTENT_DIR, writable_.string());
        bridge().init(width, height);
    }
    static void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step, so a quotient just below 60 still gives 60
        // steps; 1.6 seconds gives 96.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) bridge().step(kFrame);
    }

    // The screen layer of the running scene (its first child).
    template <typename Screen>
    static bool showing() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        return scene && !scene->children().empty() && dynamic_cast<Screen*>(scene->children().front().get());
    }

    engine::RecordingHost* host_ = nullptr;
    std::filesystem::path writable_;
};

// The play button on the title, in surface pixels of a 768 x 1024 surface.
constexpr float kPlayX = 389, kPlayY = 1024 - 150;

TEST_F(RenderBridgeTest, EveryCallBeforeTheStartIsRefusedWithOneLine) {
    const uint64_t mark = engine::Log::sequence();
    std::vector<uint32_t> pixels;
    bridge().step(kFrame);
    bridge().touch(engine::TouchPhase::Began, 1, 10, 10);
    bridge().keyDown(RenderBridge::kBackKey);
    bridge().pause();
    bridge().resume();
    EXPECT_FALSE(readInto(pixels, 1 << 20));
    EXPECT_EQ(bridge().frameWidth(), 0);
    bridge().init(768, 1024);  // no folders yet
    // One warning each, naming the call the host made too early.
    const std::vector<std::string> lines = logcheck::problemTextsSince(mark);
    const std::vector<std::string> expected = {
        "nativeStep before the game started", "nativeTouchBegin before the game started",
        "nativeKeyDown before the game started", "nativeOnPause before the game started",
        "nativeOnResume before the game started", "nativeReadPixels before the game started",
        "nativeFrameWidth before the game started", "nativeInit before nativeSetFolders: ignored"};
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    EXPECT_FALSE(bridge().isStarted());
    EXPECT_TRUE(host_->calls().empty());
    EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
}

TEST_F(RenderBridgeTest, EmptyFolderNamesAreRefusedAndAnUnwritableFolderKeepsSettingsInMemory) {
    for (auto [content, writable] : {std::pair{"", "w"}, std::pair{"c", ""}}) {
        const uint64_t mark = engine::Log::sequence();
        bridge().setFolders(content, writable);
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning jni"});
    }
    bridge().init(768, 1024);
    EXPECT_FALSE(bridge().isStarted());
    // A writable folder below a plain file cannot be made: the game starts all the same.
    std::filesystem::create_directories(writable_);
    std::ofstream(writable_ / "file") << "x";
    bridge().setFolders(TRESSALY_CONTENT_DIR, (writable_ / "file" / "w").string());
    bridge().init(768, 1024);
    ASSERT_TRUE(bridge().isStarted());
    EXPECT_EQ(engine::UserDefaults::shared().path(), "");
}

TEST_F(RenderBridgeTest, AnEmptySurfaceIsRefusedAndTheFirstGoodOneStartsWithAFrame) {
    bridge().setFolders(TRESSALY_CONTENT_DIR, writable_.string());
    for (auto [w, h] : {std::pair{0, 1024}, std::pair{768, 0}, std::pair{-1536, 2048}}) {
        const uint64_t mark = engine::Log::sequence();
        bridge().init(w, h);
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning jni"}) << w << " x " << h;
        EXPECT_FALSE(bridge().isStarted());
    }
    bridge().init(1536, 2048);
    ASSERT_TRUE(bridge().isStarted());
    EXPECT_EQ(engine::Director::instance().frameSize(), engine::Size(1536, 2048));
    // The splash is drawn before any step, at the design size whatever the surface.
    EXPECT_EQ(bridge().frameWidth(), 768);
    EXPECT_EQ(bridge().frameHeight(), 1024);
    ASSERT_NE(host_->last("sendLanguageCode"), nullptr);
    EXPECT_EQ(host_->last("sendLanguageCode")->args[0], "13");
}

TEST_F(RenderBridgeTest, PixelsNeedRoomForTheWholeFrameAndMatchIt) {
    start();
    run(1.0f);
    std::vector<uint32_t> pixels;
    const uint64_t mark = engine::Log::sequence();
    bool lent = false;
    EXPECT_FALSE(bridge().readPixels(768 * 1024 - 1, [&lent] {
        lent = true;
        return nullptr;
    }));
    EXPECT_FALSE(lent);  // a short array is not even asked for
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning jni"});
    EXPECT_FALSE(bridge().readPixels(768 * 1024, [] { return nullptr; }));
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems(2, "warning jni"));
    // A longer array takes the frame at its start and keeps the rest.
    ASSERT_TRUE(readInto(pixels, 768 * 1024 + 50));
    std::vector<uint32_t> expected(768 * 1024 + 50, 0);
    jnihost::copyAsArgb(engine::Director::instance().frame(), expected.data());
    EXPECT_EQ(pixels, expected);
    EXPECT_EQ(pixels[768 * 1024 / 2] >> 24, 0xFFu);  // the title is opaque
}

TEST_F(RenderBridgeTest, CallbacksFromOtherThreadsRunInOrderAtTheNextStep) {
    start();
    std::vector<int> ran;  // only the render thread touches it
    std::thread other([&ran] {
        for (int i = 0; i < 100; ++i) bridge().post([&ran, i] { ran.push_back(i); });
    });
    other.join();
    EXPECT_TRUE(ran.empty());
    // The first few always run at the next step; the rest may spill into later steps
    // when the thread is held up past the budget (a loaded machine), never out of order.
    bridge().step(kFrame);
    EXPECT_GE(ran.size(), RenderBridge::kCallbacksEveryStep);
    for (int steps = 0; ran.size() < 100u && steps < 100; ++steps) bridge().step(kFrame);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
}

TEST_F(RenderBridgeTest, ACallbackSentBeforeTheStartWaitsForTheFirstRealStep) {
    bool ran = false;
    bridge().post([&ran] { ran = true; });
    bridge().step(kFrame);  // refused: not started
    // The refused step must leave the queue as it is; if it dropped the callback, the message from
    // the host would be lost.
    EXPECT_FALSE(ran);
    start();
    EXPECT_FALSE(ran);
    bridge().step(kFrame);
    EXPECT_TRUE(ran);
}

TEST_F(RenderBridgeTest, AStepFromInsideAFrameIsRefused) {
    start();
    const uint64_t frames = engine::Director::instance().frameCount();
    bridge().post([] { bridge().step(kFrame); });
    const uint64_t mark = engine::Log::sequence();
    bridge().step(kFrame);
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning jni"});
    EXPECT_EQ(engine::Director::instance().frameCount(), frames + 1);
}

TEST_F(RenderBridgeTest, ASecondInitKeepsTheSceneAndTakesTheNewSurface) {
    start(768, 1024);
    run(1.0f);
    engine::Scene* title = engine::Director::instance().runningScene();
    ASSERT_NE(title, nullptr);
    // Forget the calls of the first start, so that anything recorded below comes from the second
    // init.
    host_->clear();
    bridge().init(1536, 2048);
    EXPECT_EQ(engine::Director::instance().runningScene(), title);
    EXPECT_TRUE(host_->calls().empty());
    EXPECT_EQ(engine::Director::instance().frameSize(), engine::Size(1536, 2048));
    // Touches now map from the bigger surface: a point in surface pixels lands on its design point.
    EXPECT_EQ(engine::Director::instance().convertToDesign({778, 1748}), engine::Vec2(389, 150));
}

TEST_F(RenderBridgeTest, PausedStepsLeaveTheClockAndTheFrameAlone) {
    start();
    run(1.0f);
    const engine::Director& director = engine::Director::instance();
    const double elapsed = director.elapsed();
    std::vector<uint32_t> before, after;
    ASSERT_TRUE(readInto(before, 768 * 1024));
    bridge().pause();
    // Sixty steps while paused must change neither the elapsed time nor a single pixel.
    run(1.0f);
    EXPECT_EQ(director.elapsed(), elapsed);
    ASSERT_TRUE(readInto(after, 768 * 1024));
    EXPECT_EQ(before, after);
    bridge().resume();
    // One step after the resume is enough to show that the clock moves again.
    bridge().step(kFrame);
    EXPECT_GT(director.elapsed(), elapsed);
}

TEST_F(RenderBridgeTest, TouchesThatAreNotPointsAreRefused) {
    start();
    run(1.6f);
    ASSERT_NE(dynamic_cast<MainScreen*>(engine::Director::instance().runningScene()->children().front().get()),
              nullptr);
    for (auto [x, y] : {std::pair{NAN, 150.f}, std::pair{389.f, INFINITY}, std::pair{-INFINITY, NAN}}) {
        const uint64_t mark = engine::Log::sequence();
        bridge().touch(engine::TouchPhase::Began, 1, x, y);
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning jni"}) << x << ", " << y;
    }
    run(0.1f);
    EXPECT_TRUE(engine::Director::instance().activeTouches().empty());
}

}  // namespace

namespace {

TEST_F(RenderBridgeTest, AHugeStepIsClampedSoTheTitleKeepsMoving) {
    start();
    run(1.6f);
    ASSERT_TRUE(showing<MainScreen>());
    const engine::Director& director = engine::Director::instance();
    for (float stall : {600.0f, 3600.0f}) {
        const double before = director.elapsed();
        const uint64_t mark = engine::Log::sequence();
        bridge().step(stall);
        EXPECT_NEAR(director.elapsed() - before, RenderBridge::kMaxStepSeconds, 1e-6) << stall;
        // Said once, at the first stall.
        EXPECT_EQ(logcheck::problemsSince(mark), stall == 600.0f ? logcheck::Problems{"warning jni"} : logcheck::Problems{}) << stall;
        // The title's looping pictures go on moving: of frames a tenth of a second apart
        // over the next 8 s, no two in a row are the same (unclamped, they stood still
        // from 2 s to 4 s after the stall, and for good after an hour's).
        std::vector<uint32_t> last, now;
        ASSERT_TRUE(readInto(last, 768 * 1024));
        int still = 0;
        for (int i = 0; i < 80; ++i) {
            run(0.1f);
            ASSERT_TRUE(readInto(now, 768 * 1024));
            if (now == last) ++still;
            last.swap(now);
        }
        EXPECT_EQ(still, 0) << "after a step of " << stall << " s";
    }
}

TEST_F(RenderBridgeTest, TouchesWhilePausedAreDroppedAndAHeldFingerIsCancelled) {
    start();
    run(1.6f);
    ASSERT_TRUE(showing<MainScreen>());
    // A tap on play while paused is not played after the resume.
    bridge().pause();
    const uint64_t mark = engine::Log::sequence();
    bridge().touch(engine::TouchPhase::Began, 1, kPlayX, kPlayY);
    bridge().touch(engine::TouchPhase::Ended, 1, kPlayX, kPlayY);
    bridge().touch(engine::TouchPhase::Began, 2, kPlayX, kPlayY);
    // Dropping is what a pause means, not a fault: one info line for the whole pause.
    EXPECT_EQ(engine::Log::entriesSince(mark, engine::LogLevel::Info).size(), 1u);
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{});
    bridge().resume();
    run(0.5f);
    EXPECT_FALSE(engine::Director::instance().isInTransition()) << "the tap made while paused pressed play";
    EXPECT_TRUE(engine::Director::instance().activeTouches().empty());

    // A finger held when the app goes away is cancelled; its move and end, arriving
    // after the resume, belong to no one.
    const float emptyX = 700, emptyY = 1024 - 600;  // nothing of the title there
    bridge().touch(engine::TouchPhase::Began, 3, emptyX, emptyY);
    bridge().step(kFrame);
    ASSERT_EQ(engine::Director::instance().activeTouches().size(), 1u);
    bridge().pause();
    bridge().resume();
    bridge().step(kFrame);
    EXPECT_TRUE(engine::Director::instance().activeTouches().empty()) << "the finger held across the pause";
    const uint64_t late = engine::Log::sequence();
    bridge().touch(engine::TouchPhase::Moved, 3, emptyX + 5, emptyY);
    bridge().touch(engine::TouchPhase::Ended, 3, emptyX + 5, emptyY);
    bridge().step(kFrame);
    EXPECT_TRUE(engine::Director::instance().activeTouches().empty());
    EXPECT_TRUE(engine::Log::linesSince(late).empty());

    // Touches after the resume are the game's again.
    bridge().touch(engine::TouchPhase::Began, 4, kPlayX, kPlayY);
    bridge().step(kFrame);
    bridge().touch(engine::TouchPhase::Ended, 4, kPlayX, kPlayY);
    run(2.5f);
    EXPECT_TRUE(showing<LevelScreen>());
}

TEST_F(RenderBridgeTest, AFloodOfCallbacksIsCarriedOverStepsInOrderWithNoneLost) {
    start();
    run(0.2f);
    constexpr int kThreads = 8, kEach = 500;
    // Each callback costs 20 us, as a cheap host call might: 80 ms of them in all.
    const auto busy = [] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
        while (std::chrono::steady_clock::now() < until) {
        }
    };
    std::vector<std::vector<int>> ran(kThreads);  // only the render thread touches it
    std::vector<std::thread> posters;
    posters.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) bridge().post([&, t, i] {
                busy();
                ran[static_cast<size_t>(t)].push_back(i);
            });
        });
    for (auto& p : posters) p.join();
    int steps = 0;
    size_t done = 0, most = 0;
    while (done < static_cast<size_t>(kThreads * kEach) && steps < 10000) {
        bridge().step(kFrame);
        ++steps;
        size_t now = 0;
        for (const auto& r : ran) now += r.size();
        most = std::max(most, now - done);
        done = now;
    }
    for (int t = 0; t < kThreads; ++t) {
        const std::vector<int>& r = ran[static_cast<size_t>(t)];
        ASSERT_EQ(r.size(), static_cast<size_t>(kEach)) << "thread " << t;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(r[static_cast<size_t>(i)], i) << "thread " << t;
    }
    // However busy the machine, a step runs no more callbacks than fit its budget
    // (a slow step runs fewer): 100 of 20 us in 2 ms, and the one that crosses it.
    const size_t fit = std::max(RenderBridge::kCallbacksEveryStep,
                                static_cast<size_t>(RenderBridge::kCallbackBudget / std::chrono::microseconds(20)) + 1);
    EXPECT_LE(most, fit) << "the most callbacks one step ran, of " << kThreads * kEach;
}

// The writes of the settings file, with the thread each came on.
struct WriteLog {
    WriteLog() {
        engine::FileUtils::setWriteListener([this](const std::string& path) {
            if (path.find(engine::UserDefaults::kFileName) == std::string::npos) return;
            std::lock_guard lock(mutex);
            threads.push_back(std::this_thread::get_id());
        });
    }
    ~WriteLog() { engine::FileUtils::setWriteListener({}); }
    size_t count() {
        std::lock_guard lock(mutex);
        return threads.size();
    }
    std::mutex mutex;
    std::vector<std::thread::id> threads;
};

TEST_F(RenderBridgeTest, SettingsAreWrittenAtMostOnceAStepOffTheRenderThread) {
    start();
    run(0.2f);
    engine::UserDefaults::shared().waitForWrites();
    WriteLog writes;
    for (int i = 0; i < 10; ++i) {
        bridge().post(appIsAdColonyAdAvailable);
        bridge().post(appAdColonyVideoShown);
    }
    bridge().post(appIsAdColonyAdAvailable);
    bridge().step(kFrame);
    engine::UserDefaults::shared().waitForWrites();
    EXPECT_EQ(writes.count(), 1u) << "21 flushes in one step";
    run(0.2f);  // nothing new is due: nothing is written
    engine::UserDefaults::shared().waitForWrites();
    EXPECT_EQ(writes.count(), 1u);
    EXPECT_EQ(std::count(writes.threads.begin(), writes.threads.end(), std::this_thread::get_id()), 0)
        << "writes on the render thread";

    // A pause leaves the last value on disk before it returns.
    bridge().post(appAdColonyVideoShown);
    bridge().step(kFrame);
    bridge().post(appIsAdColonyAdAvailable);
    bridge().step(kFrame);
    bridge().pause();
    engine::UserDefaults reread((writable_ / engine::UserDefaults::kFileName).string());
    EXPECT_TRUE(reread.getBoolForKey("isAdColonyAdAvailable", false));
    EXPECT_LE(writes.count(), 3u);
}

}  // namespace

namespace {

// A host that keeps its own picture from the hand-off, copying only the rectangles it
// is told changed, as an Android host uploads them into its bitmap or texture.
struct ShownFrame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(768 * 1024 * 4, 0);
    size_t uploads = 0;  // rectangles copied
    int64_t uploadedPixels = 0;

    void update() {
        const uint8_t* buffer = nullptr;
        size_t bytes = 0;
        ASSERT_TRUE(RenderBridge::instance().frameBuffer([&](const uint8_t* p, size_t n) {
            buffer = p;
            bytes = n;
        }));
        ASSERT_EQ(bytes, pixels.size());
        int32_t rects[4 * 8];
        const int n = RenderBridge::instance().takeFrameChanges(rects, std::size(rects));
        ASSERT_GE(n, 0);
        for (int i = 0; i < n; ++i) {
            const int32_t x = rects[4 * i], y = rects[4 * i + 1], w = rects[4 * i + 2], h = rects[4 * i + 3];
            ASSERT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 768 && y + h <= 1024);
            for (int32_t row = y; row < y + h; ++row) {
                const size_t offset = (static_cast<size_t>(row) * 768 + static_cast<size_t>(x)) * 4;
                std::memcpy(pixels.data() + offset, buffer + offset, static_cast<size_t>(w) * 4);
            }
            ++uploads;
            uploadedPixels += int64_t(w) * h;
        }
    }
    bool matchesTheFrame() const {
        return std::memcmp(pixels.data(), engine::Director::instance().frame().data(), pixels.size()) == 0;
    }
};

TEST_F(RenderBridgeTest, AHostUploadingOnlyTheChangedRectanglesShowsEveryFrame) {
    start();
    ShownFrame shown;
    shown.update();  // the splash, whole
    ASSERT_TRUE(shown.matchesTheFrame());
    const int64_t whole = 768 * 1024;
    EXPECT_EQ(shown.uploadedPixels, whole);
    // The title, then the hub by the play button, checked at every frame; the host
    // looks only every other frame at times (changes wait for it).
    int frames = 0;
    auto play = [&](float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i, ++frames) {
            bridge().step(kFrame);
            if (frames % 7 == 3) continue;
            shown.update();
            ASSERT_TRUE(shown.matchesTheFrame()) << "frame " << frames;
        }
    };
    play(3.0f);
    ASSERT_TRUE(showing<MainScreen>());
    bridge().touch(engine::TouchPhase::Began, 1, kPlayX, kPlayY);
    play(0.05f);
    bridge().touch(engine::TouchPhase::Ended, 1, kPlayX, kPlayY);
    play(3.0f);
    ASSERT_TRUE(showing<LevelScreen>());
    // Less than every pixel of every frame went across.
    EXPECT_LT(shown.uploadedPixels, whole * frames / 2);

    // Paused, nothing changes and nothing is to be uploaded.
    bridge().pause();
    shown.update();
    const size_t uploads = shown.uploads;
    run(0.5f);
    shown.update();
    EXPECT_EQ(shown.uploads, uploads);
    bridge().resume();
    // A new context has lost its textures: the next changes are the whole frame.
    bridge().init(768, 1024);
    shown.pixels.assign(shown.pixels.size(), 0);
    shown.update();
    EXPECT_TRUE(shown.matchesTheFrame());
}

TEST_F(RenderBridgeTest, TheHandOffRefusesCallsBeforeTheStartAndArraysTooShort) {
    int32_t rects[4];
    const uint64_t mark = engine::Log::sequence();
    EXPECT_EQ(bridge().takeFrameChanges(rects, 4), -1);
    EXPECT_FALSE(bridge().frameBuffer([](const uint8_t*, size_t) { FAIL() << "no buffer before the start"; }));
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems(2, "warning jni"));
    start();
    const uint64_t started = engine::Log::sequence();
    EXPECT_EQ(bridge().takeFrameChanges(rects, 3), -1);
    EXPECT_EQ(bridge().takeFrameChanges(rects, 4), 1);  // the waiting change was kept
    EXPECT_EQ(logcheck::problemsSince(started), logcheck::Problems{"warning jni"});
}

}  // namespace
