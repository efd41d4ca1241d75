/*
 * Forwards the host's calls to the director, the application object and the native callbacks,
 * keeping no state of its own. appStart comes first, since it sets the frame size and launches the
 * game. After that, frames, drawing and input go to the director, while background, foreground and
 * shutdown go to the application object.
 */
#include "game/shell/EntryPoints.h"

#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "game/bridge/NativeCallbacks.h"
#include "game/shell/TressalyApp.h"

void appStart(int width, int height) {
    engine::Director& director = engine::Director::instance();
    TressalyApp& app = TressalyApp::instance();
    // A repeated start returns before the frame size is set, so the new width and height are
    // ignored.
    if (app.isLaunched()) {
        appContextRecreated();
        return;
    }
    // One bad side replaces both: 0 x 600 becomes 768 x 1024, not 768 x 600.
    if (width <= 0 || height <= 0) {
        engine::logf(engine::LogLevel::Warning, "shell", "appStart: surface %d x %d is empty; using the design size", width, height);
        width = 768;
        height = 1024;
    }
    // Set before launching, so the launch code already finds the real surface size in the
    // director.
    director.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    app.applicationDidFinishLaunching();
}

void appContextRecreated() {
    // Our renderer keeps no device state, so there is nothing to reload; the running
    // scene and every game value stay as they are.
    engine::log(engine::LogLevel::Info, "shell", "event_come_to_foreground");
}

void appFrame(float dt) { engine::Director::instance().mainLoop(dt); }

void appFrame() { engine::Director::instance().mainLoop(); }

const engine::Image& appDrawFrame() { return engine::Director::instance().drawFrame(); }

void appTouches(engine::TouchPhase phase, const std::vector<engine::TouchPoint>& windowPoints) {
    engine::Director::instance().queueWindowTouches(phase, windowPoints);
}

void appBackKey() { engine::Director::instance().queueBackKey(); }

void appBackground() { TressalyApp::instance().applicationDidEnterBackground(); }

void appForeground() { TressalyApp::instance().applicationWillEnterForeground(); }

void appScaleMyView(std::string_view text) { ScaleMyView(text); }

void appSaveShareCallback() { saveShareCallback(); }

void appIsAdColonyAdAvailable() { isAdColonyAdAvailable(); }

void appAdColonyVideoShown() { AdColonyVideoShown(); }

void appShutdown() { TressalyApp::instance().shutdown(); }
