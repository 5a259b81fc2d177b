// The app on an empty screen for the fuzzers whose inputs reach its managers. Each input gets a run of its own on
// empty data and cache folders, so that what one input leaves behind cannot decide about the next.
#pragma once

#include <filesystem>

#include "platform/core/tables.h"
#include "support/scene/scene_driver.h"

namespace gorvex::fuzz {

inline void ShowNothing(test::SceneDriver& driver) {
    driver.Show([](Node&) {});
}

// One home folder for the whole session. The driver is never destroyed, because the log's listeners, which it
// leaves at its end, are gone by then; only its home folder is removed at the exit. The tables that ship with the app
// are parsed once: they are the same for every run, and parsing them took most of each input's time.
inline test::SceneDriver& Driver() {
    static const test::TempFolder home;
    static test::SceneDriver* const driver = [] {
        KeepTablesParsed();
        auto* made =
            new test::SceneDriver({.home = home.path() / "home", .assets = DefaultAssetsPath(), .syncFiles = false});
        ShowNothing(*made);
        return made;
    }();
    return *driver;
}

// Lets the frame run out, forgets what was logged, and starts the next run afresh.
inline void EndRun() {
    test::SceneDriver& driver = Driver();
    driver.Step();
    driver.TakeErrors();
    driver.Stop();
    for (const auto& folder : {driver.device.options.home / "data", driver.device.options.home / "cache"}) {
        std::filesystem::remove_all(folder);
    }
    driver.Start();
    ShowNothing(driver);
}

}  // namespace gorvex::fuzz
