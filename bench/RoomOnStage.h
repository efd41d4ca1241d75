// RoomOnStage: a room running on the director as the hub opens it, past its opening, for
// the room benchmarks (with the build's content pack and the random source seeded).
// Lifetime: the room layer belongs to the director's scene; the value resets the director
// and the game state when it goes.
#pragma once
#include <benchmark/benchmark.h>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/run/Director.h"
#include "game/shell/GameState.h"

namespace bench {

template <class RoomLayer>
struct RoomOnStage {
    RoomLayer* room = nullptr;

    // Opens room number `level` and runs it for four seconds.
    explicit RoomOnStage(int level) {
        engine::Log::setEcho(false);
        resetGameState();
        My_ScreenSize = engine::Size(768, 1024);
        engine::Director::instance().reset();
        engine::seedRandom(1);
        engine::FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR);
        whichLevel = level;
        engine::Director::instance().runWithScene(RoomLayer::scene());
        for (int i = 0; i < 240; ++i) engine::Director::instance().mainLoop(1.0f / 60.0f);
        for (const auto& c : engine::Director::instance().runningScene()->children())
            if (auto* r = dynamic_cast<RoomLayer*>(c.get())) room = r;
    }
    ~RoomOnStage() {
        engine::Director::instance().reset();
        resetGameState();
    }
    RoomOnStage(const RoomOnStage&) = delete;
    RoomOnStage& operator=(const RoomOnStage&) = delete;

    // True when the room is running; otherwise the benchmark is skipped with an error.
    bool opened(benchmark::State& state) const {
        if (!room) state.SkipWithError("the room did not open");
        return room != nullptr;
    }
};

}  // namespace bench
