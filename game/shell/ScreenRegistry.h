// The screens every other part goes back to: the title and the hub. Screens, rooms and
// the language list ask here instead of including each other's classes, so no two of
// them need each other (the title opens the hub, the hub goes back to the title, the
// language list restarts the title).
// Lifetime: plain functions; each makes a fresh scene. Main thread only.
#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

// A fresh title scene (MainScreen).
engine::RefPtr<engine::Scene> titleScene();
// A fresh hub scene (LevelScreen).
engine::RefPtr<engine::Scene> hubScene();
