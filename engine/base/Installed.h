// Installed<T>: the one process-wide service of kind T that a host installs at start-up
// (the audio engine, the host, the HTTP client, the user defaults). Asked for before
// any was installed, it makes the stand-in the service names, once, and keeps it.
// Lifetime: the installed object lives until the next set() replaces it (set(nullptr)
// removes it) or the process ends. Each service calls this from its own source file
// only, so there is one slot per kind. There is no lock: a host installs before any
// other thread asks.
#pragma once
#include <memory>
#include <utility>

namespace engine {

template <class T>
class Installed {
public:
    // The installed object; when there is none, the one `makeStandIn()` returns is installed first.
    template <class MakeStandIn>
    static T& get(MakeStandIn&& makeStandIn) {
        std::unique_ptr<T>& object = slot();
        if (!object) object = std::forward<MakeStandIn>(makeStandIn)();
        return *object;
    }
    // Installs `object` in place of the one before (which is destroyed).
    static void set(std::unique_ptr<T> object) { slot() = std::move(object); }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> object;
        return object;
    }
};

}  // namespace engine
