/*
 * Checks how a start goes, or why it is refused: the first screen of each run, the lock on a home
 * folder, the accepted screen sizes and the words given to the player. A refusal passes through
 * three functions: RefusalOfSize judges a size, RefusalMessageOf turns an exception into text, and
 * ShowStartRefusal presents such a text. The tests share no state of their own, and those that
 * need files work in a temporary folder.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/start_refusal.h"
#include "platform/core/home_folder.h"
#include "platform/core/log.h"
#include "support/game/game_driver.h"

namespace gorvex {
namespace {

TEST(Launch, EveryRunBeginsAtTheBootScreenAndKnowsItsBackEnd) {
    test::GameDriver game;
    for (int run = 0; run < 2; ++run) {
        game.Step();
        EXPECT_EQ(game.world().screenName(), "Boot");
        EXPECT_EQ(Device::current().options().serverUrl, game.server().url());
        game.Restart();
    }
}

TEST(Launch, AHomeFolderServesOneProgramAtATime) {
    const test::TempFolder folder;
    // Kept in an optional so that reset() can release the lock in the middle of the test. Both
    // locks are taken in one process, so the lock has to hold between two objects and not just
    // between two programs.
    std::optional<HomeLock> first(std::in_place, folder.path() / "home");
    EXPECT_THROW(HomeLock{folder.path() / "home"}, std::runtime_error);
    first.reset();
    EXPECT_NO_THROW(HomeLock{folder.path() / "home"});
}

// A size that no layout fits is refused with one that fits, of the same height; every layout's own size plays.
TEST(Launch, ASizeThatNoLayoutFitsIsRefusedWithOneToTry) {
    // The second member is the size to suggest, or nothing where the size plays. In these cases
    // the width may be up to three quarters of the height: 1024 allows 768, so 769 is already
    // refused, and 1000 by 1000 leads to 750 by 1000.
    const std::pair<ScreenSize, std::optional<ScreenSize>> cases[] = {
        {{640, 1136}, std::nullopt},  {{768, 1024}, std::nullopt},  {{1080, 2340}, std::nullopt},
        {{750, 1001}, std::nullopt},  {{1024, 768}, {{768, 1024}}}, {{1000, 1000}, {{750, 1000}}},
        {{800, 1024}, {{768, 1024}}}, {{769, 1024}, {{768, 1024}}},
    };
    for (const auto& [screen, tried] : cases) {
        const std::optional<std::string> refusal = RefusalOfSize(screen);
        // Has to stop the test on failure, because the refusal is dereferenced below.
        ASSERT_EQ(refusal.has_value(), tried.has_value()) << screen.width << "x" << screen.height;
        if (!tried) continue;
        EXPECT_THAT(*refusal, testing::EndsWith(fmt::format("try --size {}x{}", tried->width, tried->height)));
        // The suggested size is put through the same check, so the advice can't lead to another
        // refusal.
        EXPECT_FALSE(RefusalOfSize(*tried)) << *refusal;
    }
}

// What the window says when a start cannot go on, for each way in which a home can refuse it.
TEST(Launch, AStartThatCannotGoOnSaysWhy) {
    namespace fs = std::filesystem;
    const test::TempFolder folder;
    // Runs one start and gives back the message for its exception. A start that goes through gives
    // "started", which contains none of the expected words, so that case fails.
    const auto refusal = [](const std::function<void()>& start) {
        try {
            start();
        } catch (const std::exception& error) {
            return RefusalMessageOf(error);
        }
        return std::string("started");
    };
    const HomeLock held(folder.path() / "held");
    // Grows by 101 characters a round, separator included, until it has at least 600: from 20 it
    // ends at 626. Each name in it is just 100 long, so it is the path as a whole that is too
    // long.
    fs::path longHome = folder.path();
    while (longHome.native().size() < 600) longHome /= std::string(100, 'h');
    // A folder takes the place of the lock file, so the lock can't be opened as a file.
    fs::create_directories(folder.path() / "folder at the lock" / "lock");
    fs::create_directories(folder.path() / "pipe at the database" / "server");
    // A named pipe stands where the database belongs. Its owner may read and write it, so the
    // refusal comes from the kind of file and not from its permissions.
    mkfifo((folder.path() / "pipe at the database" / "server" / "gorvex.sqlite").c_str(), S_IRUSR | S_IWUSR);
    // The error codes come from both the generic and the system category, and the message has to
    // be right for either. In the two App cases the constructor itself has to throw, as nothing
    // else is called.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { throw std::system_error(EROFS, std::generic_category(), "cannot write to the home"); }, "読み取り専用"},
        {[] { throw fs::filesystem_error("cannot make", std::error_code(ENOSPC, std::system_category())); },
         "空き容量"},
        {[] { throw fs::filesystem_error("cannot make", std::error_code(EACCES, std::system_category())); },
         "書き込めない"},
        {[&] { HomeLock{folder.path() / "held"}; }, "すでに起動"},
        {[&] { HomeLock{folder.path() / "folder at the lock"}; }, "書き込めない"},
        {[&] {
             DeviceOptions options{.home = folder.path() / "pipe at the database"};
             App app(options);
         },
         "書き込めない"},
        {[&] {
             DeviceOptions options{.home = longHome};
             App app(options);
         },
         "名前が長すぎる"},
        {[] { throw std::runtime_error("anything else"); }, "問題が起きた"},
    };
    for (const auto& [start, words] : cases) {
        const std::string message = refusal(start);
        EXPECT_THAT(message, testing::HasSubstr(words));
    }
}

// Without a display named, standard error alone says why the start was refused, and nothing more is logged; a display
// that is named and cannot be reached leaves the log saying why the window did not say it too.
TEST(Launch, ARefusalWhoseWindowCannotOpenSaysWhyItDidNot) {
    // Sets the display variables for one case and puts them back when it goes out of scope, even
    // if a check fails. Copying is forbidden, since a second object would restore them twice.
    struct Displays {
        std::vector<std::pair<const char*, std::optional<std::string>>> kept;
        explicit Displays(const char* display) {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
                const char* value = std::getenv(name);
                // The value is copied before the variable is removed, as the pointer from getenv
                // need not outlive that. A variable that was unset is kept apart from an empty
                // one, so each returns to its former state.
                kept.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
                // Both are cleared, or the session in which the tests run could still open a real
                // window.
                unsetenv(name);
            }
            if (display) setenv("DISPLAY", display, 1);
        }
        ~Displays() {
            for (const auto& [name, value] : kept) {
                if (value) {
                    setenv(name, value->c_str(), 1);
                } else {
                    unsetenv(name);
                }
            }
        }
        Displays(const Displays&) = delete;
        Displays& operator=(const Displays&) = delete;
    };
    const struct {
        const char* display;
        size_t notes;
    } cases[] = {{nullptr, 0}, {":9876", 1}};
    for (const auto& [display, notes] : cases) {
        const Displays displays(display);
        std::vector<std::string> logged;
        const Log::Listener listener([&logged](LogType /*type*/, std::string_view message) {
            // Counts just the note about the window; other messages logged meanwhile do not
            // matter.
            if (message.find("could not be shown") != std::string_view::npos) logged.emplace_back(message);
        });
        ShowStartRefusal({640, 1136}, "ゲームはすでに起動しています。");
        EXPECT_EQ(logged.size(), notes) << (display ? display : "no display");
    }
}

}  // namespace
}  // namespace gorvex
