// gorvex-still: the release game in a window, opened straight at one of its screens, so that what the screen costs
// while it waits can be measured where a player cannot get at once (the prize machine needs a first place).
#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/windowed.h"

int main(int argc, char** argv) try {
    gorvex::DeviceOptions options;
    std::string screen;
    CLI::App command("Opens the game at one screen, as a player's window shows it.", "gorvex-still");
    command.add_option("--home", options.home, "Folder of the saved game")->type_name("DIR")->required();
    command.add_option("--screen", screen, "The screen to open, by its name in the game (Gacha, Title...)")->required();
    std::string backThroughAdvert;
    command.add_option("--back-through-advert", backThroughAdvert,
                       "Once at this screen, load it again behind the full-screen advert, as the way back from a match "
                       "does (Title)");
    CLI11_PARSE(command, argc, argv);

    gorvex::PrepareProcess();
    bool isStarted = false;
    gorvex::PlayInWindow(std::move(options), screen, isStarted, backThroughAdvert);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "gorvex-still: %s\n", error.what());
    return 1;
}
