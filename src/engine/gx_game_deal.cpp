// The deal. Every draw from the round's generator, and their order, is fixed: saved rounds are dealt again from it.
#include <algorithm>
#include <stdexcept>

#include "engine/gx_game.h"
#include "platform/core/device.h"

namespace gorvex {
namespace {

using Number = GxCard::Number;

constexpr int fullHandSize = 13;

// A fresh pack runs suit by suit from the ace to the king, then the jokers.
int FreshPackPlace(GxCard card) {
    if (card.isJK()) return card.id();
    const int fromAce = (static_cast<int>(card.number()) + 1) % fullHandSize;
    return static_cast<int>(card.suit()) * fullHandSize + fromAce;
}

int CountBlindCards(const GxRuleNew& rule, int deckSize) {
    const int beyondFullHands = deckSize - fullHandSize * rule.playerNum;
    if (rule.blindCard == GxRuleNew::EnumBlindCard::ON_13 && beyondFullHands >= 1) return beyondFullHands;
    return deckSize % rule.playerNum;
}

}  // namespace

void GxGame::initRound() {
    ++roundCount;
    cardsAll.clear();
    GxCard::addAll(cardsAll, rule_.JkNum());

    playersRankZenkai = roundCount > 1 ? std::move(playersRank) : RankMap();
    playersRank.clear();
    for (GxPlayer* player : players) {
        player->init(rule_);
        player->rank = Rank::NONE;
    }

    ChangeSeats();
    LayCardsAside();
    ShuffleCardsAll();
    Deal();

    cardsRemoveHistory.clear();
    cardsRemoveVisible.clear();
    RemoveCards(cardsBlind, false);

    playerLastMeld = nullptr;
    Push(Phase::START_ROUND);
    if (roundCount > 1) {
        if (CheckTenpen()) {
            Push(Phase::TENPEN);
        } else if (rule_.swapType != GxRuleNew::EnumSwapType::OFF) {
            Push(Phase::START_SWAP);
        }
    }
    fieldStatus.clear();
    Raise(EventId::INIT_ROUND);
}

void GxGame::LayCardsAside() {
    cardsBlind.clear();
    if (rule_.blindCard == GxRuleNew::EnumBlindCard::OFF) return;
    const int count = CountBlindCards(rule_, static_cast<int>(cardsAll.size()));

    CardSet alwaysDealt = CardSet(cardsAll).jokers();
    if (const std::optional<GxCard> startCard = rule_.GetStartCard()) alwaysDealt |= *startCard;
    std::erase_if(cardsAll, [&](GxCard card) { return alwaysDealt.contains(card); });

    if (!isOverHand) GxCard::Shuffle(cardsAll, random);
    while (std::ssize(cardsBlind) < count && !cardsAll.empty()) {
        const auto taken = cardsAll.begin() + (isOverHand ? random.Next(static_cast<int>(cardsAll.size())) : 0);
        cardsBlind.push_back(*taken);
        cardsAll.erase(taken);
    }
    cardsAll.insert(cardsAll.end(), alwaysDealt.begin(), alwaysDealt.end());
}

void GxGame::ShuffleCardsAll() {
    if (isOverHand) {
        switch (rule_.shuffle) {
            case GxRuleNew::EnumShuffle::Reality: return ShuffleCardsAllReality();
            case GxRuleNew::EnumShuffle::Random: return GxCard::Shuffle(cardsAll, random);
            case GxRuleNew::EnumShuffle::Separate2: return ShuffleCardsSeparate({Number::_10, Number::_03});
            case GxRuleNew::EnumShuffle::Separate3:
                return ShuffleCardsSeparate({Number::_12, Number::_07, Number::_03});
        }
        throw std::out_of_range("shuffle");
    }
    // Evenly shared halves would rule out the weak hand that brings a cataclysm.
    if (rule_.tenpen) return GxCard::Shuffle(cardsAll, random);

    std::ranges::sort(cardsAll);
    const int size = static_cast<int>(cardsAll.size());
    GxCard::Shuffle(cardsAll, 0, size / 2, random);
    GxCard::Shuffle(cardsAll, size / 2, size - size / 2, random);
}

// Like a real pile: the last round's cards are gathered as they fell and shuffled only lightly.
void GxGame::ShuffleCardsAllReality() {
    if (cardsRemoveHistory.empty()) {
        std::ranges::sort(cardsAll, {}, FreshPackPlace);
        ShuffleOverHand();
    } else {
        // Fills the deck from the bottom, oldest card first; cards that were not in play stay on top.
        const CardSet gathered(cardsRemoveHistory);
        CardSet unplaced(cardsAll);
        const size_t deckSize = cardsAll.size();
        std::erase_if(cardsAll, [gathered](GxCard card) { return gathered.contains(card); });
        cardsAll.resize(deckSize);
        auto bottom = cardsAll.rbegin();
        for (auto card = cardsRemoveHistory.rbegin(); card != cardsRemoveHistory.rend(); ++card) {
            if (!unplaced.contains(*card)) continue;
            unplaced -= *card;
            *bottom++ = *card;
        }
    }
    ShuffleOverHand();
}

// Reverses the order of the packets and keeps the order within each.
void GxGame::ShuffleOverHand() {
    for (auto packet = cardsAll.begin(); packet != cardsAll.end();) {
        const auto end = packet + std::min<std::ptrdiff_t>(random.Next(cutPitch) + 1, cardsAll.end() - packet);
        std::reverse(packet, end);
        packet = end;
    }
    std::ranges::reverse(cardsAll);
}

// Parts the deck by strength, strongest part first, and shuffles each part by itself: every seat gets a share of each.
void GxGame::ShuffleCardsSeparate(std::initializer_list<Number> weakestOfParts) {
    auto part = cardsAll.begin();
    for (const Number weakest : weakestOfParts) {
        const auto end =
            std::stable_partition(part, cardsAll.end(), [weakest](GxCard card) { return card.number() >= weakest; });
        random.Shuffle(std::span(part, end));
        part = end;
    }
}

void GxGame::Deal() {
    const GxPlayer* worst = FindWorstZenkai();
    size_t index = worst ? IndexOf(*worst) : 0;
    for (const GxCard card : cardsAll) {
        if (++index == players.size()) index = 0;
        players[index]->AddHandNotSort(card);
    }
    for (GxPlayer* player : players) player->SortHand();
    DealHandicap();

    Host().OnDeal();
    for (GxPlayer* player : players) player->SortHand();
    const CardSet dealt(cardsAll);
    cardsAll.assign(dealt.begin(), dealt.end());
}

void GxGame::DealHandicap() {
    GxPlayer* user = FindPlayer(GxPlayer::userId);
    for (GxPlayer* player : players) {
        if (player == user) continue;
        const bool handicap = Host().GetHandicap(*player);
        resumeManager.WriteGetHandicap(handicap);
        if (!handicap) continue;

        const GxCard fromUser = user->GetHand(random.Next(user->HandCount()));
        const GxCard strongest = player->hand().back();
        user->RemoveHand(fromUser);
        player->RemoveHand(strongest);
        user->AddHand(strongest);
        player->AddHand(fromUser);
    }
}

bool GxGame::CheckTenpen() const {
    const bool isForced = IsDebugBuild() && Host().IsDebugTenpen();
    const GxPlayer* poorest = FindPlayerZenkai(Rank::DAIHINMIN);
    // Not even a forced cataclysm can take place without both of its seats.
    if (!poorest || !FindPlayerZenkai(Rank::GORVEX)) return false;
    return isForced || (rule_.tenpen &&
                        std::ranges::all_of(poorest->hand(), [](GxCard card) { return card.number() < Number::_11; }));
}

void GxGame::ProcessTenpen() {
    GxPlayer& richest = *playersRankZenkai.at(Rank::GORVEX);
    GxPlayer& poorest = *playersRankZenkai.at(Rank::DAIHINMIN);
    const CardSet richHand = richest.handSet();
    const CardSet poorHand = poorest.handSet();
    richest.ClearHand();
    poorest.ClearHand();
    richest.AddHand(poorHand);
    poorest.AddHand(richHand);
    Raise(EventId::TENPEN);
}

void GxGame::RollbackRank() {
    playersRank.clear();
    for (GxPlayer* player : players) {
        player->rank = getRankZenkai(*player);
        if (player->rank != Rank::NONE) playersRank[player->rank] = player;
    }
    playersRankZenkai.clear();
}

}  // namespace gorvex
