// GameVariables: read the game-wide variables by their names, as text, so scripts
// and tools can check the game state ("whichLevel" -> "3", "isMainScreen" -> "true").
// Lifetime: stateless; reads the globals of GameState at the moment of the call.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The variable's current value as text (ints in decimal, bools "true"/"false",
// floats shortest form, sizes "WxH", handles "null"/"set"); nothing for an unknown name.
std::optional<std::string> gameVariable(std::string_view name);
// Every name gameVariable answers.
std::vector<std::string> gameVariableNames();
