#include "app/wiring.h"

namespace gorvex {

void WireLayers() {}

}  // namespace gorvex
