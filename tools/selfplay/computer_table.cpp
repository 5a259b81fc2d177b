/*
 * Runs a GxGame whose seats are answered by one GxAI each. Starting or resuming a round sets up
 * the game first and then resets the AI of each player in it, so styles must be filled in before
 * either call. As the game is processed it asks back through getAction and getCards, which hand
 * the question to the AI at the player's id.
 */
#include "selfplay/computer_table.h"

#include <fmt/format.h>

namespace gorvex {

void ComputerTable::StartRound(const GxRuleNew& rule, int32_t seed, bool isOverHand) {
    game.listener = this;
    game.init(rule, seed, isOverHand);
    SeatPlayers();
}

bool ComputerTable::Resume(ByteSpan resumeData, std::string_view version) {
    const bool isResume = game.initOnResume(*this, resumeData, version);
    // Runs whatever initOnResume returned, and after it, since SeatPlayers walks the players that
    // the game now has.
    SeatPlayers();
    return isResume;
}

void ComputerTable::SeatPlayers() {
    for (const GxPlayer* player : game.players) ais_.at(player->id).Reset(game, *player, styles.at(player->id));
}

void ComputerTable::FinishRound() {
    while (game.process() != GxGame::Phase::END_ROUND) {
    }
}

void ComputerTable::SkipRound() {
    std::vector<GxAI*> ais;
    for (const GxPlayer* player : game.players) ais.push_back(&ais_.at(player->id));
    game.Skip(ais);
}

std::string ComputerTable::RanksText() const {
    std::vector<std::string> entries;
    for (const auto& [rank, player] : game.playersRank) {
        entries.push_back(fmt::format("{}={}", ToString(rank), player->id));
    }
    return fmt::format("{}", fmt::join(entries, " "));
}

GxMove ComputerTable::getAction(int /*actionId*/, GxPlayer& player) {
    return ais_.at(player.id).getAction();
}

std::optional<CardList> ComputerTable::getCards(int /*actionId*/, GxPlayer& player, int num, GxGetCardsType type) {
    return ais_.at(player.id).getCards(num, type);
}

}  // namespace gorvex
