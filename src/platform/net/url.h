// The parts of a web address that the transfer rules and the bundle cache look at.
#pragma once

#include <optional>
#include <string>

namespace gorvex {

struct Url {
    std::string scheme;
    std::string host;
    std::string path;
    std::string query;

    static std::optional<Url> Parse(const std::string& text);

    bool isLoopback() const;
    // Plain HTTP never leaves this machine.
    bool isAllowed() const { return scheme == "https" || (scheme == "http" && isLoopback()); }
};

}  // namespace gorvex
