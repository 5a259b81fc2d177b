// What a computer player works out about its plays, its cards and the other seats before it chooses.
#include <algorithm>

#include "engine/gx_ai.h"
#include "engine/gx_game.h"

namespace gorvex {
namespace {

// With more joker plays than this, only the preferred one and the plays apart from it are judged.
constexpr int jokerPlayLimit = 100;
// A play this large is hardly ever followed.
constexpr int unbeatableSize = 4;

}  // namespace

// The other lists keep pointers to these entries, so this list must be complete before
// GetActionSub collects the first one, and must not grow afterwards.
void GxAI::CreateFlags() {
    for (const GxMeld& meld : player_->GetMelds()) meldFlags_.push_back({.meld = meld});
}

void GxAI::CreatePreferences() {
    const bool reverse = gorvex_->isReverse();
    for (MeldFlag& play : meldFlags_) play.preference = PreferenceOf(play.meld, reverse);
}

void GxAI::CreateHandsEnemy() {
    const int jokersSeen = player_->handSet().jokers().size() + GxCard::GetNum(gorvex_->cardsRemoveVisible, Number::JK);
    // With 2 jokers in the rule, one in hand and none visibly removed, 2 > 1 means that another
    // seat may hold one.
    hasJkEnemy_ = gorvex_->rule().JkNum() > jokersSeen;

    maxTefudaNumEnemy_ = 0;
    aliveNumEnemy_ = 0;
    for (const GxPlayer* other : gorvex_->players) {
        if (other == player_) continue;
        maxTefudaNumEnemy_ = std::max(maxTefudaNumEnemy_, other->HandCount());
        if (other->isAlive()) ++aliveNumEnemy_;
    }
}

// Besides the flag on each play, the single plays yield two sets of cards with which going out is
// forbidden, in the present order and in the opposite one. FilterMeldsFixKinshiSub subtracts them
// from the hand to find the cards worth keeping.
void GxAI::CreateMeldsKinshi() {
    if (!gorvex_->rule().kinshi) return;
    const bool kakumei = gorvex_->isKakumei();
    const GxMeld* last = gorvex_->MeldLast();
    for (MeldFlag& play : meldFlags_) {
        play.kinshi = gorvex_->checkKinshiAgari(play.meld, kakumei, last);
        if (play.meld.type != GxMeld::Type::SINGLE) continue;
        if (play.kinshi) cardFlags_.kinshi |= play.meld.cards;
        if (gorvex_->checkKinshiAgari(play.meld, !kakumei, last)) cardFlags_.kinshiAfterKakumei |= play.meld.cards;
    }
}

void GxAI::CreateMeldsKakumei() {
    for (MeldFlag& play : meldFlags_) play.kakumei = gorvex_->checkKakumei(play.meld);
}

void GxAI::CreateMeldsStrong() {
    for (MeldFlag& play : meldFlags_) play.jk = !play.meld.cards.jokers().empty();
    SelectPlays(meldsWork_, &MeldFlag::jk);
    const MeldFlag* onlyJokerPlay = nullptr;
    if (std::ssize(meldsWork_) > jokerPlayLimit) {
        sbDebug_.Add("\n,CreateMeldsStrong Remove jkNum={}", meldsWork_.size());
        onlyJokerPlay = GetMeldBetter(meldsWork_);
    }

    const bool kakumei = gorvex_->isKakumei();
    for (MeldFlag& play : meldFlags_) {
        const GxMeld& meld = play.meld;
        // Sharing one card is enough to be skipped: if S05 H05 JK1 is preferred, the pair S05 H05
        // keeps its flags untouched though it holds no joker.
        if (onlyJokerPlay && &play != onlyJokerPlay && meld.cards.intersects(onlyJokerPlay->meld.cards)) continue;

        if (gorvex_->check8giri(meld) || gorvex_->checkSunaArashi(meld)) {
            play.strong = play.strongAfterKakumei = true;
        } else if (const int skips = gorvex_->GetSkipNum(meld); skips > 0) {
            // Every other living seat has to be skipped: against 3 of them, 2 skips leave one that
            // can answer. The count comes from CreateHandsEnemy, which must have run.
            play.strong = play.strongAfterKakumei = skips >= aliveNumEnemy_;
        } else {
            play.strong = CheckStrong(meld, kakumei);
            play.strongAfterKakumei = CheckStrong(meld, !kakumei);
        }
    }
}

// Whether the play is likely to win the field.
bool GxAI::CheckStrong(const GxMeld& meld, bool kakumei) const {
    if (meld.cards.naturals().empty() || meld.containsNumber(StrongestNumber(kakumei), true)) return true;
    if (Has(Type::NoCounting)) return meld.size() >= unbeatableSize;

    // The real cards that another seat would need to follow it.
    const int needed = meld.size() - (hasJkEnemy_ ? 1 : 0);
    // With a joker possibly elsewhere, four cards need 3 real ones and are strong once no other
    // seat holds more than 4; three cards need 2, and no seat may hold more than 2. Singles never
    // pass here.
    return needed >= unbeatableSize || (needed == 3 && maxTefudaNumEnemy_ <= 4) ||
           (needed == 2 && maxTefudaNumEnemy_ <= 2);
}

// Reads the strength flags, so CreateMeldsStrong has to run first.
void GxAI::CreateCardFlags() {
    const bool kakumei = gorvex_->isKakumei();
    for (const MeldFlag& play : meldFlags_) {
        const GxMeld& meld = play.meld;
        if (play.strong) cardFlags_.strong |= meld.cards;
        if (play.strongAfterKakumei) cardFlags_.strongAfterKakumei |= meld.cards;
        if (meld.type == GxMeld::Type::SINGLE && gorvex_->checkKinshiAgari(meld, kakumei, nullptr)) {
            cardFlags_.kinshi |= meld.cards;
        }

        // S05 H05 JK1 has 2 real cards, and 2 is recorded for all three ids, the joker included; a
        // real card with one joker counts 1 and is passed over.
        const auto realCards = static_cast<uint8_t>(meld.cards.naturals().size());
        if (realCards < 2) continue;
        for (const GxCard card : meld.cards) {
            uint8_t& largest = cardFlags_.maxNumByMeld[card.id()];
            largest = std::max(largest, realCards);
        }
    }
}

}  // namespace gorvex
