// Choosing cards to give, discard or bomb: the most valuable are taken out of the answer until the asked number is
// left.
#include <algorithm>

#include "engine/gx_ai.h"
#include "engine/gx_game.h"

namespace gorvex {
namespace {

using CardsType = GxGetCardsType;

CardSet WholeNumbers(CardSet cards) {
    CardSet numbers;
    for (const GxCard card : cards) numbers |= CardSet::Of(card.number());
    return numbers;
}

void KeepFirst(CardList& cards, int count) {
    if (std::ssize(cards) > count) cards.erase(cards.begin() + std::max(count, 0), cards.end());
}

void KeepLast(CardList& cards, int count) {
    if (std::ssize(cards) > count) cards.erase(cards.begin(), cards.end() - std::max(count, 0));
}

}  // namespace

void GxAI::GetCardsSub(int swapNum, CardsType type) {
    AllHand(type);
    SortCardsDesc();
    if (type == CardsType::SWAP_HINMIN) {
        GiveStrongest(swapNum);
        return;
    }

    CreateFlags();
    CreatePreferences();
    CreateHandsEnemy();
    CreateMeldsStrong();
    CreateCardFlags();
    if (std::ssize(cardsResult_) > swapNum) {
        KeepValuableCards(swapNum, type);
        return;
    }
    sbDebug_.Add(",result.Count <= swapNum");
    if (CheckCardsKinshiAgari(type) && CheckCardsNumManual(type)) {
        RemoveCardFixKinshiAgari(swapNum, type == CardsType::_12BOMBER);
    }
}

void GxAI::GetCardsSubPlanB(int swapNum, CardsType type) {
    AllHand(type);
    if (std::ssize(cardsResult_) <= swapNum) {
        const bool keepsOne = CheckCardsKinshiAgari(type) && CheckCardsNumManual(type);
        if (keepsOne && !cardsResult_.empty()) cardsResult_.erase(cardsResult_.begin());
    } else if (type == CardsType::SWAP_HINMIN) {
        cardsResult_ = gorvex_->getCardsHinmin(*player_, swapNum);
    } else {
        KeepFirst(cardsResult_, swapNum);
    }
}

void GxAI::AllHand(CardsType type) {
    const CardSet hand = player_->handSet();
    const CardSet candidates = type == CardsType::_12BOMBER ? hand.OnePerNumber() : hand;
    cardsResult_.assign(candidates.begin(), candidates.end());
}

// From id order to strongest first. The jokers lead in both orders of strength, the second before the first.
void GxAI::SortCardsDesc() {
    std::ranges::reverse(cardsResult_);
    if (gorvex_->isKakumei()) std::reverse(std::ranges::find_if_not(cardsResult_, &GxCard::isJK), cardsResult_.end());
}

void GxAI::GiveStrongest(int swapNum) {
    if (gorvex_->rule().swapWithoutJk) std::erase_if(cardsResult_, [](GxCard card) { return card.isJK(); });
    // Of two jokers where one card is asked for, the one that sorts first is kept.
    KeepFirst(cardsResult_, std::max(swapNum, GxCard::GetNum(cardsResult_, Number::JK)));
    KeepLast(cardsResult_, swapNum);
}

void GxAI::KeepValuableCards(int swapNum, CardsType type) {
    const bool is12bomber = type == CardsType::_12BOMBER;
    RemoveCardFixKinshiAgari(swapNum, is12bomber);

    const std::optional<GxCard> startCard = gorvex_->rule().GetStartCard();
    if (type == CardsType::SWAP && startCard && std::erase(cardsResult_, *startCard) > 0) {
        sbDebug_.Add("\n,StartCard remove={}", *startCard);
    }

    while (std::ssize(cardsResult_) > swapNum) {
        const std::optional<GxCard> kept = GetCardOfPriority(cardsResult_, is12bomber);
        if (!kept) break;
        std::erase(cardsResult_, *kept);
    }
    KeepLast(cardsResult_, swapNum);
}

// Keeps one card with which the seat may go out, when the answer could otherwise take them all.
void GxAI::RemoveCardFixKinshiAgari(int swapNum, bool is12bomber) {
    if (!gorvex_->rule().kinshi) return;
    CardList safe = cardsResult_;
    std::erase_if(safe, [this](GxCard card) { return cardFlags_.kinshi.contains(card); });
    if (std::ssize(safe) > swapNum) return;
    if (safe.empty()) {
        sbDebug_.Add(",RemoveCardFixKinshiAgari() kinshi all");
        return;
    }
    const GxCard kept = GetCardOfPriority(safe, is12bomber).value_or(safe.front());
    sbDebug_.Add(",RemoveCardFixKinshiAgari() cardRemove={}", kept);
    std::erase(cardsResult_, kept);
}

// The card most worth keeping. For a 12-bomber a card stands for every card of its number in the hand.
std::optional<GxCard> GxAI::GetCardOfPriority(const CardList& cards, bool is12bomber) {
    const GxRuleNew& rule = gorvex_->rule();
    const auto effectCards = [](bool isOn, Number number) { return isOn ? CardSet::Of(number) : CardSet(); };
    const CardSet considered = is12bomber ? WholeNumbers(cards) & player_->handSet() : CardSet(cards);
    const std::pair<std::string_view, CardSet> classes[] = {
        {"JK", CardSet::Jokers()},
        {"strong", cardFlags_.strong},
        {"not single", CardsOfLargestGroup(considered)},
        {"12", effectCards(rule._12Bomber, Number::_12)},
        {"7", effectCards(rule._7Watashi, Number::_07)},
        {"10", effectCards(rule._10Sute, Number::_10)},
        {"13", effectCards(rule.skip && rule._13Skip, Number::_13)},
        {"5", effectCards(rule.skip && rule._5Skip, Number::_05)},
        {"weak", cardFlags_.strongAfterKakumei},
    };

    for (const auto& [name, members] : classes) {
        const CardSet matching = is12bomber ? WholeNumbers(members) : members;
        const auto found = std::ranges::find_if(cards, [matching](GxCard card) { return matching.contains(card); });
        if (found == cards.end()) continue;
        sbDebug_.Add("\n,{} result={}", name, *found);
        return *found;
    }
    return std::nullopt;
}

// Those of the cards that belong to the largest set or sequence of real cards; none when all are singles.
CardSet GxAI::CardsOfLargestGroup(CardSet cards) const {
    CardSet group;
    int largest = 2;
    for (const GxCard card : cards) {
        const int size = cardFlags_.maxNumByMeld[card.id()];
        if (size < largest) continue;
        group = size > largest ? CardSet(card) : group | card;
        largest = size;
    }
    return group;
}

// Whether giving away the whole hand now would be a forbidden finish.
bool GxAI::CheckCardsKinshiAgari(CardsType type) {
    const GxRuleNew& rule = gorvex_->rule();
    if (!rule.kinshi) return false;
    if ((type == CardsType::_12BOMBER && rule.kinshi12Bomber != GxRuleNew::EnumKinsh::OFF) ||
        (type == CardsType::_10SUTE && rule.kinshi10sute) || (type == CardsType::_7WATASHI && rule.kinshi7watashi)) {
        sbDebug_.Add(",CheckCardsKinshiAgari");
        return true;
    }
    const GxMeld* last = gorvex_->MeldLast();
    if (!last || !gorvex_->checkKinshiAgari(*last, gorvex_->isKakumei(), nullptr)) return false;
    sbDebug_.Add(",CheckCardsKinshiAgari meldLast");
    return true;
}

// Whether the seat may give fewer cards than asked.
bool GxAI::CheckCardsNumManual(CardsType type) const {
    if (type == CardsType::_10SUTE) return gorvex_->rule().suteNumManual;
    if (type == CardsType::_7WATASHI) return gorvex_->rule().watashiNumManual;
    return true;
}

}  // namespace gorvex
