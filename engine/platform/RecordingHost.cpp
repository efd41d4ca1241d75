/*
 * Appends host calls to one list in call order and searches it by exact name.
 */
#include "engine/platform/RecordingHost.h"

namespace engine {

void RecordingHost::record(std::string name, std::vector<std::string> args) {
    calls_.push_back(HostCall{std::move(name), std::move(args)});
}

size_t RecordingHost::count(const std::string& name) const {
    size_t n = 0;
    for (const HostCall& call : calls_) n += call.name == name;
    return n;
}

// Searches from the newest end. The pointer goes into calls_, so a later recorded call or clear()
// can invalidate it.
const HostCall* RecordingHost::last(const std::string& name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace engine
