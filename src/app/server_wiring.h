// Fills the hooks through which the engine, the kit and the bundle download reach the server link and the collection.
#pragma once

namespace gorvex {

// Once a run.
void WireServerLink();

}  // namespace gorvex
