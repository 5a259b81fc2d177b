// The plans that settle a computer player's turn outright: going out, a winning line, a revolution, the weak style.
#include <algorithm>

#include "engine/gx_ai.h"
#include "engine/gx_game.h"

namespace gorvex {
namespace {

// The middle of the numbers from the 3 to the 2.
constexpr GxCard::Number middleNumber = GxCard::Number::_09;

}  // namespace

const GxAI::MeldFlag* GxAI::GetMeldFinish() {
    sbDebug_.Add(",GetMeldFinish");
    const CardSet hand = player_->handSet();
    meldsWork_.clear();
    for (const MeldFlag* play : meldsResult_) {
        if (play->kinshi) continue;
        if (play->meld.cards == hand) {
            sbDebug_.Add(",GetMeldFinish cardsNum={}", hand.size());
            return play;
        }
        meldsWork_.push_back(play);
    }

    const Numbers& numbers = suteWatashiNotKinshiAgariNumbers_;
    const EffectPlay shedding = GetMeldEffectMax(meldsWork_, numbers);
    if (shedding.play && shedding.count + shedding.play->meld.size() >= hand.size()) {
        sbDebug_.Add(",GetMeldFinish numMax={}", shedding.count);
        return shedding.play;
    }

    // Each 12 bombs a whole number, however many cards of it are left.
    if (std::ranges::find(numbers, Number::_12) == numbers.end()) return nullptr;
    Numbers twelve;
    twelve.push_back(Number::_12);
    const EffectPlay bomber = GetMeldEffectMax(meldsWork_, twelve);
    if (!bomber.play || bomber.count < (hand - bomber.play->meld.cards).OnePerNumber().size()) return nullptr;
    sbDebug_.Add(",GetMeldFinish 12bonber numMax={}", bomber.count);
    return bomber.play;
}

const GxAI::MeldFlag* GxAI::GetMeldYowai() const {
    if (meldsResult_.empty()) return nullptr;
    if (!gorvex_->isReverse()) return meldsResult_.front();
    return *std::ranges::min_element(meldsResult_, {}, [](const MeldFlag* play) {
        const Number number = play->meld.getNumber(false);
        return std::pair(play->meld.size(), number == Number::JK ? 0 : -static_cast<int>(number));
    });
}

// The lead of a line of strong plays after which the rest of the hand can be shed.
const GxAI::MeldFlag* GxAI::GetMeldTumi() {
    CreateMeldsBetterStrong();
    TracePlays(",GetMeldTumi", meldsBetter_);
    if (meldsBetter_.empty()) return nullptr;

    const CardSet rest = player_->handSet() - CardsOfLine();
    int shedByEffects = 0;
    for (const MeldFlag* play : meldsBetter_) shedByEffects += GetMeldEffectNum(play->meld, suteWatashiNumbers_);
    const auto isInRest = [rest](Number number) { return rest.intersects(CardSet::Of(number)); };
    if (std::ranges::any_of(suteWatashiNumbers_, isInRest)) ++shedByEffects;

    // The very last card need not be strong.
    return rest.size() <= shedByEffects + 1 ? meldsBetter_.front() : nullptr;
}

// Leaves the line in meldsBetter_, its lead first; empty when no strong play is legal.
void GxAI::CreateMeldsBetterStrong() {
    meldsWork_ = meldsResult_;
    std::erase_if(meldsWork_, [](const MeldFlag* play) { return !play->strong; });
    AddMeldsBetter(meldsWork_);
    if (meldsBetter_.empty()) return;

    const auto keepsOrder = [](const MeldFlag* play) { return !play->kakumei; };
    const auto calmLead = std::ranges::find_if(meldsBetter_, keepsOrder);
    const MeldFlag* lead = calmLead == meldsBetter_.end() ? meldsBetter_.front() : *calmLead;
    meldsBetter_.assign(1, lead);
    if (!lead->kakumei) {
        SelectPlays(meldsWork_, &MeldFlag::strong, lead->meld.cards);
        AddMeldsBetter(meldsWork_);
        if (std::ranges::all_of(meldsBetter_, keepsOrder)) return;
        // A revolution comes after the plays that are strong now, and opens the way for those that are strong then.
        std::ranges::stable_partition(meldsBetter_, keepsOrder);
    }
    SelectPlays(meldsWork_, &MeldFlag::strongAfterKakumei, CardsOfLine());
    AddMeldsBetter(meldsWork_);
}

CardSet GxAI::CardsOfLine() const {
    CardSet cards;
    for (const MeldFlag* play : meldsBetter_) cards |= play->meld.cards;
    return cards;
}

const GxAI::MeldFlag* GxAI::GetMeldKakumei() {
    sbDebug_.Add(",GetMeldKakumei");
    meldsWork_ = meldsResult_;
    std::erase_if(meldsWork_, [](const MeldFlag* play) { return !play->kakumei; });
    const MeldFlag* revolution = GetMeldBetter(meldsWork_, true);
    if (!revolution || !CheckKakumei(revolution->meld)) return nullptr;

    // The cards that are strongest now are spent first: the revolution would make them the weakest.
    const Number strongest = StrongestNumber(gorvex_->isKakumei());
    meldsWork_ = meldsResult_;
    std::erase_if(meldsWork_, [&](const MeldFlag* play) {
        return play->kakumei || play->meld.cards.intersects(revolution->meld.cards) ||
               !play->meld.containsNumber(strongest, true);
    });
    return meldsWork_.empty() ? revolution : GetMeldBetter(meldsWork_);
}

// Whether the rest of the hand would gain by the revolution.
bool GxAI::CheckKakumei(const GxMeld& meld) const {
    int aboveMiddle = 0;
    for (const GxCard card : player_->handSet().naturals() - meld.cards) {
        aboveMiddle += static_cast<int>(card.number()) - static_cast<int>(middleNumber);
    }
    return gorvex_->isKakumei() ? aboveMiddle > 0 : aboveMiddle < 0;
}

}  // namespace gorvex
