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
    engine::AudioEngine::setShared(std::make_unique<engine::SdlMixerAudioEngine>());
    engine::HttpClient::setShared(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlHttpTransport>()));
    appStart(width, height);
    started_ = true;
    // A host may read the frame before its first step: the splash is there at once.
    appDrawFrame();
}

void RenderBridge::step(float seconds) {
    Lock lock(mutex_);
    if (!started("nativeStep")) return;
    if (busy_) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeStep called from inside a frame: ignored");
        return;
    }
    BusyScope busy(busy_);
    callbacks_.drain();
    appFrame(seconds);
    // In the background the clock stands still, so the last frame is still the picture.
    if (engine::Director::instance().isAnimating()) appDrawFrame();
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

void RenderBridge::touch(engine::TouchPhase phase, int id, float x, float y) {
    Lock lock(mutex_);
    if (!started(touchCallName(phase))) return;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        engine::logf(engine::LogLevel::Warning, "jni", "%s: finger %d at (%g, %g) is not a point; ignored", touchCallName(phase), id, static_cast<double>(x),
                     static_cast<double>(y));
        return;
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
    if (started("nativeOnPause")) appBackground();
}

void RenderBridge::resume() {
    Lock lock(mutex_);
    if (started("nativeOnResume")) appForeground();
}

void RenderBridge::post(std::function<void()> callback) { callbacks_.post(std::move(callback)); }

bool RenderBridge::isStarted() const {
    Lock lock(mutex_);
    return started_;
}

void RenderBridge::shutdown() {
    Lock lock(mutex_);
    if (started_) appShutdown();
    callbacks_.clear();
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
