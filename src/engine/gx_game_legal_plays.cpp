// What may follow the field, the locks, and the forbidden finishes. Nothing here changes the table.
#include <algorithm>

#include "engine/gx_game.h"

namespace gorvex {
namespace {

using Number = GxCard::Number;
using Kinsh = GxRuleNew::EnumKinsh;

// After a set this large, suits are not followed.
constexpr int largeSetSize = 4;

Number NextStronger(Number number, bool reverse) {
    return reverse ? number - 1 : number + 1;
}

bool HaveSameNumbers(CardSet cards, CardSet others) {
    return std::ranges::equal(cards, others, {}, &GxCard::number, &GxCard::number);
}

}  // namespace

// Equal numbers fail in both directions. Normally 7 beats 5 and under reverse 5 beats 7, but a
// joker on either side switches the reversal off for this comparison.
bool GxGame::checkNumber(Number numberLast, Number numberNext, bool reverse) {
    const bool hasJoker = numberLast == Number::JK || numberNext == Number::JK;
    return reverse && !hasJoker ? numberNext < numberLast : numberNext > numberLast;
}

// Two reversals cancel out: with kakumei and 11-back both on, the result is false. While a delayed
// counter is open, preKakumei stands in for the current kakumei state.
bool GxGame::isReverse() const {
    const bool isDelayed = fieldStatus.contains(FieldStatus::KAKUMEI_GAESHI) && rule_.KakumeiGaeshiDelay();
    return (isDelayed ? preKakumei : isKakumei()) != is11Back();
}

// Gives the direction as it would be after meldNext, whose own effects flip the matching flag.
// With both flags off, a play that passes checkKakumei but not checkJback yields true.
bool GxGame::isReverse(const GxMeld& meldNext) const {
    return (isKakumei() != checkKakumei(meldNext)) != (is11Back() != checkJback(meldNext));
}

void GxGame::filterMeld(MeldList& melds) const {
    if (field.empty()) return;
    const ToBeat toBeat = GetToBeat();
    // Copies every play and counts only the legal ones: which those are is too erratic to branch on.
    size_t kept = 0;
    for (const GxMeld& meld : melds) {
        const bool isLegal = CanFollow(meld, toBeat);
        // kept never runs ahead of the read position, so no unread play is overwritten. For A, B,
        // C with B illegal, B lands in slot 1, kept stays 1, and C replaces it.
        melds[kept] = meld;
        kept += isLegal ? 1 : 0;
    }
    melds.resize(kept);
}

// The empty test has to come first, since GetToBeat reads field.back().
bool GxGame::CanFollow(const GxMeld& meld) const {
    return field.empty() || CanFollow(meld, GetToBeat());
}

// Worked out once so that filterMeld need not repeat it for each play. On 5-6-7 without reversal
// or overlap the number to beat is 7, so 8-9-10 may follow but 6-7-8 may not; with overlap allowed
// it is 5, and 6-7-8 may follow.
GxGame::ToBeat GxGame::GetToBeat() const {
    const GxMeld& last = field.back();
    const bool reverse = isReverse();
    // Where sequences may not overlap, the weak end of the next must beat the strong end of the last.
    return {last, last.size(), last.getNumber(rule_.kaidanCanOverlap ? reverse : !reverse), reverse};
}

// The order of the tests is the precedence of the rules: an early true overrides everything below
// it, so moving a line changes which plays are legal.
[[gnu::always_inline]] inline bool GxGame::CanFollow(const GxMeld& meld, const ToBeat& toBeat) const {
    const auto& [last, size, numberLast, reverse] = toBeat;
    if (rule_.sunaArashi && checkSunaArashi(meld)) return true;
    if (fieldStatus.contains(FieldStatus::ONLY_333)) return false;
    // A play that is no counter falls through to the ordinary tests, whereas the next two statuses
    // settle the answer by themselves.
    if (fieldStatus.contains(FieldStatus::KAKUMEI_GAESHI) && checkKakumeiGaeshi(meld, &last)) return true;
    if (fieldStatus.contains(FieldStatus::_999_GAESHI)) return check999Gaeshi(meld);
    if (fieldStatus.contains(FieldStatus::_4TOME)) return check4Tome(meld, &last);
    if (meld.type != last.type || (meld.type != GxMeld::Type::SINGLE && meld.size() != size)) return false;
    // Stands before the locks, so a spade three that qualifies ignores them.
    if (rule_.spade3 && checkSpadeThree(meld, &last)) return true;

    if (fieldStatus.contains(FieldStatus::SHIBARI_SUIT) && !checkMeldShibari(meld, shibariSuit)) return false;
    if (fieldStatus.contains(FieldStatus::SHIBARI_NUMBER) && !checkMeldKazuShibari(meld, numberLast, reverse)) {
        return false;
    }
    // Stands after the locks, so a play one step weaker must still keep to them, and before the
    // strength test, which it would fail.
    if (rule_.downNumber && checkDownNumber(&last, meld, reverse)) return true;
    return checkNumber(numberLast, meld.getNumber(reverse), reverse);
}

bool GxGame::IsLegal(const GxPlayer& player, const GxMove& move) const {
    if (move.action == Action::PASS) return !field.empty();
    if (move.action != Action::MELD) return false;
    const MeldList& melds = player.GetMelds();
    return std::ranges::find(melds, move.meld) != melds.end() && CanFollow(move.meld);
}

// Also decides whether logged answers are accepted in a replay. A CardSet drops duplicates, so a
// list naming one card twice gives a set of size 1 against a list of 2 and is refused.
bool GxGame::IsLegal(const GxPlayer& player, const CardList& cards, int num, GetCardsType type) const {
    const CardSet given(cards);
    if (given.size() != std::ssize(cards) || given.size() > num) return false;
    const bool isFull = given.size() == num;

    switch (type) {
        case GetCardsType::SWAP: return isFull && player.HasHand(given);
        // A poor rank only chooses among equally strong cards.
        case GetCardsType::SWAP_HINMIN:
            return isFull && player.HasHand(given) && HaveSameNumbers(given, getCardsHinmin(player, num));
        case GetCardsType::_7WATASHI: return (isFull || rule_.watashiNumManual) && player.HasHand(given);
        case GetCardsType::_10SUTE: return (isFull || rule_.suteNumManual) && player.HasHand(given);
        // These cards stand for numbers to name, so the hand is not consulted, and naming fewer
        // than num is allowed.
        case GetCardsType::_12BOMBER: return given.OnePerNumber() == given;
    }
    return false;
}

// Accepts a play exactly one step weaker in the suits of the last one: a 6 on a 7, or an 8 on a 7
// under reverse. Jokers are left out of the suit test.
bool GxGame::checkDownNumber(const GxMeld* meldLast, const GxMeld& meld, bool reverse) const {
    if (!meldLast || !rule_.downNumber || meld.type == GxMeld::Type::SEQ) return false;
    return NextStronger(meld.getNumber(false), reverse) == meldLast->getNumber(false) &&
           meldLast->cards.WholeSuits().contains(meld.cards.naturals());
}

// In a set a joker can fill a locked suit: with two suits locked, one matching card and a joker
// make 2 and pass. In a sequence jokers add nothing.
bool GxGame::checkMeldShibari(const GxMeld& meld, const SuitList& suitList) {
    int matches = meld.type == GxMeld::Type::SEQ ? 0 : meld.getJkNum();
    for (const GxCard::Suit suit : suitList) matches += (meld.cards & CardSet::Of(suit)).size();
    return matches >= suitList.size();
}

// The step must be exact: after 8 this takes 9, or 7 under reverse. A joker passes here and still
// has to pass checkNumber in CanFollow.
bool GxGame::checkMeldKazuShibari(const GxMeld& meld, Number numberLast, bool rankReverse) {
    if (meld.type == GxMeld::Type::SEQ) return false;
    const Number number = meld.getNumber(false);
    return number == Number::JK || number == NextStronger(numberLast, rankReverse);
}

bool GxGame::checkShibariSuit(const GxMeld& meld, const GxMeld* meldLast, SuitList* suitsResult,
                              bool shibariKazu) const {
    if (!rule_.shibari || is666() || !meldLast) return false;
    // Without shibariSuit, a suit lock can still come from shibariGeki, provided the caller
    // reports a number lock through shibariKazu.
    if (!rule_.shibariSuit && !(rule_.shibariGeki && shibariKazu)) return false;
    if (meldLast->type == GxMeld::Type::PAIR && meldLast->size() >= largeSetSize) return false;

    const CardSet common = meld.cards & meldLast->cards.WholeSuits();
    if (common.empty()) return false;
    if (meld.type == GxMeld::Type::PAIR) {
        if (rule_.ryouShiba == GxRuleNew::EnumRyouShiba::OFF) return false;
        // ON demands that all the cards match. Otherwise a partial match is enough, so hearts and
        // clubs on hearts and spades locks hearts alone.
        if (rule_.ryouShiba == GxRuleNew::EnumRyouShiba::ON && common != meld.cards) return false;
    } else if (meld.getJkNum() > 0 || meldLast->getJkNum() > 0) {
        return false;
    }

    // Written after every test has passed, so a false result leaves the caller's list untouched.
    // Null means the caller wants just the answer.
    if (suitsResult) {
        for (const GxCard card : common) suitsResult->Add(card.suit());
    }
    return true;
}

// Mirrors the suit test: under shibariGeki, a suit lock already on the field opens the way to a
// number lock.
bool GxGame::checkShibariNumber(const GxMeld& meld, const GxMeld* meldLast, bool reverse) const {
    if (!rule_.shibari || is666()) return false;
    if (!rule_.shibariKazu && !(rule_.shibariGeki && fieldStatus.contains(FieldStatus::SHIBARI_SUIT))) return false;
    if (!meldLast || meldLast->type == GxMeld::Type::SEQ) return false;
    return meld.getNumber(false) == NextStronger(meldLast->getNumber(false), reverse);
}

int GxGame::GetShibariCountMax() const {
    return std::max(std::ranges::max(shibariCount), shibariCountNumber);
}

// meldLast matters to the spade three test alone. The strongest number follows the kakumei
// argument, and 11-back is not considered.
bool GxGame::checkKinshiAgari(const GxMeld& meld, bool kakumei, const GxMeld* meldLast) const {
    if (!rule_.kinshi) return false;

    const Number strongest = kakumei ? Number::_03 : Number::_02;
    const bool isSetOfStrongest = meld.type != GxMeld::Type::SEQ && meld.getNumber(false) == strongest;
    if (rule_.kinshi2or3 == Kinsh::NORMAL && isSetOfStrongest) return true;
    // HARD reaches further than NORMAL: a sequence containing 02 is forbidden here, while NORMAL
    // stops just sets of that number.
    if (rule_.kinshi2or3 == Kinsh::HARD && meld.containsNumber(strongest, rule_.IsJkKoukaAll())) return true;

    if (rule_.kinshi8giri && check8giri(meld)) return true;
    if (rule_.kinshiJback && checkJback(meld)) return true;

    if (rule_.kinshiJk == Kinsh::HARD && !meld.cards.jokers().empty()) return true;
    if (rule_.kinshiJk == Kinsh::NORMAL && meld.cards.naturals().empty()) return true;

    // HARD forbids ending on a lone spade three whatever it was played on; the other active
    // setting needs checkSpadeThree to hold against meldLast.
    if (rule_.kinshiSupe3 == Kinsh::HARD && meld.cards == GxCard::S03) return true;
    return rule_.kinshiSupe3 != Kinsh::OFF && checkSpadeThree(meld, meldLast);
}

}  // namespace gorvex
