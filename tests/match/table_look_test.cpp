// Both tables at every number of seats and three shapes of screen. GORVEX_SHOTS keeps their pictures.
#include <fmt/format.h>

#include "match/match_fixture.h"
#include "platform/ui/theme.h"
#include "progress/win_count_manager.h"

namespace gorvex::test {
namespace {

// Opens a match for each mix of table, screen and number of seats, checks the layout at the swap
// question, then plays on to picture a chosen play. ExpectSeatsApartAndOnScreen gathers the icon,
// name and cards of each seat as rectangles and uses Overlap to compare those of different owners.
// The layout and the rules are set before the match opens, and the debug callback sets how play
// starts.
bool Overlap(const Rect& a, const Rect& b) {
    const Vec2 common = a.Intersection(b).size();
    // Rectangles that merely touch have a common width or height of 0 and do not count.
    return common.x > 0 && common.y > 0;
}

void ExpectSeatsApartAndOnScreen(Match& match) {
    const Vec2 half = match.game.world().viewSize() / 2.f;
    // The origin is the middle of the view and y grows upward, so the banner's height comes off
    // the top edge alone.
    const Rect belowBanner{-half, half - Vec2{0, theme::bannerHeight}};
    std::vector<std::pair<const PlayerInfoView*, Rect>> parts;
    for (const auto& view : match.control().playerViews()) {
        parts.emplace_back(view.get(), view->icon->worldRect());
        parts.emplace_back(view.get(), view->labelName->worldRect());
        for (const auto& card : view->tefuda->cards()) parts.emplace_back(view.get(), card->sprite->worldRect());
    }
    for (const auto& [owner, rect] : parts) {
        EXPECT_TRUE(belowBanner.Contains(rect.min) && belowBanner.Contains(rect.max)) << owner->ToStringDebug();
        // A seat's own cards may lie over one another. Skipping the same owner also keeps a part
        // from being compared with itself.
        const auto isCovered = [&](const auto& other) { return other.first != owner && Overlap(rect, other.second); };
        EXPECT_TRUE(std::ranges::none_of(parts, isCovered)) << owner->ToStringDebug();
    }
}

using Shape = std::tuple<bool, ScreenSize, int>;
class TableLook : public testing::TestWithParam<Shape> {};

TEST_P(TableLook, KeepsTheSeatsApartAndEveryCardWithinReach) {
    const auto [isDuo, screen, seats] = GetParam();
    Match match({.screen = screen, .serverUrl = noServer, .debugBuild = true});
    match.config().layoutDUO = isDuo;
    match.rule().playerNum = seats;
    match.rule().jkNum = GxRuleNew::EnumJkNum::_2;
    WinCountManager::instance().SetWinCount(12);
    match.Open([](GameControlDebug& debug) {
        debug.start2R = true;
        debug.userRankZenkai = GxRank::GORVEX;
    });

    ASSERT_EQ(match.player.WaitForQuestion(), Question::Swap);
    ExpectSeatsApartAndOnScreen(match);
    for (const auto& card : match.player.input().tefuda->cards()) EXPECT_TRUE(match.game.CanTap(card));

    // The first answer settles the swap and the second a turn, so the picture shows a game already
    // under way.
    for (int answers = 0; answers < 2; ++answers) {
        match.player.Answer();
        ASSERT_EQ(match.player.WaitForQuestion(), Question::Turn);
    }
    match.player.Choose(match.control().playerInfos().front()->ai()->getAction().meld.cards);
    match.game.Run(0.5);
    match.game.Shot(fmt::format("table_{}_{}_{}", isDuo ? "duo" : "prime", screen.width, seats));
}

// Range leaves out its end, so there are 2 to 5 seats: 2 tables, 3 screens and 4 seat counts make
// 24 cases.
INSTANTIATE_TEST_SUITE_P(All, TableLook,
                         testing::Combine(testing::Bool(),
                                          testing::Values(ScreenSize{640, 1136}, ScreenSize{1080, 2340},
                                                          ScreenSize{768, 1024}),
                                          testing::Range(2, 6)),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return fmt::format("{}_{}_{}", std::get<0>(info.param) ? "Duo" : "Prime",
                                                std::get<1>(info.param).width, std::get<2>(info.param));
                         });

}  // namespace
}  // namespace gorvex::test
