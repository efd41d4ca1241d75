// WebScript: script mode of the page (index.html?script=PATH&seed=N). Runs a headless
// script through the headless host's runner and the game's target, on the stepped
// clock and as fast as the browser allows, in place of the interactive game. Every
// line the native headless host prints goes to the page (the runner's lines through
// standard output, the log through standard error), each shot is handed to the page
// as the PNG the native host writes, and the page's title ends as
// "done: N commands, M failed".
// Lifetime: run() uses folders of its own in the page's memory, made afresh each run.
#pragma once
#include <cstdint>
#include <string_view>

namespace web {

class WebScript {
public:
    // Runs a whole script with the random source seeded by `seed`; returns the number
    // of failed commands (malformed lines count, and then nothing runs).
    static int run(std::string_view script, uint32_t seed);
};

}  // namespace web
