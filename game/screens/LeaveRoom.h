// Leaving a room for the hub by the back key: every room quiets itself the same way
// before the hub fades in, so nothing of it keeps sounding, moving or taking touches.
// Lifetime: stateless; the room stays alive until the director lets its scene go.
#pragma once
#include "engine/scene/Layer.h"

class SettingPanel;

// Hides the room's setting panel (when it has one), stops every sound effect, the
// room's actions and timers and its celebrations not yet shown, turns its touch and
// keys off, and fades to the hub.
void leaveRoomForHub(engine::Layer& room, SettingPanel* setting);
