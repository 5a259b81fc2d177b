#include "platform/core/device.h"

#include <atomic>
#include <stdexcept>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/opened_folders.h"

namespace gorvex {
namespace {

namespace fs = std::filesystem;

std::atomic<Device*> running = nullptr;

void MakePrivateFolder(const fs::path& path) {
    if (fs::create_directories(path)) fs::permissions(path, fs::perms::owner_all);
}

}  // namespace

Device::Device(DeviceOptions options) : options_(std::move(options)) {
    if (running) throw std::logic_error("the app is already running");
    if (options_.assets.empty()) options_.assets = DefaultAssetsPath();
    for (const fs::path& folder : {options_.home, dataPath(), cachePath()}) MakePrivateFolder(folder);
    running = this;
    // A run that cannot finish the last one's writes still starts; they land before its first write.
    LogFailure([this] { Files::Recover(options_.home); });
}

Device::~Device() {
    // An action may bring another per-run value to life, so the list can grow meanwhile.
    while (!atRunEnd_.empty()) {
        const auto action = std::move(atRunEnd_.back());
        atRunEnd_.pop_back();
        LogFailure(action);
    }
    Files::CloseFolders();
    running = nullptr;
}

Device& Device::current() {
    Device* device = running;
    if (!device) throw std::logic_error("the app is not running");
    return *device;
}

bool Device::exists() {
    return running != nullptr;
}

std::string_view AppVersionName() {
    return GORVEX_VERSION;
}

fs::path DefaultAssetsPath() {
    // Programs lie in build/<preset>/bin and the assets in build/assets.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "assets";
}

bool IsDebugBuild() {
    const Device* device = running;
    return device && device->options().debugBuild;
}

bool IsDevelopmentRun() {
    const Device* device = running;
    return device && device->options().developmentRun;
}

}  // namespace gorvex
