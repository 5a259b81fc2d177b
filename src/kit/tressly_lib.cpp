#include "kit/tressly_lib.h"

#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/services/desktop.h"

namespace gorvex::TresslyLib {
namespace {

// What devices that would not tell their id once reported. All of them would share one account.
constexpr std::string_view placeholderId = "cd9e459ea708a948d5c2f5a6ca8838cf";

PerRun<std::string> idCache;

}  // namespace

std::string GetUniqueId() {
    if (idCache->empty()) *idCache = Preferences::GetString(KEY_ID);
    if (idCache->empty() || *idCache == placeholderId) SetUniqueId(DeviceUniqueId());
    return *idCache;
}

void SetUniqueId(const std::string& id) {
    Log::Debug("SetUniqueId(***)");
    Preferences::SetString(KEY_ID, id);
    Preferences::Save();
    *idCache = id;
}

void MailTo(const std::string& address, const std::string& subject, const std::string& body) {
    Desktop::current().OpenMail(address, subject, body);
}

bool IsInstalled(const std::string& id) {
    return Desktop::current().IsInstalled(id);
}

void LaunchApp(const std::string& id) {
    Desktop::current().LaunchApp(id);
}

}  // namespace gorvex::TresslyLib
