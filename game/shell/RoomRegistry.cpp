/*
 * Holds the table from room number to hooks and answers lookups from it. sceneForRoom goes through
 * roomHooksFor, so a room without an entry and a room whose scene() gives null end alike, with one
 * log line and null.
 */
#include "game/shell/RoomRegistry.h"

#include <map>

#include "engine/base/Log.h"
#include "game/rooms/dressup/DressupView.h"
#include "game/rooms/haircolour/HairDayView.h"
#include "game/rooms/hairsalon/HairSalon.h"
#include "game/rooms/makeup/MakeUpView.h"
#include "game/rooms/spa/SpaView.h"

namespace {

// Built on the first call, so the table is ready however early a caller asks.
std::map<int, RoomHooks>& rooms() {
    // Each room adds its line here, with its header: {1, roomHooks<HairSalon>()},
    static std::map<int, RoomHooks> table = {
        {1, roomHooks<HairSalon>()},
        {4, roomHooks<MakeUpView>()},
        {2, roomHooks<SpaView>()},
        {3, roomHooks<HairDayView>()},
        {5, roomHooks<DressupView>()},
    };
    return table;
}

}  // namespace

void registerRoom(int number, const RoomHooks& hooks) {
    if (hooks.scene) rooms()[number] = hooks;
    else rooms().erase(number);
}

// The pointer leads into the map: changes to other rooms leave it good, erasing this one does not.
const RoomHooks* roomHooksFor(int number) {
    auto it = rooms().find(number);
    return it != rooms().end() && it->second.scene ? &it->second : nullptr;
}

engine::RefPtr<engine::Scene> sceneForRoom(int number) {
    const RoomHooks* hooks = roomHooksFor(number);
    engine::RefPtr<engine::Scene> scene = hooks ? hooks->scene() : nullptr;
    if (!scene) engine::logf(engine::LogLevel::Warning, "shell", "room %d is not available", number);
    return scene;
}
