// The effects that need a choice of the seat. Each runs in two steps, the announcement and then the question, so that
// the host can show the first before it has to answer the second.
#include <algorithm>
#include <utility>

#include "engine/gx_game.h"

namespace gorvex {

void GxGame::AnnounceEffect(Phase phase, EventId id) {
    // An earlier effect of the same play may have emptied the hand.
    if (playerCurrent->hand().empty()) return;
    Raise(id);
    Push(phase);
}

std::optional<CardList> GxGame::AskEffectCards(Phase phase, int num, GetCardsType type) {
    std::optional<CardList> cards = getCards(*playerCurrent, num, type);
    if (!cards) Push(phase);
    return cards;
}

void GxGame::process7Watashi() {
    if (!std::exchange(_7WatashiInit, true)) {
        _7WatashiNum = std::min(_7WatashiNum, playerCurrent->HandCount());
        if (playerCurrent->hand().empty()) _7WatashiPlayer = nullptr;
        AnnounceEffect(Phase::_7WATASHI, EventId::_7WATASHI);
        return;
    }
    const std::optional<CardList> cards = AskEffectCards(Phase::_7WATASHI, _7WatashiNum, GetCardsType::_7WATASHI);
    if (!cards) return;

    playerCurrent->RemoveHand(*cards);
    _7WatashiPlayer->AddHand(*cards);
    Host().OnWatashi(*playerCurrent, *_7WatashiPlayer, *cards);
    _7WatashiPlayer = nullptr;
    process7WatashiFinish(rule_.kinshi && (rule_.kinshi7watashi || _7WatashiKinshi));
}

void GxGame::process10Sute() {
    if (!std::exchange(_10SuteInit, true)) {
        _10SuteNum = std::min(_10SuteNum, playerCurrent->HandCount());
        AnnounceEffect(Phase::_10SUTE, EventId::_10SUTE);
        return;
    }
    const std::optional<CardList> cards = AskEffectCards(Phase::_10SUTE, _10SuteNum, GetCardsType::_10SUTE);
    if (!cards) return;

    playerCurrent->RemoveHand(*cards);
    RemoveCards(*cards, false);
    Host().OnSute(*playerCurrent, *cards);
    process7WatashiFinish(rule_.kinshi && (rule_.kinshi10sute || _10SuteKinshi));
}

void GxGame::process12Bomber() {
    if (!std::exchange(_12BomberInit, true)) {
        AnnounceEffect(Phase::_12BOMBER, EventId::_12BOMBER);
        return;
    }
    const std::optional<CardList> named = AskEffectCards(Phase::_12BOMBER, _12BomberNum, GetCardsType::_12BOMBER);
    if (named && !named->empty()) Bomb(*named);
}

void GxGame::Bomb(const CardList& named) {
    std::vector<GxCard::Number> numbers;
    CardSet targets;
    for (const GxCard card : named) {
        numbers.push_back(card.number());
        targets |= CardSet::Of(card.number());
    }

    std::vector<GxPlayer*> turnOrder = players;
    if (fieldStatus.contains(FieldStatus::REVERSE)) std::ranges::reverse(turnOrder);
    std::ranges::rotate(turnOrder, std::ranges::find(turnOrder, playerCurrent));

    std::vector<GxBombedHand> losses;
    for (GxPlayer* player : turnOrder) {
        const CardSet lost = player->handSet() & targets;
        if (lost.empty()) continue;
        player->RemoveHand(lost);
        RemoveCardsVisible(lost);
        losses.push_back({player, lost.ToList()});
    }
    Host().OnBomber(numbers, losses);

    using Kinsh = GxRuleNew::EnumKinsh;
    const bool kinshiForBomber = rule_.kinshi && (_12BomberKinshi || rule_.kinshi12Bomber != Kinsh::OFF);
    const bool kinshiForOthers = rule_.kinshi && rule_.kinshi12Bomber == Kinsh::HARD;
    for (GxPlayer* player : turnOrder) {
        // One seat's finish may already have ranked another.
        if (!player->isAlive() || !player->hand().empty()) continue;
        actionFinish(*player, player == playerCurrent ? kinshiForBomber : kinshiForOthers);
    }
    PassTurnOnAfterFinish();
}

void GxGame::process7WatashiFinish(bool kinshiAgari) {
    if (!playerCurrent->hand().empty()) return;
    actionFinish(*playerCurrent, kinshiAgari);
    PassTurnOnAfterFinish();
}

// The next seat was chosen before the effect, which may have taken it out of play.
void GxGame::PassTurnOnAfterFinish() {
    if (isFinishRound()) return;
    if (playerCurrent->hand().empty() && rule_.agariNagashi) Push(Phase::CLEAR_FIELD);
    if (!playerNext->isAlive()) playerNext = getPlayerNext(*playerNext);
}

}  // namespace gorvex
