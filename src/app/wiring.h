// Where a lower layer has to call a higher one it declares a hook; this is where the hooks are filled in.
#pragma once

namespace gorvex {

// At the start of every run, when the device and the world stand and no screen does.
void WireLayers();

}  // namespace gorvex
