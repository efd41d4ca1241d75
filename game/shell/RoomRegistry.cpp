#include "game/shell/RoomRegistry.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace {

// Each room adds its line here, with its header: {1, roomHooks<HairSalon>()},
const std::vector<std::pair<int, RoomHooks>>& rooms() {
    static const std::vector<std::pair<int, RoomHooks>> table = {
    };
    return table;
}

}  // namespace

const RoomHooks* roomHooksFor(int number) {
    for (const auto& [n, hooks] : rooms())
        if (n == number && hooks.scene) return &hooks;
    return nullptr;
}

engine::RefPtr<engine::Scene> sceneForRoom(int number) {
    const RoomHooks* hooks = roomHooksFor(number);
    engine::RefPtr<engine::Scene> scene = hooks ? hooks->scene() : nullptr;
    if (!scene) engine::logf("room %d is not available", number);
    return scene;
}
