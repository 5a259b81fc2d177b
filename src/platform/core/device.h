// The device that the app runs on, for one run of the app. Tests make one after another to restart the app.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gorvex {

struct ScreenSize {
    int width = 640;
    int height = 1136;
};

struct DeviceOptions {
    std::filesystem::path home;
    std::filesystem::path assets;  // empty: the baked assets beside the build folder of this program
    ScreenSize screen;
    std::string serverUrl;  // the base of every server address, without a closing slash
    bool debugBuild = false;
    bool appDebug = false;  // the debug flag of the build settings
    bool developmentRun = false;
    std::function<int64_t()> utcTicks;  // 100 ns since year 1; empty: the system clock
    std::optional<uint32_t> seed;       // of the unseeded chance; empty: the system's entropy
    bool syncFiles = true;              // off: written files need not survive a power cut, which is faster
    std::filesystem::path caFile;       // the certificates that HTTPS trusts; empty: those of the system
};

class Device {
public:
    explicit Device(DeviceOptions options);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Raises when no run is under way.
    static Device& current();
    static bool exists();

    const DeviceOptions& options() const { return options_; }
    ScreenSize screen() const { return options_.screen; }
    std::filesystem::path dataPath() const { return options_.home / "data"; }
    std::filesystem::path cachePath() const { return options_.home / "cache"; }
    const std::filesystem::path& assetsPath() const { return options_.assets; }

    // The actions run last to first when the run ends.
    void AtRunEnd(std::function<void()> action) { atRunEnd_.push_back(std::move(action)); }

private:
    DeviceOptions options_;
    std::vector<std::function<void()>> atRunEnd_;
};

std::string_view AppVersionName();
std::filesystem::path DefaultAssetsPath();

// Both are false outside a run.
bool IsDebugBuild();
bool IsDevelopmentRun();

// A static whose value lasts one run of the app: made on first use, dropped when the run ends.
template <class T>
class PerRun {
public:
    T& operator*() {
        if (!value_) {
            Device& device = Device::current();
            value_.emplace();
            device.AtRunEnd([this] { value_.reset(); });
        }
        return *value_;
    }
    T* operator->() { return &**this; }

private:
    std::optional<T> value_;
};

}  // namespace gorvex
