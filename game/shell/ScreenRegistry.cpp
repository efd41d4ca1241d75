/*
 * Forwards to each screen's own scene(), keeping both classes out of the header.
 */
#include "game/shell/ScreenRegistry.h"

#include "game/screens/LevelScreen.h"
#include "game/screens/MainScreen.h"

engine::RefPtr<engine::Scene> titleScene() { return MainScreen::scene(); }

engine::RefPtr<engine::Scene> hubScene() { return LevelScreen::scene(); }
