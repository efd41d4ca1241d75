#include "hosts/headless/GameTarget.h"

#include <memory>

#include "engine/store/UserDefaults.h"
#include "game/shell/EntryPoints.h"
#include "game/shell/GameState.h"
#include "game/shell/GameVariables.h"
#include "game/shell/TressalyApp.h"

namespace headless {

void GameTarget::start(const ScriptOptions&) {
    if (TressalyApp::instance().isLaunched()) appShutdown();
    resetGameState();
    // A store in memory: every run starts like a first launch, whatever ran before.
    engine::UserDefaults::setShared(std::make_unique<engine::UserDefaults>(""));
    appStart(768, 1024);
}

void GameTarget::backKey() { appBackKey(); }

void GameTarget::frame(float dt) { appFrame(dt); }

const engine::Image& GameTarget::drawFrame() { return appDrawFrame(); }

void GameTarget::background() { appBackground(); }

void GameTarget::foreground() { appForeground(); }

bool GameTarget::hostCallback(const std::string& name, const std::string& arg) {
    if (name == "ScaleMyView") appScaleMyView(arg);
    else if (name == "saveShareCallback") appSaveShareCallback();
    else if (name == "isAdColonyAdAvailable") appIsAdColonyAdAvailable();
    else if (name == "AdColonyVideoShown") appAdColonyVideoShown();
    else return false;
    return true;
}

std::optional<std::string> GameTarget::variable(const std::string& name) { return gameVariable(name); }

}  // namespace headless
