/*
 * Keeps a hand in two forms, a set for membership tests and a list for display and indexing, which
 * each change must update together. Changes also mark the list of plays as stale, and GetMelds
 * rebuilds it on demand.
 */
#include "engine/gx_player.h"

#include <stdexcept>

#include "engine/gx_rule_new.h"
#include "engine/meld_lister.h"

namespace gorvex {

void GxPlayer::init(const GxRuleNew& rule) {
    rule_ = &rule;
    // Marks the plays as stale even if the hand was empty, so they are listed again under the new
    // rules.
    ClearHand();
}

void GxPlayer::AddHand(CardSet cards) {
    handSet_ |= cards;
    SortHand();
    isChangeHand_ = true;
}

void GxPlayer::AddHandNotSort(GxCard card) {
    // The set would absorb a repeat, but the list would not.
    if (HasHand(card)) return;
    handSet_ |= card;
    hand_.push_back(card);
    isChangeHand_ = true;
}

void GxPlayer::SortHand() {
    hand_.assign(handSet_.begin(), handSet_.end());
}

void GxPlayer::RemoveHand(CardSet cards) {
    handSet_ -= cards;
    std::erase_if(hand_, [cards](GxCard card) { return cards.contains(card); });
    isChangeHand_ = true;
}

const MeldList& GxPlayer::GetMelds() const {
    if (isChangeHand_) {
        if (!rule_) throw std::logic_error("the seat has no rule set yet");
        MeldLister(handSet_, rule_->KaidanCount(), rule_->emperor, meldsHand_).updateMeldsHand();
        isChangeHand_ = false;
    }
    return meldsHand_;
}

std::map<std::string, std::variant<int, std::string>> GxPlayer::ToJsonObj() const {
    return {{"id", id}, {"hand", GxCard::ArrayToString(hand_)}, {"rank", ToString(rank)}};
}

}  // namespace gorvex
