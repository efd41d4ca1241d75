// GameHarness: drives the whole game through its entry points the way a host does —
// a stepped 1/60 s clock, touches and the back key in design units, and recording
// audio, host and store so a test can ask what was played, called and saved.
// One per test; it puts every process-wide service back when it goes.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Image.h"
#include "engine/platform/Host.h"
#include "engine/platform/RecordingHost.h"
#include "engine/run/Director.h"
#include "engine/store/UserDefaults.h"
#include "game/reporting/GoogleAnalytics.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/EntryPoints.h"
#include "game/shell/GameState.h"

class GameHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameHarness(std::unique_ptr<engine::UserDefaults> store = nullptr) {
        engine::Log::setEcho(false);
        resetGameState();
        engine::Director::instance().reset();
        engine::seedRandom(1);
        auto audio = std::make_unique<engine::RecordingAudioEngine>([] { return engine::Director::instance().elapsed(); });
        audio_ = audio.get();
        engine::AudioEngine::setShared(std::move(audio));
        auto host = std::make_unique<engine::RecordingHost>();
        host_ = host.get();
        engine::Host::setShared(std::move(host));
        engine::UserDefaults::setShared(store ? std::move(store) : std::make_unique<engine::UserDefaults>(""));
        writable_ = std::filesystem::temp_directory_path() /
                    ("tressaly-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        engine::FileUtils::instance().setWritableFolder(writable_.string());
        engine::FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR);
        GoogleAnalytics::setSettings("", "");
    }

    ~GameHarness() {
        appShutdown();
        engine::TextureCache::instance().removeAll();
        engine::AudioEngine::setShared(nullptr);
        engine::Host::setShared(nullptr);
        engine::UserDefaults::setShared(nullptr);
        GoogleAnalytics::useBuildSettings();
        resetGameState();
        std::error_code ec;
        std::filesystem::remove_all(writable_, ec);
        engine::Log::setEcho(true);
    }

    // Starts the game on a portrait surface, as a host's renderer initialisation does.
    void launch(int width = 768, int height = 1024) { appStart(width, height); }
    // Launches and runs until the title screen has taken over from the splash.
    void launchToTitle() {
        launch();
        run(0.6f);
    }

    // Runs whole frames for `seconds` of game time.
    void run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) appFrame(kFrame);
    }
    void frame() { appFrame(kFrame); }
    // Runs the frames a share takes to write its picture and open the sheet.
    void runUntilShared() { run(SettingPanel::kShareSheetDelay + kFrame); }

    // A finger down and up at a design point, one frame each.
    void tap(engine::Vec2 p) {
        touch(engine::TouchPhase::Began, p);
        touch(engine::TouchPhase::Ended, p);
    }
    // A finger from `from` to `to` in `steps` moves, one frame each.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps) {
        touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / steps));
        touch(engine::TouchPhase::Ended, to);
    }
    void touch(engine::TouchPhase phase, engine::Vec2 p) {
        engine::Director::instance().queueTouches(phase, {{1, p}});
        frame();
    }
    void back() {
        appBackKey();
        frame();
    }

    // The running scene's screen layer when it is of class L (null otherwise).
    template <class L>
    L* screen() const {
        engine::Scene* s = engine::Director::instance().runningScene();
        if (!s) return nullptr;
        for (const auto& child : s->children())
            if (auto* l = dynamic_cast<L*>(child.get())) return l;
        return nullptr;
    }
    // The centre of a node in design (world) coordinates.
    static engine::Vec2 centreOf(const engine::Node* n) {
        const engine::Rect box = n->boundingBox();
        const engine::Vec2 local(box.midX(), box.midY());
        return n->parent() ? n->parent()->convertToWorldSpace(local) : local;
    }

    // How many pixels of two pictures of one size differ by more than `tolerance` in a
    // colour channel (alpha is not compared).
    static int differingPixels(const engine::Image& a, const engine::Image& b, int tolerance = 2) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const engine::Color4B p = a.pixel(x, y), q = b.pixel(x, y);
                n += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                     std::abs(p.b - q.b) > tolerance;
            }
        return n;
    }

    engine::RecordingAudioEngine& audio() { return *audio_; }
    engine::RecordingHost& host() { return *host_; }
    const std::filesystem::path& writable() const { return writable_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    engine::RecordingAudioEngine* audio_ = nullptr;
    engine::RecordingHost* host_ = nullptr;
    std::filesystem::path writable_;
};
