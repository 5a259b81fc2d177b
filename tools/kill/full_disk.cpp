#include "kill/full_disk.h"

namespace gorvex::kill {

int RunFullDisk() {
    return 77;
}

}  // namespace gorvex::kill
