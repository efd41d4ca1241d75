/*
 * Turns each logging call into one LogEntry and passes it to a single writer, which shows it and
 * stores it in a bounded queue. The showing settings, the queue and the running line count share
 * one state object behind one mutex. Readers take the count as a mark, then later ask for what was
 * written after it; they get copies, so they work on them without holding the lock.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Enough for a long headless script between two expectations; older lines drop off.
constexpr size_t kRingSize = 50000;

// The number of the oldest stored line is sequence minus lines.size(), so both must change
// together under the mutex.
struct LogState {
    std::mutex mutex;  // the HTTP worker may log too
    std::deque<LogEntry> lines;
    uint64_t sequence = 0;
    bool echo = true;
    LogLevel shown = LogLevel::Debug;
    // Shared so a line being written keeps its sink while another thread replaces it.
    std::shared_ptr<const Log::Sink> sink;
};

// Built on first use, so a line logged during static initialisation elsewhere still finds a ready
// state.
LogState& state() {
    static LogState s;
    return s;
}

void write(const LogEntry& entry) {
    LogState& s = state();
    std::shared_ptr<const Log::Sink> sink;
    bool toStderr = false;
    {
        std::lock_guard lock(s.mutex);
        // Relies on LogLevel being declared from least to most severe.
        if (s.echo && entry.level >= s.shown) {
            sink = s.sink;
            toStderr = !sink;
        }
        // Stderr under the lock, so lines from two threads never interleave.
        if (toStderr) {
            if (entry.where.empty())
                std::fprintf(stderr, "%s\n", entry.text.c_str());
            else
                std::fprintf(stderr, "%s [%s]\n", entry.text.c_str(), entry.where.c_str());
        }
        // Stored before the sink runs, so a sink that reads the log back finds this line. Sinks on
        // two threads may still be called in another order than the lines are stored.
        s.lines.push_back(entry);
        if (s.lines.size() > kRingSize) s.lines.pop_front();
        ++s.sequence;
    }
    // Outside the lock: a sink may log, or block on its host.
    if (sink) (*sink)(entry);
}

// Text beyond 2047 bytes is cut off, as the last byte of the buffer holds the terminator.
std::string format(const char* format, va_list args) {
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

}  // namespace

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum, such as a cast number.
    return "info";
}

// Compares against levelName, so both directions share one spelling; case matters, and "Warning"
// gives nothing.
std::optional<LogLevel> levelFromName(std::string_view name) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == levelName(l)) return l;
    return std::nullopt;
}

void log(std::string_view line) { write({LogLevel::Info, {}, std::string(line), {}}); }

void log(LogLevel level, std::string_view source, std::string_view line) {
    write({level, std::string(source), std::string(line), {}});
}

void logf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    write({LogLevel::Info, {}, std::move(text), {}});
}

void logf(LogLevel level, std::string_view source, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    write({level, std::string(source), std::move(text), {}});
}

void logDebug(std::string_view source, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    write({LogLevel::Debug, std::string(source), std::move(text), {}});
}

void logWarning(std::string_view source, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    write({LogLevel::Warning, std::string(source), std::move(text), {}});
}

void logPrecondition(const char* function, const char* file, int line, std::string_view text) {
    std::string where = std::string(function) + " (" + file + ":" + std::to_string(line) + ")";
    write({LogLevel::Error, "precondition", std::string(text), std::move(where)});
}

void Log::setEcho(bool on) {
    std::lock_guard lock(state().mutex);
    state().echo = on;
}

void Log::setShownLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().shown = level;
}

LogLevel Log::shownLevel() {
    std::lock_guard lock(state().mutex);
    return state().shown;
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    // An empty sink is stored as null, because write() picks stderr by testing the pointer.
    state().sink = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
}

uint64_t Log::sequence() {
    std::lock_guard lock(state().mutex);
    return state().sequence;
}

std::vector<LogEntry> Log::entriesSince(uint64_t mark, LogLevel atLeast) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const uint64_t first = s.sequence - s.lines.size();
    std::vector<LogEntry> out;
    for (uint64_t i = std::max(mark, first); i < s.sequence; ++i)
        if (s.lines[i - first].level >= atLeast) out.push_back(s.lines[i - first]);
    return out;
}

std::vector<LogEntry> Log::problemsSince(uint64_t mark) { return entriesSince(mark, LogLevel::Warning); }

std::vector<std::string> Log::linesSince(uint64_t mark) {
    std::vector<std::string> out;
    // Moves texts out of the returned copies; the stored lines keep theirs.
    for (LogEntry& e : entriesSince(mark)) out.push_back(std::move(e.text));
    return out;
}

// An empty text matches as soon as one line follows the mark.
bool Log::containsSince(uint64_t mark, std::string_view text) {
    for (const std::string& line : linesSince(mark))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    std::lock_guard lock(state().mutex);
    // Leaving the sequence alone keeps earlier marks valid: after 120 lines and a clear, first
    // becomes 120, so a mark of 100 yields only newer lines.
    state().lines.clear();
}

}  // namespace engine
