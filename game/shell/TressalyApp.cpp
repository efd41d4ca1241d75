#include "game/shell/TressalyApp.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/run/Director.h"
#include "game/localisation/LocalisedStrings.h"
#include "game/screens/SplashScreen.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"

TressalyApp& TressalyApp::instance() {
    static TressalyApp app;
    return app;
}

bool TressalyApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    // 1. The window is the scene runner's already (appStart set its frame size).
    // 2. The design area: 768 x 1024, stretched over the whole window.
    My_ScreenSize = engine::Director::kDesignSize;
    // 3. Both channels audible.
    audioOnLaunch();
    // 4. The language, and tell the host.
    restoreLanguageID();
    // 5. 60 frames a second; answers from the network and the host's threads are
    //    delivered on this thread once a frame.
    director.setAnimationInterval(1.0 / 60.0);
    director.addFrameHook([] { engine::HttpClient::shared().dispatchResponses(); });
    director.addFrameHook([] { engine::MainThreadQueue::shared().drain(); });
    // 6. The splash first.
    engine::RefPtr<engine::Scene> splash = SplashScreen::scene();
    if (!splash) {
        engine::log(engine::LogLevel::Warning, "shell", "launch: the splash scene could not be made");
        return false;
    }
    director.runWithScene(splash);
    launched_ = true;
    return true;
}

void TressalyApp::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    audioOnBackground();
}

void TressalyApp::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    audioOnForeground();
}

void TressalyApp::shutdown() {
    // Pending requests hold their layers alive; they go before the scene does.
    engine::HttpClient::setShared(nullptr);
    engine::Director::instance().reset();
    launched_ = false;
}
