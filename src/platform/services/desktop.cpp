/*
 * Keeps the desktop in use for a run, prepares links for it and describes the machine. OpenUrl
 * checks an address and OpenMail builds one, and both end in the virtual OpenLink of the installed
 * desktop. The device id is read or made at its first use and then kept in memory for the rest of
 * the run.
 */
#include "platform/services/desktop.h"

#include <sys/utsname.h>

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/services/unattended_desktop.h"

namespace gorvex {
namespace {

constexpr size_t deviceIdLength = 32;

PerRun<std::unique_ptr<Desktop>> installed;
PerRun<std::string> deviceId;

bool IsWebAddress(const std::string& url) {
    const std::string lower = Text::ToLower(url);
    const bool hasBlank = std::ranges::any_of(url, [](unsigned char letter) { return letter <= ' '; });
    return !hasBlank && (lower.starts_with("https://") || lower.starts_with("http://"));
}

std::string ReadOrMakeDeviceId() {
    const std::filesystem::path path = Device::current().options().home / "device_id";
    std::string stored;
    // One that cannot be read stays for a later run; this one goes on under an id of its own.
    LogFailure([&] {
        if (Files::Exists(path)) stored = Text::Trim(Files::ReadText(path));
    });
    // An empty, shortened or edited file fails this test and is replaced by a new id.
    if (stored.size() == deviceIdLength && stored.find_first_not_of("0123456789abcdef") == std::string::npos) {
        return stored;
    }
    // Not the run's chance: that one can be seeded, and this must not be guessable.
    std::random_device entropy;
    // Each round adds eight digits, padded with zeros, so four rounds give exactly the 32 that the
    // test above asks for.
    std::string made;
    while (made.size() < deviceIdLength) made += fmt::format("{:08x}", entropy());
    LogFailure([&] { Files::WriteText(path, made); });
    return made;
}

utsname SystemNames() {
    // Zeroed, so that a failing uname leaves empty names.
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

Desktop& Desktop::current() {
    if (!*installed) Install(std::make_unique<UnattendedDesktop>());
    return **installed;
}

void Desktop::Install(std::unique_ptr<Desktop> desktop) {
    *installed = std::move(desktop);
}

void Desktop::OpenUrl(const std::string& url) {
    if (IsWebAddress(url)) {
        OpenLink(url);
    } else {
        Log::Warning("not a web address: " + Text::StripControl(url));
    }
}

void Desktop::OpenMail(const std::string& address, const std::string& subject, const std::string& body) {
    OpenLink(fmt::format("mailto:{}?subject={}&body={}", Text::Replace(Text::PercentEncode(address), "%20", "+"),
                         Text::PercentEncode(subject), Text::PercentEncode(body)));
}

std::string DeviceUniqueId() {
    if (deviceId->empty()) *deviceId = ReadOrMakeDeviceId();
    return *deviceId;
}

std::string DeviceModel() {
    return fmt::format("Desktop {}", std::string(SystemNames().machine));
}

std::string OperatingSystemName() {
    const utsname names = SystemNames();
    return fmt::format("{} {}", std::string(names.sysname), std::string(names.release));
}

}  // namespace gorvex
