// A throw-away device: a temporary home folder, a clock that moves only when told, and a record of logged errors.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/device.h"
#include "platform/core/log.h"

namespace gorvex::test {

// A temporary folder that is removed with its content.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestDevice {
public:
    static constexpr int64_t ticksPerSecond = 10'000'000;
    // Tests skip the syncs for speed. Whoever kills the process turns them back on: the back end's database keeps
    // no journal without them.
    static inline bool syncsFiles = false;

    // Starts a run. The home folder, the clock and the seed are filled in where the options leave them empty.
    explicit TestDevice(DeviceOptions options = {});

    // Ends the run, dropping every manager; the home folder stays.
    void Stop() { device_.reset(); }
    void Start() { device_.emplace(options); }
    void Restart();

    void AdvanceClock(double seconds);

    // The errors and exceptions logged since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

    DeviceOptions options;                       // of the next run
    int64_t utcTicks = 639'028'332'000'000'000;  // 2026-01-01 03:00 UTC

private:
    std::optional<TempFolder> folder_;  // the home folder when the options name none
    std::vector<std::string> errors_;
    Log::Listener listener_;
    std::optional<Device> device_;
};

}  // namespace gorvex::test
