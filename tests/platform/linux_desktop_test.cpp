/*
 * Checks how links and picture picking reach external programs, using small shell scripts in place
 * of the real ones. The fixture points PATH at a temporary folder, tests write scripts into it,
 * and polling waits for their results.
 */
#include "platform/services/linux_desktop.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

// The search path holds only the stand-ins that a test puts there.
class RealDesktop : public testing::Test {
protected:
    RealDesktop() { setenv("PATH", programs.path().c_str(), 1); }
    ~RealDesktop() override { setenv("PATH", searchPath.c_str(), 1); }

    void AddProgram(const std::string& name, const std::string& script) {
        Files::WriteText(programs.path() / name, "#!/bin/sh\n" + script + "\n");
        std::filesystem::permissions(programs.path() / name, std::filesystem::perms::owner_all);
    }
    // Gives up silently after about 20 seconds (2000 naps of 10 ms), leaving the caller's
    // expectation to fail.
    static void WaitUntil(const std::function<bool()>& isDone) {
        for (int tries = 0; tries < 2000 && !isDone(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::optional<std::filesystem::path> Pick() {
        const auto pick = desktop.PickPicture();
        WaitUntil([&] { return pick->IsDone(); });
        return pick->picture();
    }

    // Copied before the constructor body replaces PATH, so the destructor can restore it.
    const std::string searchPath = std::getenv("PATH");
    TempFolder programs;
    LinuxDesktop desktop;
};

TEST_F(RealDesktop, HandsALinkOverAsItIs) {
    const std::filesystem::path seen = programs.path() / "xdg-open.seen";
    AddProgram("xdg-open", R"(printf '%s' "$1" > "$0.seen")");
    // A shell that parsed this link would expand or split it, and the recorded text would differ.
    const std::string link = "https://example.org/$(id);'a'&b";
    desktop.OpenUrl(link);
    // The redirection creates the file before printf fills it, so existence alone is too early.
    WaitUntil([&] { return Files::Exists(seen) && !Files::ReadText(seen).empty(); });
    EXPECT_EQ(Files::ReadText(seen), link);
}

TEST_F(RealDesktop, APickerThatIsMissingOrCancelledGivesNoPicture) {
    EXPECT_EQ(Pick(), std::nullopt);
    AddProgram("zenity", "exit 1");
    EXPECT_EQ(Pick(), std::nullopt);
    AddProgram("zenity", "echo '/my photos/a.png'");
    EXPECT_EQ(Pick(), "/my photos/a.png");
}

}  // namespace
}  // namespace gorvex::test
