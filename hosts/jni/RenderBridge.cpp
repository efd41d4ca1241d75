#include "hosts/jni/RenderBridge.h"

#include <SDL2/SDL_hints.h>

#include <cmath>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlMixerAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/run/Director.h"
#include "engine/store/UserDefaults.h"
#include "game/shell/EntryPoints.h"
#include "hosts/jni/FramePixels.h"

namespace jnihost {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

const char* touchCallName(engine::TouchPhase phase) {
    switch (phase) {
    case engine::TouchPhase::Began: return "nativeTouchBegin";
    case engine::TouchPhase::Moved: return "nativeTouchMove";
    case engine::TouchPhase::Ended: return "nativeTouchEnd";
    case engine::TouchPhase::Cancelled: return "nativeTouchCancel";
    }
    return "nativeTouch";
}

// Clears a flag when the scope ends.
struct BusyScope {
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    bool& flag_;
};

}  // namespace

RenderBridge& RenderBridge::instance() {
    static RenderBridge bridge;
    return bridge;
}

void RenderBridge::setFolders(const std::string& contentDir, const std::string& writableDir) {
    Lock lock(mutex_);
    if (started_) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeSetFolders after the game started: ignored");
        return;
    }
    // An empty path would quietly mean the process's working folder.
    if (contentDir.empty() || writableDir.empty()) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeSetFolders: a folder is empty; ignored");
        return;
    }
    // A folder that cannot be used is logged by FileUtils; the game then shows
    // placeholders or saves nothing, which beats not starting at all.
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setContentFolder(contentDir);
    files.setWritableFolder(writableDir);
    foldersSet_ = true;
}

void RenderBridge::init(int width, int height) {
    Lock lock(mutex_);
    if (busy_) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeInit called from inside a frame: ignored");
        return;
    }
    if (width <= 0 || height <= 0) {
        engine::logf(engine::LogLevel::Warning, "jni", "nativeInit: surface %d x %d is empty; ignored", width, height);
        return;
    }
    if (!foldersSet_) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeInit before nativeSetFolders: ignored");
        return;
    }
    BusyScope busy(busy_);
    if (started_) {
        // The context was made again, perhaps for a surface of another size: touches
        // must map onto the new one. The scene stays as it is.
        engine::Director::instance().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        appContextRecreated();
        // The host's textures went with the old context: all of the frame is news to it.
        const engine::Image& frame = engine::Director::instance().frame();
        handOff_.changedWhole(frame.width(), frame.height());
        return;
    }
    start(width, height);
}

void RenderBridge::start(int width, int height) {
    // Inside a JVM the signals belong to the VM (its shutdown hooks hang on SIGINT
    // and SIGTERM); SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a writable folder the settings live in memory for this run only.
    const bool canWrite = !engine::FileUtils::instance().writableFolder().empty();
    engine::UserDefaults::setShared(canWrite ? engine::UserDefaults::inWritableFolder()
                                             : std::make_unique<engine::UserDefaults>(""));
    // A settings write with its two fsyncs takes milliseconds: never inside a frame.
    engine::UserDefaults::shared().setDeferredWrites(true);
    engine::AudioEngine::setShared(std::make_unique<engine::SdlMixerAudioEngine>());
    engine::HttpClient::setShared(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlHttpTransport>()));
    appStart(width, height);
    started_ = true;
    // A host may read the frame before its first step: the splash is there at once.
    const engine::Image& frame = appDrawFrame();
    handOff_.changedWhole(frame.width(), frame.height());
}

void RenderBridge::step(float seconds) {
    Lock lock(mutex_);
    if (!started("nativeStep")) return;
    if (busy_) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeStep called from inside a frame: ignored");
        return;
    }
    BusyScope busy(busy_);
    callbacks_.drainFor(kCallbackBudget, kCallbacksEveryStep);
    if (seconds > kMaxStepSeconds) {
        if (!longStepLogged_)
            engine::logf(engine::LogLevel::Warning, "jni", "nativeStep: %g s is longer than a frame may be; stepping %g s (logged once)",
                         static_cast<double>(seconds), static_cast<double>(kMaxStepSeconds));
        longStepLogged_ = true;
        seconds = kMaxStepSeconds;
    }
    appFrame(seconds);
    // In the background the clock stands still, so the last frame is still the picture.
    engine::Director& director = engine::Director::instance();
    if (director.isAnimating()) {
        appDrawFrame();
        handOff_.changed(director.frameDamage());
    }
    engine::UserDefaults::shared().writeDue();
}

int RenderBridge::frameWidth() const {
    Lock lock(mutex_);
    return started("nativeFrameWidth") ? engine::Director::instance().frame().width() : 0;
}

int RenderBridge::frameHeight() const {
    Lock lock(mutex_);
    return started("nativeFrameHeight") ? engine::Director::instance().frame().height() : 0;
}

bool RenderBridge::readPixels(size_t capacity, const std::function<uint32_t*()>& lend) const {
    Lock lock(mutex_);
    if (!started("nativeReadPixels")) return false;
    const engine::Image& frame = engine::Director::instance().frame();
    const size_t needed = static_cast<size_t>(frame.width()) * static_cast<size_t>(frame.height());
    if (needed == 0) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeReadPixels: no frame drawn yet; ignored");
        return false;
    }
    if (capacity < needed) {
        engine::logf(engine::LogLevel::Warning, "jni", "nativeReadPixels: room for %zu pixels, the frame has %zu; ignored", capacity, needed);
        return false;
    }
    uint32_t* argb = lend();
    if (!argb) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeReadPixels: no memory to copy the frame into; ignored");
        return false;
    }
    copyAsArgb(frame, argb);
    return true;
}

bool RenderBridge::frameBuffer(const std::function<void(const uint8_t* pixels, size_t bytes)>& wrap) const {
    Lock lock(mutex_);
    if (!started("nativeFrameBuffer")) return false;
    // The frame itself, read in place: the director draws it into the same memory for
    // the life of the process. The Java side hands the host a read-only view.
    const engine::Image& frame = engine::Director::instance().frame();
    wrap(frame.data(), static_cast<size_t>(frame.width()) * static_cast<size_t>(frame.height()) * 4);
    return true;
}

int RenderBridge::takeFrameChanges(int32_t* rects, size_t capacity) {
    Lock lock(mutex_);
    if (!started("nativeTakeFrameChanges")) return -1;
    if (capacity < 4) {
        engine::logf(engine::LogLevel::Warning, "jni", "nativeTakeFrameChanges: room for %zu ints, a rectangle takes 4; ignored", capacity);
        return -1;
    }
    return static_cast<int>(handOff_.take(rects, capacity));
}

void RenderBridge::touch(engine::TouchPhase phase, int id, float x, float y) {
    Lock lock(mutex_);
    if (!started(touchCallName(phase))) return;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        engine::logf(engine::LogLevel::Warning, "jni", "%s: finger %d at (%g, %g) is not a point; ignored", touchCallName(phase), id, static_cast<double>(x),
                     static_cast<double>(y));
        return;
    }
    if (paused_) {
        if (!pausedTouchLogged_)
            engine::logf(engine::LogLevel::Info, "jni", "%s while paused: dropped (and every touch until nativeOnResume)", touchCallName(phase));
        pausedTouchLogged_ = true;
        return;
    }
    const bool down = fingers_.count(id) != 0;
    if (phase == engine::TouchPhase::Began) {
        fingers_[id] = {x, y};
    } else if (!down) {
        return;  // a finger the game does not hold: its start was dropped or cancelled
    } else if (phase == engine::TouchPhase::Moved) {
        fingers_[id] = {x, y};
    } else {
        fingers_.erase(id);
    }
    appTouches(phase, {engine::TouchPoint{id, {x, y}}});
}

void RenderBridge::keyDown(int keyCode) {
    Lock lock(mutex_);
    if (!started("nativeKeyDown")) return;
    // Volume, menu and the like belong to the platform.
    if (keyCode == kBackKey) appBackKey();
}

void RenderBridge::pause() {
    Lock lock(mutex_);
    if (!started("nativeOnPause")) return;
    // A finger held across the pause is not one the player still holds when the app
    // returns: it ends here, cancelled, before the game goes to the background.
    for (const auto& [id, point] : fingers_) appTouches(engine::TouchPhase::Cancelled, {engine::TouchPoint{id, point}});
    fingers_.clear();
    paused_ = true;
    pausedTouchLogged_ = false;
    appBackground();
    engine::UserDefaults& settings = engine::UserDefaults::shared();
    settings.writeDue();
    settings.waitForWrites();
}

void RenderBridge::resume() {
    Lock lock(mutex_);
    if (!started("nativeOnResume")) return;
    paused_ = false;
    appForeground();
}

void RenderBridge::post(std::function<void()> callback) { callbacks_.post(std::move(callback)); }

bool RenderBridge::isStarted() const {
    Lock lock(mutex_);
    return started_;
}

void RenderBridge::shutdown() {
    Lock lock(mutex_);
    if (started_) appShutdown();
    if (started_) engine::UserDefaults::shared().setDeferredWrites(false);  // what is due is written now
    callbacks_.clear();
    fingers_.clear();
    paused_ = false;
    longStepLogged_ = false;
    engine::AudioEngine::setShared(nullptr);
    started_ = false;
    foldersSet_ = false;
}

bool RenderBridge::started(const char* call) const {
    if (started_) return true;
    engine::logf(engine::LogLevel::Warning, "jni", "%s before the game started (nativeSetFolders, then nativeInit): ignored", call);
    return false;
}

}  // namespace jnihost
