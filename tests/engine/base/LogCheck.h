// LogCheck: what a test asks of the log when the point is that something went wrong
// and was said, not the words it was said in. Each warning or error after a mark
// becomes "LEVEL SOURCE" ("warning assets"); a failed precondition becomes
// "error FUNCTION", the call that refused. A test then names the problems it expects:
//     EXPECT_EQ(problemsSince(mark), Problems{"warning store"});
// Lifetime: plain functions over the process-wide log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace logcheck {

using Problems = std::vector<std::string>;

// The warnings and errors written after the mark, oldest first.
inline Problems problemsSince(uint64_t mark) {
    const std::vector<engine::LogEntry> problems = engine::Log::problemsSince(mark);
    Problems out;
    out.reserve(problems.size());
    for (const engine::LogEntry& e : problems) {
        if (!e.where.empty()) out.push_back(std::string("error ") + e.where.substr(0, e.where.find(' ')));
        else out.push_back(std::string(engine::levelName(e.level)) + " " + e.source);
    }
    return out;
}

// The texts of the warnings and errors written after the mark, for a test that must
// also see which file or value a problem names.
inline std::vector<std::string> problemTextsSince(uint64_t mark) {
    const std::vector<engine::LogEntry> problems = engine::Log::problemsSince(mark);
    std::vector<std::string> out;
    out.reserve(problems.size());
    for (const engine::LogEntry& e : problems) out.push_back(e.text);
    return out;
}

}  // namespace logcheck
