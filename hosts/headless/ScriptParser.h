// ScriptParser: turns headless script text into commands, one a line ('#' starts a
// comment line, blank lines are skipped). A line that does not parse gives an error
// naming its line number; nothing throws.
// Stateless.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/ScriptCommand.h"

namespace headless {

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "line N: ..." for each malformed line
};

// Parses a whole script.
ParsedScript parseScript(std::string_view text);

}  // namespace headless
