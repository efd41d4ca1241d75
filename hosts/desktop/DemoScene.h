// DemoScene: what the desktop window shows until the game's own entry point is wired
// in — a picture of the salon from the content pack with sprites, a blinking face, a
// nine-slice panel with a label, a celebration shower, and a burst wherever the
// player taps. Back key: a log line.
// Lifetime: a scene like any other; the director owns it once it runs.
#pragma once
#include "engine/scene/Scene.h"

namespace desktop {

// Builds the demo scene.
engine::RefPtr<engine::Scene> createDemoScene();

}  // namespace desktop
