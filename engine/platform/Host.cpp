/*
 * Keeps the process-wide Host in a function-local static that shared() fills whenever it is empty,
 * so setShared(nullptr) takes effect at the next shared() call.
 */
#include "engine/platform/Host.h"

#include "engine/platform/LoggingHost.h"

namespace engine {
namespace {

std::unique_ptr<Host>& installed() {
    static std::unique_ptr<Host> host;
    return host;
}

}  // namespace

Host& Host::shared() {
    std::unique_ptr<Host>& host = installed();
    if (!host) host = std::make_unique<LoggingHost>(Size(768, 1024), "en", "");
    return *host;
}

void Host::setShared(std::unique_ptr<Host> host) {
    // Destroys the previous host, so references taken earlier from shared() become invalid.
    installed() = std::move(host);
}

}  // namespace engine
