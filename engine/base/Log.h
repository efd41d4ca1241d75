// Log: the framework's debug log. Every line goes to stderr (unless echo is off) and
// into an in-memory ring of recent lines so tests and the headless host can read it.
// Lifetime: one process-wide log; lines live until pushed out of the ring.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one debug line.
void log(std::string_view line);
// Writes one printf-style debug line.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
public:
    // Turns copying lines to stderr on or off (on by default).
    static void setEcho(bool on);
    // The number of lines ever written; a mark for `linesSince`.
    static uint64_t sequence();
    // The lines written after the mark that `sequence()` gave (those still in the ring).
    static std::vector<std::string> linesSince(uint64_t mark);
    // True when a line after the mark contains the text.
    static bool containsSince(uint64_t mark, std::string_view text);
    // Forgets every stored line (the sequence keeps counting).
    static void clear();
};

}  // namespace engine
