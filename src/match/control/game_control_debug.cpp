/*
 * Builds the states a developer wants to start from: rules drawn at random, a table with a
 * finished round behind it, and hands dealt by card name. SetRuleRandom writes to the component's
 * own rule, while SetGxGame2R and SetDealCards change the game they are given and leave the
 * switches alone. The game must already have its players seated for either of them, and
 * SetDealCards has to run after the deal, since it clears the hands and takes named cards out of
 * cardsBlind.
 */
#include "match/control/game_control_debug.h"

#include <algorithm>
#include <array>

#include "platform/core/device.h"

namespace gorvex {
namespace {

bool KeepsItsValue(const GxRuleNew::Field& field) {
    using namespace std::string_view_literals;
    // playerNum is listed because SetRuleRandom has already drawn it from its own range.
    constexpr std::array kept{"playerNum"sv, "shuffle"sv, "kaidanKouka"sv, "chooseDaihinmin"sv, "swapWithoutJk"sv};
    return std::ranges::count(kept, field.name) > 0;
}

int FinishingPlace(GxRank rank, int seats) {
    // The place counts from 0. Five seats give FUGO 1, HEIMIN 2, HINMIN 3 and DAIHINMIN 4. A rank
    // that the table size does not have falls back to 0, such as HEIMIN with four seats.
    switch (rank) {
        case GxRank::FUGO: return seats > 3 ? 1 : 0;
        case GxRank::HEIMIN: return seats % 2 == 1 ? seats / 2 : 0;
        case GxRank::HINMIN: return seats > 3 ? seats - 2 : 0;
        case GxRank::DAIHINMIN: return seats - 1;
        default: return 0;
    }
}

}  // namespace

void GameControlDebug::Wake() {
    if (IsDebugBuild() && enabled()) return;
    repeate = forceTenpen = changeRule = forceWin = deal = start2R = testAi = agingTest = false;
    resumeData.clear();
}

bool GameControlDebug::isAutoPlay() const {
    return IsDebugBuild() && (testAi || agingTest);
}

std::vector<bool> GameControlDebug::CreateRandomBoolArray(int length) {
    std::vector<bool> values(length);
    std::generate(values.begin(), values.end(), [] { return Chance::Range(0.f, 1.f) > 0.5f; });
    return values;
}

void GameControlDebug::SetRuleRandom() {
    constexpr int switchSupply = 100;

    rule.playerNum = Chance::Range(GxRuleNew::minPlayerNum, GxRuleNew::maxPlayerNum + 1);
    // One value is used up per switch field that is not kept; at() throws if there are ever more
    // than 100 of them.
    const std::vector<bool> switches = CreateRandomBoolArray(switchSupply);
    size_t used = 0;
    for (const GxRuleNew::Field& field : GxRuleNew::Fields()) {
        if (KeepsItsValue(field)) continue;
        field.set(rule,
                  field.isSwitch() ? int{switches.at(used++)} : GetRandomEnum(field.firstValue, field.lastValue()));
    }
}

void GameControlDebug::SetGxGame2R(GxGame& game) const {
    game.roundCount = 1;
    std::vector<GxPlayer*> order = game.players;
    if (userRankZenkai != GxRank::NONE) {
        GxPlayer* user = game.FindPlayer(GxPlayer::userId);
        const int place = FinishingPlace(userRankZenkai, static_cast<int>(order.size()));
        std::erase(order, user);
        // The place is an index among the others, so the user is taken out first. As last of four,
        // the user goes in at index 3 of the remaining three, which is the end.
        order.insert(order.begin() + place, user);
    }
    // SetRank is not told a place, so the order of these calls carries the result.
    for (GxPlayer* player : order) game.SetRank(*player, false);
}

void GameControlDebug::SetDealCards(GxGame& game) const {
    std::vector<GxPlayer*> seats = game.players;
    // dealCards is indexed by seat id. Only this copy is sorted; the game keeps its own order.
    std::ranges::sort(seats, {}, &GxPlayer::id);

    CardSet named;
    for (size_t i = 0; i < seats.size(); ++i) {
        seats[i]->ClearHand();
        if (i < dealCards.size() && !dealCards[i].empty()) seats[i]->AddHand(GxCard::GetCards(dealCards[i]));
        named |= seats[i]->handSet();
    }
    // A card that was named cannot also lie aside.
    std::erase_if(game.cardsBlind, [named](GxCard card) { return named.contains(card); });
    if (!dealAll) {
        game.cardsAll = named.ToList();
        return;
    }

    CardList rest = (CardSet(game.cardsAll) - named).ToList();
    GxCard::Shuffle(rest, game.random);
    // The smallest hand gets the next card, and the lowest id wins a tie. Hands of 2, 0 and 1 grow
    // to 2, 1, 1, then 2, 2, 1, then 2, 2, 2.
    for (const GxCard card : rest) std::ranges::min(seats, {}, &GxPlayer::HandCount)->AddHand(card);
}

}  // namespace gorvex
