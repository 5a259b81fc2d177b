// How a back end is set up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace gorvex::backend {

struct Options {
    std::filesystem::path home;         // everything that the back end writes lies in <home>/server
    std::filesystem::path assets;       // empty: the baked assets beside the build folder of this program
    int port = 0;                       // 0: any free one
    std::string address = "127.0.0.1";  // any but a loopback address needs the certificate and its key
    std::filesystem::path certificate;  // PEM; with the key it turns on HTTPS
    std::filesystem::path key;
    std::string url;                    // the base under which clients reach it; empty: the address it listens on
    std::function<int64_t()> utcTicks;  // called on the server's threads; empty: the system clock
    bool durable = true;                // false: commits do not wait for the disk
};

}  // namespace gorvex::backend
