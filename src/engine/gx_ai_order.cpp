// The order in which a computer player likes to be rid of its plays.
#include <algorithm>

#include "engine/gx_ai.h"
#include "engine/gx_game.h"

namespace gorvex {
namespace {

int TypePriority(GxMeld::Type type) {
    switch (type) {
        case GxMeld::Type::PAIR: return 2;
        case GxMeld::Type::SEQ: return 1;
        default: return 0;
    }
}

// Higher for the weaker number; highest for a play of jokers alone.
int Weakness(GxCard::Number number, bool reverse) {
    if (reverse || number == GxCard::Number::JK) return static_cast<int>(number);
    return static_cast<int>(GxCard::Number::TOP) - static_cast<int>(number);
}

}  // namespace

// Five criteria packed into one number, the weightiest first.
int GxAI::PreferenceOf(const GxMeld& meld, bool reverse) const {
    constexpr int bitsPerCriterion = 5;
    int preference = 0;
    for (const int criterion : {meld.size(), TypePriority(meld.type), GetMeldEffectNum(meld, suteWatashiNumbers_),
                                Weakness(meld.getNumber(reverse), reverse), meld.cards.naturals().size()}) {
        preference = (preference << bitsPerCriterion) | criterion;
    }
    return preference;
}

// The first of the most preferred plays. With flip, numbers are compared in the opposite of the present order.
const GxAI::MeldFlag* GxAI::GetMeldBetter(const Plays& plays, bool flip) const {
    const MeldFlag* best = nullptr;
    int bestPreference = 0;
    for (const MeldFlag* play : plays) {
        const int preference = flip ? PreferenceOf(play->meld, !gorvex_->isReverse()) : play->preference;
        if (preference <= bestPreference) continue;
        best = play;
        bestPreference = preference;
    }
    return best;
}

// Splits the plays' cards greedily into plays that share no card. Uses the list up.
void GxAI::AddMeldsBetter(Plays& plays) {
    while (const MeldFlag* best = GetMeldBetter(plays)) {
        meldsBetter_.push_back(best);
        std::erase_if(plays, [best](const MeldFlag* play) { return play->meld.cards.intersects(best->meld.cards); });
    }
}

// Fills the list with the hand's plays that have the flag and hold none of the given cards.
void GxAI::SelectPlays(Plays& plays, bool MeldFlag::* flag, CardSet without) const {
    plays.clear();
    for (const MeldFlag& play : meldFlags_) {
        if (play.*flag && !play.meld.cards.intersects(without)) plays.push_back(&play);
    }
}

// How many further cards the play sheds through the effects of these numbers.
int GxAI::GetMeldEffectNum(const GxMeld& meld, const Numbers& numbers) const {
    int count = 0;
    for (const Number number : numbers) {
        const bool applies = meld.type == GxMeld::Type::SEQ || meld.getNumber(false) == number;
        if (applies) count += gorvex_->GetNumEffect(meld, number);
    }
    return count;
}

GxAI::EffectPlay GxAI::GetMeldEffectMax(const Plays& plays, const Numbers& numbers) const {
    EffectPlay best;
    for (const MeldFlag* play : plays) {
        const int count = GetMeldEffectNum(play->meld, numbers);
        if (count > best.count) best = {play, count};
    }
    return best;
}

}  // namespace gorvex
