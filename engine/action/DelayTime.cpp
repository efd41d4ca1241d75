/*
 * Only builds the action; the inherited clock does the waiting.
 */
#include "engine/action/DelayTime.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }

}  // namespace engine
