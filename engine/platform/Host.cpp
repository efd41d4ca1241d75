/*
 * Gives access to one process-wide host through Installed, supplying a maker for a 768 x 1024
 * LoggingHost as the default.
 */
#include "engine/platform/Host.h"

#include "engine/base/Installed.h"
#include "engine/platform/LoggingHost.h"

namespace engine {

Host& Host::shared() {
    return Installed<Host>::get([] { return std::make_unique<LoggingHost>(Size(768, 1024), "en", ""); });
}

void Host::setShared(std::unique_ptr<Host> host) { Installed<Host>::set(std::move(host)); }

}  // namespace engine
