// The bridge to the host: the persistent user id, mail links and other apps.
#pragma once

#include <string>

namespace gorvex::TresslyLib {

inline constexpr char KEY_ID[] = "vSXV6Q8uPbX2yhe0";

// The id is all it takes to open the player's account: never log it.
std::string GetUniqueId();
void SetUniqueId(const std::string& id);

void MailTo(const std::string& address, const std::string& subject, const std::string& body);
bool IsInstalled(const std::string& id);
void LaunchApp(const std::string& id);

}  // namespace gorvex::TresslyLib
