// AppWalk: the whole game launched afresh on the director and walked to a screen as a
// child would (the title's play button, then the hub's hair-salon door), for benchmarks
// that time a screen as the app reaches it (with the build's content pack, the random
// source seeded and the settings in memory).
// Lifetime: the app runs on the director until the next walk, or until the process ends.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/run/Director.h"
#include "engine/store/UserDefaults.h"
#include "game/shell/EntryPoints.h"
#include "game/shell/GameState.h"
#include "game/shell/TressalyApp.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

// Runs the director for `seconds` of 60 Hz frames.
inline void runFor(engine::Director& d, double seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) d.mainLoop(kFrame);
}

// One finger down and up at a design point, a frame each.
inline void tap(engine::Director& d, float x, float y) {
    for (auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
        d.queueTouches(phase, {{1, {x, y}}});
        d.mainLoop(kFrame);
    }
}

enum class WalkTo { Title, Hub, HairSalon };

// A fresh launch walked to `to` and left alone until its openings are over.
inline void walkTo(WalkTo to) {
    engine::Log::setEcho(false);
    engine::Director& d = engine::Director::instance();
    if (TressalyApp::instance().isLaunched()) appShutdown();
    d.reset();
    engine::seedRandom(1);
    engine::FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR);
    resetGameState();
    engine::UserDefaults::setShared(std::make_unique<engine::UserDefaults>(""));
    appStart(768, 1024);
    runFor(d, 1.6);
    if (to != WalkTo::Title) {
        tap(d, 389, 150);  // the title's play button
        runFor(d, 2.2);
    }
    if (to == WalkTo::HairSalon) tap(d, 537, 436);  // the hub's hair-salon door
    runFor(d, 6.0);
}

// The class of the running screen's layer ("" when there is none).
inline std::string screenName() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return "";
    return scene->children().front()->typeName();
}

}  // namespace bench
