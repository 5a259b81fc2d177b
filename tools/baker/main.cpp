// gorvex-baker: turns the sources in assets/ into what the game loads. docs/assets.md describes both.
#include <fmt/core.h>
#include <getopt.h>

#include <cstdlib>
#include <thread>

#include "core/bake.h"

namespace {

using namespace gorvex::baker;

constexpr const char* usage = R"(usage: gorvex-baker [options]
  --root DIR      the checkout (default: the current folder)
  --out DIR       where the assets go (default: build/assets in the checkout)
  --only PATTERN  bake only the jobs whose name or output contains this shell pattern
  --jobs N        threads (default: one a core)
Results are kept in $GORVEX_BAKE_CACHE (default: build/bake-cache in the checkout).
)";

// The letters are just the codes that getopt_long returns; the empty short-option string in main
// means that "-r" is not accepted. The empty last element ends the list.
constexpr option longOptions[] = {
    {"root", required_argument, nullptr, 'r'}, {"out", required_argument, nullptr, 'o'},
    {"only", required_argument, nullptr, 'p'}, {"jobs", required_argument, nullptr, 'j'},
    {"help", no_argument, nullptr, 'h'},       {},
};

}  // namespace

int main(int argc, char** argv) {
    fs::path root = ".";
    BakeOptions options{.jobs = static_cast<int>(std::thread::hardware_concurrency())};
    for (int letter = 0; (letter = getopt_long(argc, argv, "", longOptions, nullptr)) != -1;) {
        switch (letter) {
            case 'r': root = optarg; break;
            case 'o': options.out = optarg; break;
            case 'p': options.only = optarg; break;
            case 'j': options.jobs = std::atoi(optarg); break;
            // An unknown option or a missing argument arrives here as '?', prints the same text as
            // --help and fails.
            default: fmt::print("{}", usage); return letter == 'h' ? EXIT_SUCCESS : EXIT_FAILURE;
        }
    }
    // Paths that depend on the root are worked out after the loop, so the order of options does
    // not matter. An empty variable counts as unset.
    const char* sharedCache = std::getenv("GORVEX_BAKE_CACHE");
    options.cache = sharedCache && *sharedCache ? fs::path(sharedCache) : root / "build/bake-cache";
    // The core count can be reported as 0, and atoi gives 0 for text that is no number; both end
    // up as one thread.
    options.jobs = std::max(options.jobs, 1);
    if (options.out.empty()) options.out = root / "build/assets";

    try {
        Plan plan(fs::absolute(root));
        // Tested before planning, so a wrong --root gives a clear message.
        if (!fs::is_directory(plan.sources())) throw std::runtime_error("no sources in " + plan.sources().string());
        Concern::PlanAll(plan);
        return Bake(plan, options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "baker: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
