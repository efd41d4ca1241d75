// The input is a headless script. Whatever it holds, every line becomes a command or
// one error naming its line, and every command carries what its kind needs.
#include <cmath>

#include "hosts/headless/ScriptParser.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

using Kind = headless::ScriptCommand::Kind;

// How many numbers a command of each kind must carry; kinds not listed carry none.
size_t numbersFor(Kind kind) {
    switch (kind) {
        case Kind::Wait: case Kind::Finger: return 1;
        case Kind::Tap: case Kind::Down: case Kind::Move: case Kind::Up: return 2;
        case Kind::Drag: return 5;
        default: return 0;
    }
}

}  // namespace

void script(std::string_view input) {
    const headless::ParsedScript parsed = headless::parseScript(input);
    // One more than the newlines: empty input counts as 1 line and "a\nb" as 2. Lines may yield
    // nothing, so the count is an upper limit.
    int lines = 1;
    for (char c : input) lines += c == '\n';
    if (parsed.commands.size() + parsed.errors.size() > static_cast<size_t>(lines))
        failed("script", "more commands and errors than lines");
    for (const std::string& e : parsed.errors)
        if (e.rfind("line ", 0) != 0) failed("script", "an error that names no line: " + e);
    // Starting at 0 and demanding a strict rise means lines count from 1 and no two commands share
    // one.
    int last = 0;
    for (const headless::ScriptCommand& c : parsed.commands) {
        if (c.line <= last || c.line > lines) failed("script", "command line numbers out of order");
        last = c.line;
        // The skip matters where `failed` returns, as in the regression test: the checks below
        // index numbers[0] and numbers[4].
        if (c.numbers.size() != numbersFor(c.kind)) {
            failed("script", "a command with the wrong count of numbers");
            continue;
        }
        for (double n : c.numbers)
            if (!std::isfinite(n)) failed("script", "a number that is not finite");
        // A drag's time is its fifth number; a wait's is its only one.
        if ((c.kind == Kind::Wait && c.numbers[0] < 0) || (c.kind == Kind::Drag && c.numbers[4] < 0))
            failed("script", "a negative time");
        // Expect is in both groups, so it needs a name and a text.
        const bool named = c.kind == Kind::Host || c.kind == Kind::Expect || c.kind == Kind::ExpectScene;
        if (named && c.name.empty()) failed("script", "a command that needs a name has none");
        const bool texted = c.kind == Kind::Shot || c.kind == Kind::ExpectLog || c.kind == Kind::ExpectSound ||
                            c.kind == Kind::Expect;
        if (texted && c.text.empty()) failed("script", "a command that needs an argument has none");
    }
}

}  // namespace fuzz
