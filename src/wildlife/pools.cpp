#include "wildlife/pools.h"

namespace tw::wildlife {

platform::Routine Pools::SetSpawnPointsActive(bool /*shouldActivate*/) { co_return; }

}  // namespace tw::wildlife
