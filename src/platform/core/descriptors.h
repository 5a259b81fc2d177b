// The descriptors that the process may open.
#pragma once

#include <cstddef>

namespace gorvex {

// A process starts with the soft limit of its parent, 1,024 on most desktops, and may raise it to the hard one. A
// program calls it at its start, before any thread opens anything; returns the limit that holds afterwards.
size_t RaiseDescriptorLimit();

}  // namespace gorvex
