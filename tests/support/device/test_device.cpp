/*
 * Sets up the throw-away device and starts its first run. The constructor fills the gaps in the
 * options once, and every later Start builds a Device from the same options, so the home folder
 * and the clock carry over between runs.
 */
#include "support/device/test_device.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace gorvex::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = fs::temp_directory_path() / "gorvex-XXXXXX";
    // Replaces the six X in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

TestDevice::TestDevice(DeviceOptions given)
    : options(std::move(given)), listener_([this](LogType type, std::string_view message) {
          if (type == LogType::Error || type == LogType::Exception) errors_.emplace_back(message);
      }) {
    if (options.home.empty()) options.home = folder_.emplace().path() / "home";
    if (!options.utcTicks) options.utcTicks = [this] { return std::atomic_ref(utcTicks).load(); };
    if (!options.seed) options.seed = 1;
    options.syncFiles = syncsFiles;
    Start();
}

// A local back end reads the clock from its own threads.
void TestDevice::AdvanceClock(double seconds) {
    // Half a second adds 5,000,000 ticks.
    std::atomic_ref(utcTicks) += std::llround(seconds * ticksPerSecond);
}

void TestDevice::Restart() {
    Stop();
    Start();
}

}  // namespace gorvex::test
