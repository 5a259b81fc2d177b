// What the games service hears of a round at the table.
#include "match/match_fixture.h"
#include "platform/services/games/local_games_service.h"
#include "sync/game_center.h"

namespace gorvex::test {
namespace {

using Achievement = GameCenter::Achievement;

// An achievement without an entry in the service's progress counts as locked, and so does one
// reported below 100, so a partly earned one does not pass.
bool IsUnlocked(const std::string& key) {
    const auto& progress = LocalGamesService::current().progress();
    const auto found = progress.find(GameCenter::GetId(key));
    return found != progress.end() && found->second >= 100;
}

bool IsUnlocked(Achievement achievement) {
    return IsUnlocked(GameCenter::AchievementToString(achievement));
}

// WaitAuthenticate() is a routine, so the driver has to run it to its end before Authenticated()
// is read. A failed assertion leaves this helper, not the test that called it.
void SignIn(Match& match) {
    Match::config().gameCenter = true;
    Match::config().Save();
    GameCenter::instance()->Authenticate();
    match.game.RunRoutine(GameCenter::instance()->WaitAuthenticate());
    ASSERT_TRUE(GameCenter::instance()->Authenticated());
}

TEST(Achievements, APerfectRoundIsOneInWhichNoOpponentPlays) {
    const struct {
        std::vector<std::string> hands;
        std::vector<std::string> plays;  // the human's, each answered by the one opponent
        bool isPerfect;
    } cases[] = {
        // The opponent has no pair and nothing above a two, so it can only pass.
        {{"D03,C03,S02", "S04,H05,C06,D07"}, {"D03,C03", "S02"}, true},
        {{"D03,S02", "S04,H05,C06,D07"}, {"D03", "S02"}, false},
    };
    for (const auto& [hands, plays, isPerfect] : cases) {
        Match match;
        SignIn(match);
        ASSERT_EQ(match.Deal(hands), Question::Turn);
        const GxPlayer& opponent = *match.control().players().at(1);
        const int opponentCards = opponent.HandCount();
        ASSERT_EQ(match.Play(plays.front()), Question::Turn);
        // In the second case the opponent can answer the lone D03, so its hand falls below four
        // cards. This proves that the hands lead to the case they are listed for before the
        // achievement is read.
        EXPECT_EQ(opponent.HandCount() < opponentCards, !isPerfect) << plays.front();
        match.Play(plays.back());
        match.game.Run(1);

        EXPECT_EQ(match.control().playerUser().rank, GxRank::GORVEX);
        EXPECT_EQ(IsUnlocked(Achievement::PLAY_PERFECT), isPerfect) << plays.front();
        EXPECT_FALSE(IsUnlocked("play_5"));
    }
}

TEST(Achievements, APlayOfFiveCardsCountsAndOneOfFourDoesNot) {
    for (const int size : {4, 5}) {
        Match match;
        SignIn(match);
        const std::string play = size == 5 ? "D03,D04,D05,D06,D07" : "D03,D04,D05,D06";
        // S02 stays in hand after the play, so the round is not ended by it: six cards are dealt
        // for the play of five, and five for the play of four.
        match.Deal({play + ",S02", "S08,H09,C10"});
        match.Play(play);
        EXPECT_EQ(IsUnlocked("play_5"), size == 5) << size;
    }
}

}  // namespace
}  // namespace gorvex::test
