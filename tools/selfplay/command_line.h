// What the self-play tools share of reading their arguments.
#pragma once

#include <cstdio>
#include <optional>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

namespace gorvex {

// The exit status when the program has nothing more to do: 0 after the help, 2 after one line about a bad argument.
inline std::optional<int> ParseArguments(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::string message = error.what();
        std::ranges::replace_if(message, [](unsigned char letter) { return letter < ' '; }, '?');
        fmt::print(stderr, "{}: {}\n", app.get_name(), message);
        return 2;
    }
}

}  // namespace gorvex
