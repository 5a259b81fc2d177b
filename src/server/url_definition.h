// Every address that the app talks to or opens. All hang under the device's server address.
#pragma once

#include <string>

namespace gorvex::URLDefinition {

enum class Env { Production = 1, Development };

inline constexpr char SUPPORT_MAIL[] = "support@gorvex.example";

// Only a debug build can choose; a release build is always in production.
Env env();
void SetEnv(Env env);

// These three end in a slash.
std::string SERVER_URL();
std::string RES_URL();
std::string ASSET_BUNDLE();

std::string PHP();
std::string GETTIME();
std::string HELP();
std::string SHIKIN_KESSAI();
std::string SHOU_TORIHIKI();
// The app's own page in the store.
std::string STORE_URL();

}  // namespace gorvex::URLDefinition
