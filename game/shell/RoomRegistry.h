// The rooms the hub and the settings panel can open, by room number (1 hair salon,
// 2 spa, 3 hair colour, 4 make-up, 5 dress-up), with the hooks the settings panel
// calls on the running room around a share picture and before leaving the make-up
// room. Keeps the hub and the panel from knowing any room class.
// Lifetime: one process-wide table, filled with the built rooms at start; a room not
// built yet simply has no entry. Main thread only.
#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

struct RoomHooks {
    engine::RefPtr<engine::Scene> (*scene)() = nullptr;
    // Each takes the room layer (the settings panel's parent); a wrong node does nothing.
    void (*hideOnShare)(engine::Node* room) = nullptr;
    void (*showOnShare)(engine::Node* room) = nullptr;
    void (*saveImages)(engine::Node* room) = nullptr;
    // Starts decoding the pictures the room's building needs at once, ahead of it; may be null.
    void (*requestPictures)() = nullptr;
};

// The hooks of a room class: its scene(), HideOnShare/HideOnshare,
// ShowOnShare/showOnShare, SaveImages and requestPictures where it has them.
template <class Room>
RoomHooks roomHooks() {
    RoomHooks h;
    h.scene = [] { return engine::RefPtr<engine::Scene>(Room::scene()); };
    h.hideOnShare = [](engine::Node* n) {
        if (auto* r = dynamic_cast<Room*>(n)) {
            if constexpr (requires { r->HideOnShare(); }) r->HideOnShare();
            else if constexpr (requires { r->HideOnshare(); }) r->HideOnshare();
        }
    };
    h.showOnShare = [](engine::Node* n) {
        if (auto* r = dynamic_cast<Room*>(n)) {
            if constexpr (requires { r->ShowOnShare(); }) r->ShowOnShare();
            else if constexpr (requires { r->showOnShare(); }) r->showOnShare();
        }
    };
    h.saveImages = [](engine::Node* n) {
        if (auto* r = dynamic_cast<Room*>(n)) {
            if constexpr (requires { r->SaveImages(); }) r->SaveImages();
        }
    };
    if constexpr (requires { Room::requestPictures(); }) h.requestPictures = [] { Room::requestPictures(); };
    return h;
}

// Adds or replaces the entry of room `number` (tests put stand-in rooms in this way);
// an entry without a scene() removes it.
void registerRoom(int number, const RoomHooks& hooks);
// The hooks of room `number`, or null when that room is not available.
const RoomHooks* roomHooksFor(int number);
// A fresh scene of room `number`; null (and one log line "room N is not available")
// when the room is not built.
engine::RefPtr<engine::Scene> sceneForRoom(int number);
