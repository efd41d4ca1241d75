/*
 * Runs one script against a fresh game target in the page's memory file system, passing shots to
 * the page as they are saved. When the runner is done, the command and failure counts go to the
 * page and the failures to the caller.
 */
#include "hosts/web/WebScript.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <filesystem>
#include <iostream>

#include "hosts/headless/GameTarget.h"
#include "hosts/headless/ScriptParser.h"
#include "hosts/headless/ScriptRunner.h"

namespace web {
namespace {

EM_JS(void, page_add_shot, (const char* file, const char* path), {
    Module.tressalyPage.addShot(UTF8ToString(file), UTF8ToString(path));
});

EM_JS(void, page_script_done, (int commands, int failed), {
    Module.tressalyPage.scriptDone(commands, failed);
});

// Folders of the page's memory file system, emptied before each run.
constexpr const char* kWritable = "/script/writable";
constexpr const char* kShots = "/script/shots";

}  // namespace

int WebScript::run(std::string_view script, uint32_t seed) {
    std::error_code ec;
    // Removes both folders above at once; with the error_code form a failure does not throw.
    std::filesystem::remove_all("/script", ec);
    headless::ScriptOptions options;
    options.seed = seed;
    options.contentDir = "/content";
    options.writableDir = kWritable;
    options.outDir = kShots;
    options.shotSaved = [](const std::string& file, const std::string& path) {
        page_add_shot(file.c_str(), path.c_str());
    };
    headless::GameTarget game;
    headless::ScriptRunner runner(game, options, std::cout);
    runner.run(script);
    std::cout.flush();
    // Parsed again only to count the commands: a script with a malformed line reports 0 commands,
    // however many good lines it has.
    const headless::ParsedScript parsed = headless::parseScript(script);
    const int commands = parsed.errors.empty() ? static_cast<int>(parsed.commands.size()) : 0;
    page_script_done(commands, runner.failures());
    return runner.failures();
}

}  // namespace web
