/*
 * Compares two property lists by walking both trees together and stopping at the first difference.
 * Types are compared first, so each getter is called on a value of its own type.
 */
#include "tests/fuzz/PlistSame.h"

#include <bit>
#include <cstdint>

namespace fuzz {

using engine::PlistValue;

bool samePlist(const PlistValue& a, const PlistValue& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case PlistValue::Type::None: return true;
        case PlistValue::Type::String: return a.asString() == b.asString();
        case PlistValue::Type::Data:
        case PlistValue::Type::Date: return a.asBytes() == b.asBytes();
        case PlistValue::Type::Integer: return a.asInteger() == b.asInteger();
        case PlistValue::Type::Bool: return a.asBool() == b.asBool();
        case PlistValue::Type::Real: {
            const double x = a.asReal(), y = b.asReal();
            // Only NaN differs from itself, so two NaNs match whatever their bits.
            if (x != x) return y != y;
            // Bit for bit, so that 0.0 and -0.0 differ.
            return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
        }
        case PlistValue::Type::Array: {
            const PlistValue::Array &p = a.array(), &q = b.array();
            if (p.size() != q.size()) return false;
            for (size_t i = 0; i < p.size(); ++i)
                if (!samePlist(p[i], q[i])) return false;
            return true;
        }
        case PlistValue::Type::Dict: {
            const PlistValue::Dict &p = a.dict(), &q = b.dict();
            if (p.size() != q.size()) return false;
            // The sizes are equal here, so `j` cannot run past its end. Entries are paired by
            // position, and keys are compared as well as values.
            for (auto i = p.begin(), j = q.begin(); i != p.end(); ++i, ++j)
                if (i->first != j->first || !samePlist(i->second, j->second)) return false;
            return true;
        }
    }
    // Reached only by a type value outside the cases above.
    return false;
}

}  // namespace fuzz
