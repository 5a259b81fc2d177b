// The card exchange between the ranks of the previous round.
#include <stdexcept>

#include <fmt/format.h>

#include "engine/gx_game.h"

namespace gorvex {
namespace {

// Mirrors the rank, GORVEX with DAIHINMIN and FUGO with HINMIN. The subtraction relies on the
// ranks being numbered without gaps from GORVEX as 0.
GxRank PartnerOf(GxRank rank) {
    return static_cast<GxRank>(static_cast<int>(GxRank::DAIHINMIN) - static_cast<int>(rank));
}

bool IsRich(GxRank rank) {
    return rank < GxRank::HEIMIN;
}

// Whether the rank gives in this step of the exchange.
bool GivesIn(GxPhase phase, GxRank rank) {
    switch (phase) {
        case GxPhase::SWAP_DOUJI: return true;
        case GxPhase::SWAP_MORAU: return !IsRich(rank);
        case GxPhase::SWAP_WATASU: return IsRich(rank);
        default: throw std::invalid_argument("phase=" + ToString(phase));
    }
}

// The cards leave one hand before they enter the other, so no card is held twice afterwards.
void Give(GxPlayer& from, GxPlayer& to, CardSet cards) {
    from.RemoveHand(cards);
    to.AddHand(cards);
}

}  // namespace

int GxGame::GetSwapNum(Rank rank) {
    switch (rank) {
        case Rank::GORVEX:
        case Rank::DAIHINMIN: return 2;
        case Rank::FUGO:
        case Rank::HINMIN: return 1;
        case Rank::HEIMIN:
        case Rank::NONE: return 0;
    }
    throw std::invalid_argument("rank=" + ToString(rank));
}

// A rank exchanges only if its partner also has a holder. HEIMIN would be its own partner and is
// therefore ruled out by name.
bool GxGame::IsSwappableRank(Rank rank) const {
    return rank != Rank::HEIMIN && playersRankZenkai.contains(rank) && playersRankZenkai.contains(PartnerOf(rank));
}

CardList GxGame::getCardsHinmin(const GxPlayer& hinmin, int num) const {
    CardList gift;
    // With swapWithoutJk the jokers never enter the choice. If too few cards remain, the gift
    // comes out short and GetCardsSwap raises.
    CardSet rest = rule_.swapWithoutJk ? hinmin.handSet().naturals() : hinmin.handSet();
    while (std::ssize(gift) < num && !rest.empty()) {
        // Takes the highest card in set order each time, so the gift lists the highest first.
        gift.push_back(rest.back());
        rest -= gift.back();
    }
    return gift;
}

void GxGame::Swap(Phase phase) {
    if (phase == Phase::START_SWAP) {
        // CollectGifts treats an entry here as an answer already given, so gifts left from an
        // earlier exchange would be handed over again.
        swapCards.clear();
        Push(rule_.swapType == GxRuleNew::EnumSwapType::MORAU_WATASU ? Phase::SWAP_MORAU : Phase::SWAP_DOUJI);
        Raise(EventId::START_SWAP);
        return;
    }
    if (!CollectGifts(phase)) {
        // The same step is queued again. Gifts already received stay in swapCards and are not
        // asked for twice, and no card moves until the last one is in.
        Push(phase);
        return;
    }
    if (IsSwappableRank(Rank::GORVEX)) ChangeHand(Rank::GORVEX, Rank::DAIHINMIN, phase);
    if (players.size() > 3 && IsSwappableRank(Rank::FUGO)) ChangeHand(Rank::FUGO, Rank::HINMIN, phase);
    // The poor give first and the rich are asked in the next step, after the cards have moved, so
    // they choose from a hand that includes what they received.
    if (phase == Phase::SWAP_MORAU) Push(Phase::SWAP_WATASU);
}

// True once every gift of the step is known. A seat that is not ready does not hold up the questions to the others.
bool GxGame::CollectGifts(Phase phase) {
    bool isReady = true;
    for (const auto& [rank, player] : playersRankZenkai) {
        if (!GivesIn(phase, rank) || !IsSwappableRank(rank) || swapCards.contains(rank)) continue;
        if (std::optional<CardList> gift = GetCardsSwap(*player, rank)) {
            swapCards[rank] = std::move(*gift);
        } else {
            isReady = false;
        }
    }
    return isReady;
}

// The rich are always asked. The poor are asked only under chooseDaihinmin; otherwise their
// highest cards are taken. An empty result means that the seat has not decided yet, which is not
// an error, whereas a gift of the wrong size is.
std::optional<CardList> GxGame::GetCardsSwap(GxPlayer& player, Rank rank) {
    const int swapNum = GetSwapNum(rank);
    std::optional<CardList> gift;
    if (IsRich(rank)) {
        gift = getCards(player, swapNum, GetCardsType::SWAP);
    } else if (rule_.chooseDaihinmin) {
        gift = getCards(player, swapNum, GetCardsType::SWAP_HINMIN);
    } else {
        gift = getCardsHinmin(player, swapNum);
    }
    if (gift && std::ssize(*gift) != swapNum) {
        throw std::runtime_error(fmt::format("GetCardsSwap swapNum={},cards={},rank={},player.hand={}", swapNum,
                                             GxCard::ArrayToString(*gift), ToString(rank),
                                             GxCard::ArrayToString(player.hand())));
    }
    return gift;
}

void GxGame::ChangeHand(Rank rankFugo, Rank rankHinmin, Phase phase) {
    GxPlayer& rich = *playersRankZenkai.at(rankFugo);
    GxPlayer& poor = *playersRankZenkai.at(rankHinmin);
    // In SWAP_DOUJI both lines run. Both gifts were fixed before either moved, so the poor seat
    // cannot return a card it has just received.
    if (GivesIn(phase, rankFugo)) Give(rich, poor, swapCards.at(rankFugo));
    if (GivesIn(phase, rankHinmin)) Give(poor, rich, swapCards.at(rankHinmin));

    if (phase == Phase::SWAP_DOUJI) {
        Host().OnSwap(rich, poor, swapCards.at(rankFugo), swapCards.at(rankHinmin));
    } else if (phase == Phase::SWAP_MORAU) {
        Host().OnWatashi(poor, rich, swapCards.at(rankHinmin));
    } else {
        Host().OnWatashi(rich, poor, swapCards.at(rankFugo));
    }
}

}  // namespace gorvex
