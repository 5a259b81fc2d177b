#include "app/start_refusal.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include <fmt/format.h>

#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/screen_layout.h"
#include "platform/core/home_folder.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/ui/theme.h"
#include "platform/window/main_loop.h"

namespace gorvex {
namespace {

namespace fs = std::filesystem;

constexpr char screenName[] = "StartRefusal";

class StartRefusal : public Component {
public:
    std::string message;
    bool* isClosed = nullptr;

private:
    void Start() override { StartRoutine(Tell()); }

    Routine Tell() {
        const auto dialog = CreateTemplate::CreateFromResources<DialogCommon>();
        dialog->buttonId = ButtonSetting::Id::Exit;
        co_await dialog->Open(message);
        *isClosed = true;
        World::current().RequestQuit();
    }
};

// A run of its own, on a folder that is gone with it: the home is what could not be used.
class ThrowAwayHome {
public:
    ThrowAwayHome() {
        std::string pattern = fs::temp_directory_path() / "gorvex-refusal-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "no temporary folder");
        path_ = pattern;
    }
    ~ThrowAwayHome() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ThrowAwayHome(const ThrowAwayHome&) = delete;
    ThrowAwayHome& operator=(const ThrowAwayHome&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Right after the game's own window has closed on it, the display now and then refuses the next connection (about one
// refused start in ten, where the back end failed once the window was open): the window is asked for again, a few
// times, before the refusal is left to standard error. Without any display, each try fails at once.
constexpr int windowTries = 5;
constexpr auto betweenTries = std::chrono::milliseconds(300);

// None when no display is named at all: standard error, which said why in its first line, is then the only place.
std::unique_ptr<Window> OpenWindow(ScreenSize screen) {
    const bool isDisplayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    for (int tried = 1;; ++tried) {
        try {
            return std::make_unique<Window>("ゴルヴェクスPrime", screen);
        } catch (const std::exception& error) {
            if (!isDisplayNamed) return nullptr;
            if (tried == windowTries) throw;
            Log::Info(fmt::format("the window did not open ({}); trying again", error.what()));
            std::this_thread::sleep_for(betweenTries);
        }
    }
}

}  // namespace

std::optional<std::string> RefusalOfSize(ScreenSize screen) {
    const auto [width, height] = screen;
    // A landscape window would show the game small between wide bars.
    if (width > height) {
        return fmt::format("--size {}x{} is wider than tall, and the game is played upright: try --size {}x{}", width,
                           height, height, width);
    }
    // Squarer than a tablet, the title's name and hearts would lie over its crown.
    if (int64_t{width} * 4 > int64_t{height} * 3) {
        return fmt::format("--size {}x{} is squarer than the game is laid out for (3:4 at the most): try --size {}x{}",
                           width, height, height * 3 / 4, height);
    }
    return std::nullopt;
}

std::string RefusalMessageOf(const std::exception& failure) {
    constexpr char tail[] = "ゲームを開始できません。\n\n保存先を確かめてから、\nもう一度起動してください。";
    if (dynamic_cast<const HomeInUse*>(&failure)) {
        return "ゲームはすでに起動しています。\n\n同じ保存先では、\nひとつずつしか遊べません。";
    }
    int code = 0;
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
        const std::error_condition condition = system->code().default_error_condition();
        if (condition.category() == std::generic_category()) code = condition.value();
    }
    switch (code) {
        case EROFS: return std::string("保存先が読み取り専用のため、\n") + tail;
        case ENOSPC:
        case EDQUOT: return std::string("端末の空き容量が足りないため、\n") + tail;
        case EACCES:
        case EPERM:
        case EEXIST:
        case EISDIR:
        case ENOTDIR: return std::string("保存先のフォルダに書き込めないため、\n") + tail;
        case ENAMETOOLONG: return std::string("保存先のフォルダの名前が長すぎるため、\n") + tail;
        default: return std::string("問題が起きたため、\n") + tail;
    }
}

void ShowStartRefusal(ScreenSize screen, const std::string& message) {
    bool isClosed = false;
    try {
        const std::unique_ptr<Window> window = OpenWindow(screen);
        if (!window) return;
        const ThrowAwayHome home;
        const Device device({.home = home.path(), .screen = screen, .syncFiles = false});
        World world;
        world.AddScreen(screenName, [&message, &isClosed](Node& root) {
            const auto ui = ui::Screen(root);
            ui::Fill(ui, {.name = "Dark", .color = theme::ink, .depth = -3});
            auto& refusal = root.Add<StartRefusal>();
            refusal.message = message;
            refusal.isClosed = &isClosed;
        });
        world.LoadScreen(screenName);
        RunMainLoop(*window, world);
        if (!isClosed) Log::Info("the window that tells why the start cannot go on ended before it was closed");
    } catch (const std::exception& error) {
        // Standard error has said why in its first line, the one reason that it gives; this only adds why the window
        // did not say it too.
        Log::Info(fmt::format("the window that tells why the start cannot go on could not be shown: {}", error.what()));
    }
}

}  // namespace gorvex
