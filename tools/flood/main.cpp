// gorvex-flood: loads a back end on loopback from many source addresses and times a player's own requests meanwhile.
#include <sys/resource.h>

#include <algorithm>
#include <future>
#include <map>

#include <fmt/format.h>

#include "flood/load.h"
#include "flood/probe.h"
#include "flood/requests.h"
#include "selfplay/command_line.h"

namespace {

using namespace gorvex::flood;

std::string StatusesOf(const std::map<int, uint64_t>& statuses) {
    std::string text;
    for (const auto& [status, count] : statuses)
        text += fmt::format("{}{}: {}", text.empty() ? "" : ", ", status, count);
    return "{" + text + "}";
}

// Every client holds a descriptor, so the load takes all that the process may have.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::optional<Kind>> kinds = {
        {"pictures", Kind::Pictures}, {"stores", Kind::Stores},         {"times", Kind::Times},
        {"readers", Kind::Readers},   {"reconnects", Kind::Reconnects}, {"none", std::nullopt}};
    const std::map<std::string, std::string> probeKinds = {{"store", SmallStore("player", true)},
                                                           {"time", TimeRequest(true)}};
    int port = 0;
    std::string load = "none";
    LoadPlan plan;
    double seconds = 10;
    int holdMs = 0;
    std::vector<std::string> probes;
    size_t probeCount = 0;
    double warmup = 5;
    double probeTimeout = 30;

    CLI::App app("Loads a back end on 127.0.0.1 from 127.0.0.2 and on, and times requests from 127.0.0.1.",
                 "gorvex-flood");
    app.add_option("--port", port, "The server's port on 127.0.0.1")->required()->check(CLI::Range(1, 65535));
    app.add_option("--load", load, "What the clients send")->capture_default_str()->check(CLI::IsMember(kinds));
    app.add_option("--clients", plan.clients, "Clients, each on a connection of its own")->capture_default_str();
    app.add_option("--addresses", plan.addresses, "Source addresses that the clients share")
        ->capture_default_str()
        ->check(CLI::Range(1, 250 * 250));
    app.add_option("--threads", plan.threads, "Threads that run the clients")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_option("--seconds", seconds, "How long the load runs at most; with probes, until they end")
        ->capture_default_str()
        ->check(CLI::Range(1, 600));
    app.add_option("--bundle", plan.bundle, "The bundle that readers read");
    app.add_option("--hold-ms", holdMs, "Reconnects: how long a connection stays once answered")->capture_default_str();
    app.add_option("--connect-rate", plan.connectsPerSecond, "Reconnects: connects a second in all, 0 for no limit")
        ->capture_default_str();
    app.add_option("--probe", probes, "Requests to time, in turn: store (a small store of another player), time")
        ->delimiter(',')
        ->check(CLI::IsMember(probeKinds));
    app.add_option("--probes", probeCount, "How many, one a second")->capture_default_str()->check(CLI::Range(0, 600));
    app.add_option("--warmup", warmup, "Seconds of load before the first")->capture_default_str();
    app.add_option("--probe-timeout", probeTimeout, "Seconds after which one counts as unanswered")
        ->capture_default_str()
        ->check(CLI::Range(1, 120));
    if (const std::optional<int> status = gorvex::ParseArguments(app, argc, argv)) return *status;

    RaiseDescriptorLimit();
    const Clock::time_point start = Clock::now();
    plan.port = static_cast<uint16_t>(port);
    plan.until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    plan.hold = std::chrono::milliseconds(holdMs);
    const std::optional<Kind> kind = kinds.at(load);
    std::atomic<bool> isProbed{false};
    std::future<LoadCounts> loaded;
    if (kind) {
        plan.kind = *kind;
        if (!probes.empty() && probeCount > 0) plan.stop = &isProbed;
        loaded = std::async(std::launch::async, [&plan] { return RunLoad(plan); });
    }

    ProbePlan probing{.port = plan.port, .count = probes.empty() ? 0 : probeCount};
    for (const std::string& probe : probes) probing.requests.push_back(probeKinds.at(probe));
    probing.timeout = std::chrono::milliseconds(static_cast<int64_t>(probeTimeout * 1000));
    probing.start = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(warmup));
    probing.until = plan.until;
    const std::vector<ProbeResult> results = RunProbes(probing);
    isProbed = true;

    if (kind) {
        const LoadCounts counts = loaded.get();
        const double took = counts.seconds;
        fmt::print(
            "load {}: {} clients on {} addresses for {:.1f} s: {} connects ({:.0f} a second), {} failed to "
            "connect, {} answered ({:.0f} a second) {}, {} cut, {:.1f} MB read\n",
            load, plan.clients, plan.addresses, took, counts.connects, static_cast<double>(counts.connects) / took,
            counts.refusedConnects, counts.answered(), static_cast<double>(counts.answered()) / took,
            StatusesOf(counts.statuses), counts.cut, static_cast<double>(counts.bytesRead) / 1e6);
    }
    if (!results.empty()) {
        double worst = 0;
        size_t unanswered = 0;
        std::map<int, uint64_t> statuses;
        std::string waits;
        for (const ProbeResult& result : results) {
            if (result.seconds) {
                worst = std::max(worst, *result.seconds);
                ++statuses[result.status];
            } else {
                ++unanswered;
            }
            waits += fmt::format("{}{}", waits.empty() ? "" : ", ",
                                 result.seconds ? fmt::format("{:.2f}", *result.seconds) : "none");
        }
        fmt::print("probes {}: worst {}, {} of {} unanswered within {:.0f} s, answers {}{}\n", fmt::join(probes, ","),
                   unanswered > 0 ? fmt::format("over {:.0f} s", probeTimeout) : fmt::format("{:.2f} s", worst),
                   unanswered, results.size(), probeTimeout, StatusesOf(statuses),
                   results.size() < probeCount
                       ? fmt::format(" ({} not sent: the load's time ran out)", probeCount - results.size())
                       : "");
        fmt::print("  waits [{}]\n", waits);
    }
    return 0;
}
