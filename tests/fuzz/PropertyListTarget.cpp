// Anything the property-list reader accepts must write back and read to the same value;
// anything it refuses gives no value and a reason.
#include "engine/assets/PropertyList.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/PlistSame.h"

namespace fuzz {

void propertyList(std::string_view input) {
    std::string error;
    const engine::PlistValue first = engine::parsePropertyList(input, &error);
    if (!error.empty()) {
        if (!first.isNone()) failed("plist", "a refused list still gave a value");
        return;
    }
    const std::string written = engine::writePropertyList(first);
    const engine::PlistValue second = engine::parsePropertyList(written, &error);
    if (!error.empty())
        failed("plist", "what was written does not read back: " + error + "\n" + written.substr(0, 2000));
    else if (!samePlist(first, second))
        failed("plist", "what was written reads back as another value:\n" + written.substr(0, 2000));
}

}  // namespace fuzz
