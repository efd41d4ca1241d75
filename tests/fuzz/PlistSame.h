// Value equality of property lists for the round-trip checks (NaN equals NaN, and
// -0 differs from 0, since both are written and read back exactly).
#pragma once
#include "engine/assets/PropertyList.h"

namespace fuzz {

// True when both values have the same type and contents, recursively.
bool samePlist(const engine::PlistValue& a, const engine::PlistValue& b);

}  // namespace fuzz
