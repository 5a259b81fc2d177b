/*
 * Assembles the settings anew on each call from the version name, the build type and the device
 * options.
 */
#include "server/build_const.h"

#include "platform/core/device.h"

namespace gorvex::BuildConst {

BuildConstData data() {
    const std::string version(AppVersionName());
    // The short version drops the last part: "1.4.2" gives "1.4". A name without a dot stays
    // whole, as rfind then returns npos.
    return {.env = IsDebugBuild() ? ENV::DEVELOPMENT : ENV::PRODUCTION,
            .debug = Device::current().options().appDebug,
            .version_setting = version,
            .version_setting_short = version.substr(0, version.rfind('.'))};
}

bool APP_DEBUG() {
    return data().debug;
}

}  // namespace gorvex::BuildConst
