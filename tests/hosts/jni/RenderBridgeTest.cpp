/*
 * Drives the RenderBridge singleton through the calls a Java host makes: folders first, then init
 * with the surface size, then steps, touches, pause and resume, and reading the frame back as
 * ARGB. Calls out of order or with unusable values must be refused with a log line and leave the
 * game as it was. Callbacks posted from any thread wait in a queue until a step of a started game
 * runs them. Bridge, Director, Host and settings are shared by the whole process, so the fixture
 * installs a recording host and takes everything down after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Host.h"
#include "engine/platform/RecordingHost.h"
#include "engine/run/Director.h"
#include "engine/store/UserDefaults.h"
#include "game/screens/MainScreen.h"
#include "game/shell/GameState.h"
#include "hosts/jni/FramePixels.h"
#include "hosts/jni/RenderBridge.h"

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

    engine::RecordingHost* host_ = nullptr;
    std::filesystem::path writable_;
};

TEST_F(RenderBridgeTest, EveryCallBeforeTheStartIsRefusedWithOneLine) {
    const uint64_t mark = engine::Log::sequence();
    std::vector<uint32_t> pixels;
    bridge().step(kFrame);
    bridge().touch(engine::TouchPhase::Began, 1, 10, 10);
    bridge().keyDown(RenderBridge::kBackKey);
    bridge().pause();
    bridge().resume();
    // Room for 1048576 pixels is more than a 768 x 1024 frame needs, so the refusal comes from the
    // missing start and not from the size.
    EXPECT_FALSE(readInto(pixels, 1 << 20));
    EXPECT_EQ(bridge().frameWidth(), 0);
    bridge().init(768, 1024);  // no folders yet
    const std::vector<std::string> lines = engine::Log::linesSince(mark);
    const std::vector<std::string> expected = {
        "nativeStep before the game started", "nativeTouchBegin before the game started",
        "nativeKeyDown before the game started", "nativeOnPause before the game started",
        "nativeOnResume before the game started", "nativeReadPixels before the game started",
        "nativeFrameWidth before the game started", "nativeInit before nativeSetFolders: ignored"};
    // Eight calls must give exactly eight lines, in the order of the calls.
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
        EXPECT_TRUE(engine::Log::containsSince(mark, "nativeSetFolders: a folder is empty; ignored"));
    }
    bridge().init(768, 1024);
    EXPECT_FALSE(bridge().isStarted());
    // A writable folder below a plain file cannot be made: the game starts all the same.
    std::filesystem::create_directories(writable_);
    // A plain file stands where the path needs a folder, so creating "w" below it fails.
    std::ofstream(writable_ / "file") << "x";
    bridge().setFolders(TRESSALY_CONTENT_DIR, (writable_ / "file" / "w").string());
    bridge().init(768, 1024);
    ASSERT_TRUE(bridge().isStarted());
    // An empty path means that the settings have no file behind them.
    EXPECT_EQ(engine::UserDefaults::shared().path(), "");
}

TEST_F(RenderBridgeTest, AnEmptySurfaceIsRefusedAndTheFirstGoodOneStartsWithAFrame) {
    bridge().setFolders(TRESSALY_CONTENT_DIR, writable_.string());
    // A negative side counts as empty, just like zero.
    for (auto [w, h] : {std::pair{0, 1024}, std::pair{768, 0}, std::pair{-1536, 2048}}) {
        const uint64_t mark = engine::Log::sequence();
        bridge().init(w, h);
        EXPECT_TRUE(engine::Log::containsSince(mark, "is empty; ignored")) << w << " x " << h;
        EXPECT_FALSE(bridge().isStarted());
    }
    bridge().init(1536, 2048);
    ASSERT_TRUE(bridge().isStarted());
    EXPECT_EQ(engine::Director::instance().frameSize(), engine::Size(1536, 2048));
    // The splash is drawn before any step, at the design size whatever the surface.
    EXPECT_EQ(bridge().frameWidth(), 768);
    EXPECT_EQ(bridge().frameHeight(), 1024);
    // The language code has gone out during init, before any step.
    ASSERT_NE(host_->last("sendLanguageCode"), nullptr);
    EXPECT_EQ(host_->last("sendLanguageCode")->args[0], "13");
}

TEST_F(RenderBridgeTest, PixelsNeedRoomForTheWholeFrameAndMatchIt) {
    start();
    run(1.0f);
    std::vector<uint32_t> pixels;
    const uint64_t mark = engine::Log::sequence();
    bool lent = false;
    // 786431 is one pixel short of 768 * 1024 = 786432. The flag records whether the bridge asked
    // for the array at all.
    EXPECT_FALSE(bridge().readPixels(768 * 1024 - 1, [&lent] {
        lent = true;
        return nullptr;
    }));
    EXPECT_FALSE(lent);  // a short array is not even asked for
    EXPECT_TRUE(engine::Log::containsSince(mark, "room for 786431 pixels, the frame has 786432"));
    // Here the size is enough but the lender returns null, which must be refused with a message of
    // its own.
    EXPECT_FALSE(bridge().readPixels(768 * 1024, [] { return nullptr; }));
    EXPECT_TRUE(engine::Log::containsSince(mark, "no memory to copy the frame into"));
    // A longer array takes the frame at its start and keeps the rest.
    ASSERT_TRUE(readInto(pixels, 768 * 1024 + 50));
    // The 50 ints past the frame stay zero in both arrays, so comparing them whole also catches a
    // write beyond the frame.
    std::vector<uint32_t> expected(768 * 1024 + 50, 0);
    jnihost::copyAsArgb(engine::Director::instance().frame(), expected.data());
    EXPECT_EQ(pixels, expected);
    // Alpha is the top byte of each int; this index is the first pixel of row 512.
    EXPECT_EQ(pixels[768 * 1024 / 2] >> 24, 0xFFu);  // the title is opaque
}

TEST_F(RenderBridgeTest, CallbacksFromOtherThreadsRunInOrderAtTheNextStep) {
    start();
    std::vector<int> ran;  // only the render thread touches it
    std::thread other([&ran] {
        for (int i = 0; i < 100; ++i) bridge().post([&ran, i] { ran.push_back(i); });
    });
    // Joining first means that all 100 callbacks are queued, and that no other thread is running
    // when `ran` is read.
    other.join();
    EXPECT_TRUE(ran.empty());
    bridge().step(kFrame);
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
    // A posted callback runs inside the step that empties the queue, which makes its own call to
    // step a nested one.
    bridge().post([] { bridge().step(kFrame); });
    const uint64_t mark = engine::Log::sequence();
    bridge().step(kFrame);
    EXPECT_TRUE(engine::Log::containsSince(mark, "nativeStep called from inside a frame: ignored"));
    // Only the outer step counts as a frame.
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
    // Make sure that the title has given way to the main screen, so the touches below are refused
    // for their values and not for want of a screen.
    ASSERT_NE(dynamic_cast<MainScreen*>(engine::Director::instance().runningScene()->children().front().get()),
              nullptr);
    // One bad coordinate is enough to refuse the touch, even when the other is a usable number.
    for (auto [x, y] : {std::pair{NAN, 150.f}, std::pair{389.f, INFINITY}, std::pair{-INFINITY, NAN}}) {
        const uint64_t mark = engine::Log::sequence();
        bridge().touch(engine::TouchPhase::Began, 1, x, y);
        EXPECT_TRUE(engine::Log::containsSince(mark, "nativeTouchBegin: finger 1 at")) << x << ", " << y;
    }
    // A few more steps give a touch that was wrongly queued the chance to show up among the active
    // ones.
    run(0.1f);
    EXPECT_TRUE(engine::Director::instance().activeTouches().empty());
}

}  // namespace
