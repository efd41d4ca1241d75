#include "hosts/headless/GameTarget.h"

#include <cstdio>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/run/Director.h"
#include "engine/store/UserDefaults.h"
#include "game/shell/EntryPoints.h"
#include "game/shell/GameState.h"
#include "game/shell/GameVariables.h"
#include "game/shell/TressalyApp.h"

namespace headless {

void GameTarget::start(const ScriptOptions& options) {
    if (TressalyApp::instance().isLaunched()) appShutdown();
    resetGameState();
    // Like the desktop, the store lives in the writable folder, so a second run with the
    // same folder is a relaunch; without one, every run starts like a first launch.
    // (A folder that could not be made has been logged and left unset.)
    if (options.writableDir.empty() || engine::FileUtils::instance().writableFolder().empty())
        engine::UserDefaults::setShared(std::make_unique<engine::UserDefaults>(""));
    else
        engine::UserDefaults::setShared(engine::UserDefaults::inWritableFolder());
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

std::optional<std::string> GameTarget::variable(const std::string& name) {
    if (std::optional<std::string> v = gameVariable(name)) return v;
    // What the player hears and sees, beside the game's own variables.
    auto text = [](float f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
        return std::string(buf);
    };
    if (name == "musicTrack") {
        auto* recorder = dynamic_cast<engine::RecordingAudioEngine*>(&engine::AudioEngine::shared());
        if (!recorder) return std::nullopt;
        return recorder->isMusicPlaying() ? recorder->music() : std::string("none");
    }
    if (name == "musicVolume") return text(engine::AudioEngine::shared().backgroundMusicVolume());
    if (name == "effectsVolume") return text(engine::AudioEngine::shared().effectsVolume());
    if (name == "sceneScaleY" || name == "sceneAnchorY") {
        const engine::Scene* scene = engine::Director::instance().runningScene();
        if (!scene || scene->children().empty()) return std::nullopt;
        const engine::Node* layer = scene->children().front().get();
        return text(name == "sceneScaleY" ? layer->scaleY() : layer->anchorPoint().y);
    }
    return std::nullopt;
}

}  // namespace headless
