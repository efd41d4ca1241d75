/*
 * Keeps a process-wide log behind one mutex. log() echoes a line, stores it and advances the
 * sequence in one locked step; logf() formats and hands over to it. Readers take the sequence as a
 * mark and later copy out what came after it.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

// Enough for a long headless script between two expectations; older lines drop off.
constexpr size_t kRingSize = 50000;

struct LogState {
    std::mutex mutex;  // the HTTP worker may log too
    std::deque<std::string> lines;
    uint64_t sequence = 0;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void log(std::string_view line) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    s.lines.emplace_back(line);
    if (s.lines.size() > kRingSize) s.lines.pop_front();
    ++s.sequence;
}

void logf(const char* format, ...) {
    // Text beyond 2047 characters is cut off here.
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    log(buffer);
}

void Log::setEcho(bool on) {
    std::lock_guard lock(state().mutex);
    state().echo = on;
}

uint64_t Log::sequence() {
    std::lock_guard lock(state().mutex);
    return state().sequence;
}

std::vector<std::string> Log::linesSince(uint64_t mark) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Number of the oldest stored line: with sequence 10 and 4 lines kept it is 6, so mark 3 reads
    // from 6 and mark 8 from index 2.
    const uint64_t first = s.sequence - s.lines.size();
    std::vector<std::string> out;
    for (uint64_t i = std::max(mark, first); i < s.sequence; ++i) out.push_back(s.lines[i - first]);
    return out;
}

bool Log::containsSince(uint64_t mark, std::string_view text) {
    // No lock is taken here, since linesSince locks the non-recursive mutex itself.
    for (const std::string& line : linesSince(mark))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    std::lock_guard lock(state().mutex);
    state().lines.clear();
}

}  // namespace engine
