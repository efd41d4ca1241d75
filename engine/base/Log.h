// Log: the framework's log. Every line has a level and a source (who wrote it: "assets",
// "spa", "desktop", ...); it goes to the host's sink or to stderr (when at or above the
// shown level and echo is on) and into an in-memory ring of recent lines, so tests and
// the headless host can read it back.
// Lifetime: one process-wide log; lines live until pushed out of the ring. A sink is
// held until replaced; it is called on the writing thread, outside the log's lock.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : uint8_t {
    Debug,    // chatter for whoever is chasing something: a line per touch, a value read
    Info,     // what a player's run did: a scene, a host call, a background switch
    Warning,  // bad input or missing content, handled safely
    Error,    // a broken call into the code (a precondition that failed)
};

// Lowercase name of a level ("debug", "info", "warning", "error").
const char* levelName(LogLevel level);
// The level of a lowercase name, for a host's option; nothing for any other text.
std::optional<LogLevel> levelFromName(std::string_view name);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string source;  // empty for lines written through the plain log(line)
    std::string text;    // exactly what the caller wrote
    std::string where;   // "function (file:line)" for failed preconditions, else empty
};

// Writes one line at info level with no source.
void log(std::string_view line);
// Writes one printf-style line at info level with no source.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one line at a level from a source.
void log(LogLevel level, std::string_view source, std::string_view line);
// Writes one printf-style line at a level from a source.
void logf(LogLevel level, std::string_view source, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Writes one printf-style debug line from a source.
void logDebug(std::string_view source, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes one printf-style warning from a source.
void logWarning(std::string_view source, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes the error of a failed precondition, naming the function, file and line.
void logPrecondition(const char* function, const char* file, int line, std::string_view text);

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    // Turns copying lines to stderr (or the sink) on or off (on by default).
    static void setEcho(bool on);
    // Shows only lines at or above the level on stderr or the sink (debug by default);
    // the ring keeps every line whatever is shown.
    static void setShownLevel(LogLevel level);
    // The level below which lines are not shown.
    static LogLevel shownLevel();
    // Sends shown lines to the sink instead of stderr; an empty sink restores stderr.
    static void setSink(Sink sink);
    // The number of lines ever written; a mark for `linesSince`.
    static uint64_t sequence();
    // The texts of the lines written after the mark that `sequence()` gave (those still in the ring).
    static std::vector<std::string> linesSince(uint64_t mark);
    // The lines at or above a level written after the mark.
    static std::vector<LogEntry> entriesSince(uint64_t mark, LogLevel atLeast = LogLevel::Debug);
    // The warnings and errors written after the mark.
    static std::vector<LogEntry> problemsSince(uint64_t mark);
    // True when a line after the mark contains the text.
    static bool containsSince(uint64_t mark, std::string_view text);
    // Forgets every stored line (the sequence keeps counting).
    static void clear();
};

}  // namespace engine

// Checks a precondition of a public call: when `cond` is false, logs `text` as an error
// naming the function, file and line, and returns (the rest of the arguments, if any,
// are the value returned). The call is ignored, never half done.
#define ENGINE_REQUIRE(cond, text, ...)                                            \
    do {                                                                          \
        if (!(cond)) [[unlikely]] {                                               \
            ::engine::logPrecondition(__func__, __FILE__, __LINE__, (text));      \
            return __VA_ARGS__;                                                   \
        }                                                                         \
    } while (false)
