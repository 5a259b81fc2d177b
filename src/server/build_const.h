// The settings fixed when the app is built. Its debug flag is apart from IsDebugBuild.
#pragma once

#include <string>

namespace gorvex {

struct BuildConstData;

namespace BuildConst {

enum class ENV { DEVELOPMENT = 1, STAGING, PRODUCTION };

BuildConstData data();
// Keeps the debug-only controls on.
bool APP_DEBUG();

}  // namespace BuildConst

struct BuildConstData {
    int version = 1;
    BuildConst::ENV env = BuildConst::ENV::PRODUCTION;
    bool debug = false;
    bool forPhoto = false;
    std::string version_setting;
    std::string version_setting_short;
    int res_ver_ios = 0;
    std::string outputDir = "build";
};

}  // namespace gorvex
