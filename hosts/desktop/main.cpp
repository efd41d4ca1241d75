// tressaly: the desktop player. Opens a portrait window, runs the game's frame loop on
// the real clock, and hands mouse, fingers and keys to the director.
//   tressaly [--content DIR] [--writable DIR] [--seed N] [--quit-after SECONDS] [--demo]
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlMixerAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Host.h"
#include "engine/platform/LoggingHost.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/run/Director.h"
#include "engine/store/UserDefaults.h"
#include "game/shell/EntryPoints.h"
#include "hosts/desktop/DemoScene.h"
#include "hosts/desktop/SdlInput.h"
#include "hosts/desktop/SdlWindow.h"

namespace {

struct Options {
    std::string content;
    std::string writable;
    uint32_t seed = 0;
    bool seeded = false;
    bool demo = false;      // the engine's demo scene instead of the game
    double quitAfter = 0;  // seconds of game time; 0 runs until the window closes
    // A player's window shows what happened, not the game's chatter (a line per touch).
    engine::LogLevel logLevel = engine::LogLevel::Info;
};

void usage(FILE* to) {
    std::fprintf(to,
                 "usage: tressaly [--content DIR] [--writable DIR] [--seed N] [--quit-after SECONDS] [--log LEVEL] [--demo]\n"
                 "  --content DIR       the content pack (default: the one built beside this program)\n"
                 "  --writable DIR      where settings and saved pictures go (default ~/.local/share/tressaly)\n"
                 "  --seed N            start the random stream from N\n"
                 "  --quit-after S      close by itself after S seconds of play\n"
                 "  --log LEVEL         show log lines from debug, info (default), warning or error up\n"
                 "  --demo              show the engine's demo scene instead of the game\n");
}

std::string defaultWritable() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tressaly";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tressaly";
    return "tressaly-data";
}

// Where to play without a display: the game's tour on the headless host, as a command
// that works from the project root (the host is built beside this program).
std::string headlessHint(const char* argv0) {
    std::filesystem::path bin = std::filesystem::path(argv0 ? argv0 : "").parent_path().parent_path();
    if (bin.empty()) bin = "build/release/hosts";
    const std::string headless = (bin / "headless" / "tressaly-headless").string();
    return "Play the game's tour headless instead (pictures of each screen go to out/tour):\n"
           "  bash tools/play.sh\n"
           "or, from the project root:\n"
           "  " + headless + " --content " + TRESSALY_DEFAULT_CONTENT +
           " --script tests/game/scripts/tour.txt --out out/tour\n";
}

// False (after a message) when the command line is not understood.
bool parse(int argc, char** argv, Options& o, bool& help) {
    o.content = TRESSALY_DEFAULT_CONTENT;
    o.writable = defaultWritable();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--content") {
            if (!value(o.content)) return false;
        } else if (a == "--writable") {
            if (!value(o.writable)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            const unsigned long s = std::strtoul(v.c_str(), &end, 10);
            if (!end || *end) return false;
            o.seed = uint32_t(s);
            o.seeded = true;
        } else if (a == "--log") {
            if (!value(v)) return false;
            const std::optional<engine::LogLevel> level = engine::levelFromName(v);
            if (!level) return false;
            o.logLevel = *level;
        } else if (a == "--quit-after") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.quitAfter = std::strtod(v.c_str(), &end);
            if (!end || *end || !(o.quitAfter >= 0)) return false;
        } else {
            std::fprintf(stderr, "tressaly: unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    bool help = false;
    if (!parse(argc, argv, opt, help)) {
        usage(stderr);
        return 2;
    }
    if (help) {
        usage(stdout);
        return 0;
    }

    // SDL falls back to an invisible "offscreen" display when there is no real one;
    // that only counts as a display when asked for by name (SDL_VIDEODRIVER).
    const bool videoOk = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    const char* driver = videoOk ? SDL_GetCurrentVideoDriver() : nullptr;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
                           !(asked && std::string(asked) == driver);
    if (!videoOk || invisible) {
        std::fprintf(stderr, "tressaly: no display available (%s).\n%s",
                     videoOk ? "only an invisible video driver" : SDL_GetError(), headlessHint(argv[0]).c_str());
        SDL_Quit();
        return 3;
    }

    engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.setContentFolder(opt.content))
        engine::logf(engine::LogLevel::Warning, "desktop", "desktop: content folder %s cannot be read; everything shows as placeholders", opt.content.c_str());
    if (!files.setWritableFolder(opt.writable))
        engine::logf(engine::LogLevel::Warning, "desktop", "desktop: writable folder %s cannot be made; nothing will be saved", opt.writable.c_str());
    if (opt.seeded) engine::seedRandom(opt.seed);
    engine::Log::setShownLevel(opt.logLevel);

    // Portrait, three quarters of the 768 x 1024 frame by default.
    const engine::Size frame = engine::Director::kDesignSize;
    std::string error;
    std::unique_ptr<desktop::SdlWindow> window =
        desktop::SdlWindow::create("Tressaly", engine::Size(576, 768), frame, &error);
    if (!window) {
        std::fprintf(stderr, "tressaly: cannot open a window (%s)\n", error.c_str());
        SDL_Quit();
        return 3;
    }

    // The platform services the game reaches through the engine.
    auto* host = new engine::LoggingHost(window->size(), engine::LoggingHost::languageFromEnvironment(),
                                         files.writableFolder());
    engine::Host::setShared(std::unique_ptr<engine::Host>(host));
    engine::UserDefaults::setShared(engine::UserDefaults::inWritableFolder());
    // Settings are written between frames on the store's own thread, once however many
    // flushes a frame made: a write with its fsyncs would stall the frame it came from.
    engine::UserDefaults::shared().setDeferredWrites(true);
    engine::AudioEngine::setShared(std::make_unique<engine::SdlMixerAudioEngine>(
        [](const std::string& name) { return engine::FileUtils::instance().fullPathFor(name); }));
    engine::HttpClient::setShared(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlHttpTransport>()));

    engine::Director& director = engine::Director::instance();
    director.setFrameSize(window->pictureArea().size);
    if (opt.demo) {
        // The game wires these itself at launch; the demo scene has no launch.
        director.addFrameHook([] { engine::HttpClient::shared().dispatchResponses(); });
        director.addFrameHook([] { engine::MainThreadQueue::shared().drain(); });
    }

    desktop::SdlInput input(*window, desktop::SdlInput::Hooks{
        [&director, &opt] {
            if (opt.demo) {
                director.stopAnimation();
                engine::AudioEngine::shared().pauseBackgroundMusic();
            } else {
                appBackground();
            }
            engine::UserDefaults::shared().writeDue();
            engine::log(engine::LogLevel::Info, "desktop", "desktop: background");
        },
        [&director, &opt] {
            if (opt.demo) {
                director.startAnimation();
                engine::AudioEngine::shared().resumeBackgroundMusic();
            } else {
                appForeground();
            }
            engine::log(engine::LogLevel::Info, "desktop", "desktop: foreground");
        },
        [&director, host](engine::Size size) {
            director.setFrameSize(size);
            host->setFrameSize(size);
        }});

    if (opt.demo) director.runWithScene(desktop::createDemoScene());
    else appStart(int(window->pictureArea().size.width), int(window->pictureArea().size.height));

    // The game steps in exact frame intervals on the real clock: frame n is due at n
    // intervals after the start, so nothing drifts and timers fire on time. After each
    // step only the frame's changed rectangles are drawn and uploaded, and a frame that
    // changed nothing is not shown at all; between steps the loop sleeps until the next
    // one is due or an event arrives, so a screen at rest costs almost nothing.
    const double ticks = double(SDL_GetPerformanceFrequency());
    const auto now = [] { return SDL_GetPerformanceCounter(); };
    uint64_t start = now();
    uint64_t stepped = 0;  // frames run since `start`
    const auto dueAt = [&](uint64_t frame) {
        return start + uint64_t(double(frame) * director.animationInterval() * ticks + 0.5);
    };
    // More late frames than this (a dragged window, a debugger) are dropped, not run at once.
    constexpr uint64_t kMaxCatchUp = 6;
    bool reshow = true;  // the window lost its picture (uncovered, resized, back in sight)
    const auto handle = [&](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN))
            reshow = true;
        input.handle(e);
    };
    while (!input.quitRequested()) {
        SDL_Event e;
        if (input.inBackground()) {
            // Nothing to draw while out of sight: sleep until something happens.
            if (SDL_WaitEventTimeout(&e, 250)) handle(e);
            start = now();
            stepped = 0;
            continue;
        }
        while (SDL_PollEvent(&e)) handle(e);

        const uint64_t t = now();
        if (t >= dueAt(stepped + 1)) {
            uint64_t steps = 0;
            while (t >= dueAt(stepped + 1) && steps < kMaxCatchUp) {
                director.mainLoop();
                ++stepped;
                ++steps;
            }
            if (t >= dueAt(stepped + 1)) {
                start = t - (dueAt(stepped) - start);  // behind: carry on from now
            }
            engine::UserDefaults::shared().writeDue();
            const engine::Image& frame = director.drawFrame();
            if (!director.frameDamage().empty()) {
                window->present(frame, director.frameDamage());
                reshow = false;
            }
            if (opt.quitAfter > 0 && director.elapsed() >= opt.quitAfter) break;
        }
        if (reshow) {
            window->show();
            reshow = false;
        }
        // Sleep until the next frame is due (rounded up to a whole millisecond rather than
        // spinning through the last one), waking for any event on the way.
        const double rest = double(int64_t(dueAt(stepped + 1) - now())) / ticks;
        if (rest > 0 && SDL_WaitEventTimeout(&e, int(std::ceil(rest * 1000)))) handle(e);
    }

    // Answers still in flight hold their callback targets: drop them before the scenes.
    engine::HttpClient::setShared(nullptr);
    engine::UserDefaults::shared().flush();
    engine::UserDefaults::shared().setDeferredWrites(false);  // written, and waited for
    director.reset();
    engine::AudioEngine::setShared(nullptr);
    window.reset();
    SDL_Quit();
    return 0;
}
