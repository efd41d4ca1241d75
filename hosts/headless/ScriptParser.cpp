/*
 * Cuts script text into lines and turns each one into a ScriptCommand, using a table of command
 * words and one switch over the kinds. Parsing goes on after a bad line, so a single pass gathers
 * every error next to the commands that did parse. The helpers hand string views of the caller's
 * text to one another, each peeling off a word and passing on the rest. Limits that need no
 * running application, such as a negative wait, are settled here, so whoever carries out a command
 * can index its numbers without counting them again.
 */
#include "hosts/headless/ScriptParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace headless {
namespace {

using Kind = ScriptCommand::Kind;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps what follows, leading blanks removed.
std::string_view firstWord(std::string_view s, std::string_view& rest) {
    s = trim(s);
    // When no blank follows, end is npos and substr takes the whole string as the word. For "
    // expect taps 3" the word is "expect" and rest becomes "taps 3".
    size_t end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : trim(s.substr(end));
    return word;
}

// Everything after the command word and the one blank that follows it.
std::string_view restOfLine(std::string_view line) {
    // Indentation goes first, so that the gap found next is the one after the command word. Just
    // one blank is dropped there: "shot  a" with two blanks gives " a".
    line = line.substr(line.find_first_not_of(" \t") == std::string_view::npos ? line.size()
                                                                               : line.find_first_not_of(" \t"));
    const size_t gap = line.find_first_of(" \t");
    return gap == std::string_view::npos ? std::string_view{} : line.substr(gap + 1);
}

std::optional<double> number(std::string_view word) {
    if (word.empty()) return std::nullopt;
    // strtod needs a terminated string, which a view into a longer line does not give.
    const std::string w(word);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(w.c_str(), &end);
    // The whole word must be used up, so "12px" fails. "inf" and "nan" are read but are not
    // finite, and 1e999 sets errno.
    if (errno != 0 || end != w.c_str() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads exactly `count` numbers from `rest`.
bool numbers(std::string_view rest, size_t count, std::vector<double>& out, std::string& why) {
    out.clear();
    while (!rest.empty()) {
        std::string_view next;
        std::string_view w = firstWord(rest, next);
        auto v = number(w);
        if (!v) {
            why = std::string(w);
            why.insert(why.begin(), '\'');
            why.append("' is not a number");
            return false;
        }
        out.push_back(*v);
        rest = next;
    }
    // Counting waits until the line is used up, so the message can give the real total: "tap 5"
    // gets "takes 2 numbers, got 1".
    if (out.size() != count) {
        why = "takes " + std::to_string(count) + " number" + (count == 1 ? "" : "s") + ", got " +
              std::to_string(out.size());
        return false;
    }
    return true;
}

const std::map<std::string_view, Kind>& kinds() {
    // The keys are views of string literals, which last as long as the program; a key made from a
    // temporary string would dangle.
    static const std::map<std::string_view, Kind> k = {
        {"wait", Kind::Wait}, {"tap", Kind::Tap}, {"down", Kind::Down}, {"move", Kind::Move},
        {"up", Kind::Up}, {"drag", Kind::Drag}, {"back", Kind::Back}, {"background", Kind::Background},
        {"foreground", Kind::Foreground}, {"host", Kind::Host}, {"shot", Kind::Shot},
        {"expect-scene", Kind::ExpectScene}, {"expect", Kind::Expect}, {"expect-log", Kind::ExpectLog},
        {"expect-warning", Kind::ExpectWarning},
        {"expect-sound", Kind::ExpectSound}, {"finger", Kind::Finger},
    };
    return k;
}

// Parses one non-empty line; false with the reason when it is malformed.
bool parseLine(std::string_view line, ScriptCommand& cmd, std::string& why) {
    std::string_view rest;
    const std::string_view word = firstWord(line, rest);
    auto it = kinds().find(word);
    if (it == kinds().end()) {
        why = "unknown command '" + std::string(word) + "'";
        return false;
    }
    cmd.kind = it->second;
    switch (cmd.kind) {
        case Kind::Wait:
            // The count is settled first, so numbers[0] below is in bounds.
            if (!numbers(rest, 1, cmd.numbers, why)) return false;
            if (cmd.numbers[0] < 0) {
                why = "cannot wait a negative time";
                return false;
            }
            return true;
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            return numbers(rest, 2, cmd.numbers, why);
        case Kind::Drag:
            if (!numbers(rest, 5, cmd.numbers, why)) return false;
            if (cmd.numbers[4] < 0) {
                why = "a drag cannot take a negative time";
                return false;
            }
            return true;
        case Kind::Finger:
            if (!numbers(rest, 1, cmd.numbers, why)) return false;
            // Touch ids are small positive integers; hosts hand the game nothing else.
            if (cmd.numbers[0] < 1 || cmd.numbers[0] > 10 || cmd.numbers[0] != std::floor(cmd.numbers[0])) {
                why = "a finger is a whole number from 1 to 10";
                return false;
            }
            // Being whole and small, the id survives the runner's cast to int unchanged.
            return true;
        case Kind::Back:
        case Kind::Background:
        case Kind::Foreground:
            if (!rest.empty()) {
                why = std::string(word) + " takes nothing after it";
                return false;
            }
            return true;
        case Kind::Host:
        case Kind::Expect: {
            std::string_view after;
            // The first word is the name and the remainder is the text, inner blanks kept: "host
            // Ping a b" gives "Ping" and "a b". A host argument may be missing, an expected value
            // may not.
            cmd.name = std::string(firstWord(rest, after));
            cmd.text = std::string(after);
            if (cmd.name.empty()) {
                why = std::string(word) + " needs a name";
                return false;
            }
            if (cmd.kind == Kind::Expect && cmd.text.empty()) {
                why = "expect needs a value after the variable";
                return false;
            }
            return true;
        }
        case Kind::ExpectScene:
        case Kind::ExpectWarning: {
            std::string_view after;
            cmd.name = std::string(firstWord(rest, after));
            if (cmd.name.empty() || !after.empty()) {
                why = cmd.kind == Kind::ExpectScene ? "expect-scene takes one class name" : "expect-warning takes one source";
                return false;
            }
            return true;
        }
        case Kind::Shot:
        case Kind::ExpectLog:
        case Kind::ExpectSound:
            // The rest of the line as written after one blank: names may hold blanks,
            // even trailing ones.
            cmd.text = std::string(restOfLine(line));
            if (cmd.text.empty()) {
                why = std::string(word) + " needs an argument";
                return false;
            }
            return true;
    }
    return false;
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
    ParsedScript out;
    size_t pos = 0;
    // Blank and comment lines are counted too, so the numbers match what an editor shows.
    for (int lineNo = 1;; ++lineNo) {
        const size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, (nl == std::string_view::npos ? text.size() : nl) - pos);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = trim(raw);
        if (!line.empty() && line.front() != '#') {
            ScriptCommand cmd;
            cmd.line = lineNo;
            std::string why;
            // Gets raw rather than the trimmed line, because restOfLine keeps trailing blanks. The
            // '\r' of a Windows line ending has to be gone by now, or it would become part of a
            // file name.
            if (parseLine(raw, cmd, why)) {
                out.commands.push_back(std::move(cmd));
            } else {
                out.errors.push_back("line " + std::to_string(lineNo) + ": " + why);
            }
        }
        // Tested after the line is handled, so a last line without a newline still counts. Text
        // that ends in a newline gives one more, empty line, which is skipped.
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return out;
}

}  // namespace headless
