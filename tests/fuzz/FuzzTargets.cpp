/*
 * Maps target names to the functions that run them; RegressionTest.cpp repeats the names, so a new
 * entry must be added there too.
 */
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

constexpr Target kTargets[] = {
    {"plist", propertyList}, {"png", png}, {"userdefaults", userDefaults}, {"particle", particle}, {"script", script},
};

}  // namespace

std::span<const Target> targets() { return kTargets; }

const Target* findTarget(std::string_view name) {
    for (const Target& t : kTargets)
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace fuzz
