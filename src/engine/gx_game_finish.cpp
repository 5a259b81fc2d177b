// Going out, the ranks, and playing out a round without the host.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/gx_ai.h"
#include "engine/gx_game.h"
#include "platform/core/log.h"

namespace gorvex {
namespace {

// Bounds the process() calls made by Skip. Reaching it throws inside LogFailure, and the ranks are
// then dealt from the standings.
constexpr int skipStepLimit = 1002;

// Hands every question to the seat's computer player and hears nothing.
class GxEventListenerSkip : public GxEventListener {
public:
    explicit GxEventListenerSkip(std::span<GxAI* const> ais) : ais_(ais) {}

    GxMove getAction(int /*actionId*/, GxPlayer& player) override { return AiOf(player).getAction(); }
    std::optional<CardList> getCards(int /*actionId*/, GxPlayer& player, int num, GxGetCardsType type) override {
        return AiOf(player).getCards(num, type);
    }
    int32_t getRandomSeed() override { throw std::logic_error("getRandomSeed is not supported"); }
    bool GetHandicap(GxPlayer& /*player*/) override { throw std::logic_error("GetHandicap is not supported"); }

private:
    // Matches by address, not by id, and passes over null entries, so the span may have gaps.
    GxAI& AiOf(const GxPlayer& player) const {
        for (GxAI* ai : ais_) {
            if (ai && ai->player() == &player) return *ai;
        }
        throw std::out_of_range(fmt::format("no computer player for seat {}", player.id));
    }

    std::span<GxAI* const> ais_;
};

// Seats that still play stand between the ranks won and the ranks given as a penalty.
auto StandingOf(const GxPlayer* player) {
    using enum GxRank;
    static constexpr std::array order{GORVEX, FUGO, HEIMIN, NONE, HINMIN, DAIHINMIN};
    return std::ranges::find(order, player->rank);
}

}  // namespace

// Takes the first entry of ranks, or of ranksReverse after a forbidden finish, that nobody holds;
// try_emplace leaves a taken rank alone. The player must not hold a rank yet, or the map would
// list the seat twice.
void GxGame::SetRank(GxPlayer& player, bool kinshiAgari) {
    for (const Rank rank : kinshiAgari ? ranksReverse : ranks) {
        if (playersRank.try_emplace(rank, &player).second) break;
    }
    for (const auto& [rank, holder] : playersRank) holder->rank = rank;
}

GxGame::Rank GxGame::getRankZenkai(const GxPlayer& player) const {
    for (const auto& [rank, holder] : playersRankZenkai) {
        if (holder == &player) return rank;
    }
    return Rank::NONE;
}

// RemoveCards needs the hand before ClearHand empties it, and the host hears last, once rank and
// hand are settled.
void GxGame::finishPlayer(GxPlayer& player, bool kinshiAgari) {
    SetRank(player, kinshiAgari);
    RemoveCards(player.hand(), true);
    player.ClearHand();
    Host().onFinish(player);
}

void GxGame::actionFinish(GxPlayer& player, bool kinshiAgari) {
    if (kinshiAgari) Raise(EventId::KINSHI_AGARI);
    finishPlayer(player, kinshiAgari);
    if (roundCount > 1 && player.rank == Rank::GORVEX) ApplyFirstPlaceRules(player);
    // With five seats, the fourth rank leaves one seat alive, which takes a rank still free. The
    // test follows the first-place rules because they may have ranked further seats.
    if (playersRank.size() + 1 == players.size()) {
        finishPlayer(**std::ranges::find_if(players, &GxPlayer::isAlive), false);
    }
}

// Uses finishPlayer rather than actionFinish, so ranking the others does not set off these rules
// again; the caller then looks for a last seat.
void GxGame::ApplyFirstPlaceRules(const GxPlayer& winner) {
    if (rule_.gekokujyou && getRankZenkai(winner) == Rank::DAIHINMIN) {
        Raise(EventId::GEKOKUJYOU);
        for (const Rank rank : ranksReverse) {
            GxPlayer* holder = FindPlayerZenkai(rank);
            if (holder && holder->isAlive()) finishPlayer(*holder, false);
        }
        return;
    }
    GxPlayer* formerWinner = FindPlayerZenkai(Rank::GORVEX);
    if (rule_.miyakoOti && formerWinner && formerWinner->isAlive()) {
        Raise(EventId::MIYAKOOTI);
        finishPlayer(*formerWinner, true);
    }
}

void GxGame::Skip(std::span<GxAI* const> ais) {
    GxEventListenerSkip skipListener(ais);
    GxEventListener* const host = std::exchange(listener, &skipListener);

    // Copied before any step is played, because playing on changes ranks. The stable sort keeps
    // seat order among equals: HINMIN, NONE, GORVEX, NONE becomes GORVEX, both NONE seats, HINMIN.
    std::vector<GxPlayer*> standings = players;
    std::ranges::stable_sort(standings, {}, StandingOf);

    const auto isAtEnd = [this] { return !phaseStack.empty() && phaseStack.back() == Phase::END_ROUND; };
    LogFailure([&] {
        for (int steps = 0; !isAtEnd(); ++steps) {
            if (steps == skipStepLimit) throw std::runtime_error(fmt::format("loop cnt={}", steps));
            process();
        }
    });

    if (!isAtEnd()) {
        Log::Debug("failed skip. set rank planB");
        // Old ranks must go first, or SetRank would find them taken. Passing false throughout then
        // deals ranks in the order of standings, penalised seats last.
        playersRank.clear();
        for (GxPlayer* player : standings) finishPlayer(*player, false);
        EndTurn();
    }
    // skipListener ends with this call, so listener must not be left pointing to it.
    listener = host;
}

}  // namespace gorvex
