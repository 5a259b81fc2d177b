// Plays on a home folder on a file system that fills up, and checks that every save that fails leaves the file
// before it, is logged once, stops nothing, and succeeds again once there is room.
#pragma once

namespace gorvex::kill {

// 0 when all held, 77 when no file system could be mounted, else 1 with the reasons on the error stream.
int RunFullDisk();

}  // namespace gorvex::kill
