// tressaly-headless: runs a script (see README.md) on a stepped clock with no window
// and no sound device. Exit status 0 when every expectation held, 1 when one failed or
// a line was malformed, 2 for a bad command line (0 for --help).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "hosts/headless/GameTarget.h"
#include "hosts/headless/SampleTarget.h"
#include "hosts/headless/ScriptRunner.h"

namespace {

// The stream is a parameter because requested help goes to standard output and help after a
// mistake to standard error.
void printUsage(std::ostream& to) {
    to << "usage: tressaly-headless [--script FILE] [--seed N] [--content DIR] [--writable DIR]\n"
       << "                         [--device-language CODE] [--out DIR] [--sample]\n"
       << "                         [--full-redraw] [--check-damage] [--time-frames] [--log LEVEL]\n"
       << "The script is read from standard input when --script is not given.\n"
       << "--log LEVEL shows log lines from debug (default), info, warning or error up on standard error;\n"
       << "expect-log sees every line whatever is shown.\n";
}

// Returns the exit status, so that main can report and leave in one statement.
int usage(const std::string& why) {
    std::cerr << "tressaly-headless: " << why << "\n";
    printUsage(std::cerr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    headless::ScriptOptions options;
    std::string scriptFile;
    bool sample = false;  // the runner's own sample screen instead of the game
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printUsage(std::cout);
            return 0;
        }
        if (arg == "--sample") {
            sample = true;
            continue;
        }
        if (arg == "--full-redraw" || arg == "--check-damage") {
            (arg == "--full-redraw" ? options.fullRedraw : options.checkDamage) = true;
            continue;
        }
        if (arg == "--time-frames") {
            options.timeFrames = true;
            continue;
        }
        // Options without a value must be handled above this point, since everything below takes
        // the next argument as its value, even one that starts with a dash.
        if (i + 1 >= argc) return usage("option " + arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--script") {
            scriptFile = value;
        } else if (arg == "--seed") {
            char* end = nullptr;
            const unsigned long seed = std::strtoul(value.c_str(), &end, 10);
            // An empty value needs its own test, because strtoul stops at its end as if all had
            // been read. "12x" fails on the leftover "x", and anything above 4294967295 would not
            // fit the 32-bit seed.
            if (value.empty() || *end != '\0' || seed > 0xffffffffUL) return usage("--seed takes a number");
            options.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--content") {
            options.contentDir = value;
        } else if (arg == "--writable") {
            options.writableDir = value;
        } else if (arg == "--device-language") {
            options.deviceLanguage = value;
        } else if (arg == "--out") {
            options.outDir = value;
        } else if (arg == "--log") {
            const std::optional<engine::LogLevel> level = engine::levelFromName(value);
            if (!level) return usage("--log takes debug, info, warning or error");
            // Takes effect at once instead of going through options, so it holds before the target
            // starts.
            engine::Log::setShownLevel(*level);
        } else {
            return usage("unknown option " + arg);
        }
    }
    std::stringstream script;
    if (scriptFile.empty()) {
        // The input is read to its end before anything runs, as the runner parses the whole script
        // first; commands typed at a terminal wait for end of input.
        script << std::cin.rdbuf();
    } else {
        std::ifstream in(scriptFile, std::ios::binary);
        if (!in) return usage("cannot read " + scriptFile);
        // An empty file adds nothing, and str() then gives an empty script: the target starts, no
        // command runs and the status is 0.
        script << in.rdbuf();
    }
    headless::GameTarget game;
    headless::SampleTarget sampleTarget;
    // Both targets are constructed but only the chosen one is started. They are declared before
    // the runner, which holds a reference, so they are destroyed after it. The cast gives both
    // branches the common base type.
    headless::ScriptTarget& target = sample ? static_cast<headless::ScriptTarget&>(sampleTarget) : game;
    headless::ScriptRunner runner(target, options, std::cout);
    return runner.run(script.str());
}
