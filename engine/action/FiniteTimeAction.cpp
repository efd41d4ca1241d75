#include "engine/action/FiniteTimeAction.h"

#include <cmath>

namespace engine {

// Negative or NaN durations would never finish or divide by zero: they count as 0.
FiniteTimeAction::FiniteTimeAction(float duration)
    : duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {}

}  // namespace engine
