// gorvex-server: the local back end on its own, for several devices.
#include <csignal>
#include <cstdio>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "backend/server.h"
#include "platform/core/descriptors.h"
#include "platform/core/device.h"
#include "platform/core/fatal_end.h"

namespace {

// Blocked before any thread starts, so that only the wait below receives them.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void Serve(const gorvex::backend::Options& options) {
    const sigset_t signals = BlockStopSignals();
    // Each connection holds a descriptor: the server takes as many as the process may open.
    gorvex::RaiseDescriptorLimit();
    gorvex::backend::Server server(options);
    fmt::print("Listening on {}\nSettings: {}\n", server.url(), server.service().operatorPath().string());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) try {
    gorvex::backend::Options options;
    CLI::App app("The game, time, resource and ad servers of Gorvex Prime.", "gorvex-server");
    app.set_version_flag("--version", std::string(gorvex::AppVersionName()));
    app.add_option("--home", options.home, "Folder for the database and the operator's file")->required();
    app.add_option("--port", options.port, "Port; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option("--address", options.address, "Address to listen on; loopback unless HTTPS is on")
        ->capture_default_str();
    app.add_option("--assets", options.assets, "Folder of the baked assets")->check(CLI::ExistingDirectory);
    auto* certificate = app.add_option("--certificate", options.certificate, "PEM certificate chain, for HTTPS");
    auto* key = app.add_option("--key", options.key, "PEM private key of the certificate");
    app.add_option("--url", options.url, "Base under which clients reach it; default: where it listens");
    certificate->needs(key);
    key->needs(certificate);
    CLI11_PARSE(app, argc, argv);

    // A client that hangs up is the error of its own answer, never the end of the server.
    std::signal(SIGPIPE, SIG_IGN);
    // Said on standard error only: nobody reads a record in the server's folder.
    gorvex::FatalEnd::Install({});
    Serve(options);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "gorvex-server: %s\n", error.what());
    return 1;
}
