// The random player over every screen, in a short form. Each row is a seed; a fault that a seed once found stays
// here as its row. `gorvex-monkey --events N --seed S` plays the long form.
#include <gtest/gtest.h>

#include "monkey/monkey.h"

namespace gorvex::test {
namespace {

struct Case {
    const char* why;
    uint64_t seed;
    int64_t events = 700;
};

const Case cases[] = {
    {.why = "tall screen, debug settings", .seed = 1},
    {.why = "tablet screen, debug build", .seed = 2},
    {.why = "a forced win in a release build with debug settings broke the saved match", .seed = 3, .events = 1300},
    {.why = "reaches the prize machine from a won round", .seed = 61, .events = 1150},
    {.why = "small screen, debug build", .seed = 6},
};

class MonkeyRun : public testing::TestWithParam<Case> {};

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, testing::ValuesIn(cases),
                         [](const auto& info) { return std::to_string(info.param.seed); });

TEST_P(MonkeyRun, NothingIsLoggedAndTheTitleStaysInReach) {
    const Case& row = GetParam();
    GameDriver game(Monkey::DeviceFor(row.seed));
    const MonkeyReport report =
        Monkey(game, {.seed = row.seed, .events = row.events, .eventsBetweenWalksHome = 200}).Run();
    EXPECT_TRUE(report.faults.empty()) << row.why << "\n" << Describe(report);
    EXPECT_EQ(report.events, row.events);
    EXPECT_GT(report.arrivals.size(), 2U) << "the player should leave the title now and then";
}

}  // namespace
}  // namespace gorvex::test
