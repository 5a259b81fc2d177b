// Recognising the special plays of the house rules. Nothing here changes the table.
#include <algorithm>

#include "engine/gx_game.h"

namespace gorvex {
namespace {

using Number = GxCard::Number;
using Type = GxMeld::Type;

// Plays below this size turn the order through the three-card rules alone, which checkKakumei
// tries separately.
constexpr int kakumeiSize = 4;

}  // namespace

// CheckNumAll needs at least one real card of the number, so jokers alone never make the set. When
// IsJkKoukaAll() holds, S07, H07 and a joker count as three sevens; otherwise the joker spoils the
// set. The size must match exactly.
bool GxGame::IsSetOf(const GxMeld& meld, Number number, int size) const {
    return meld.CheckNumAll(number, rule_.IsJkKoukaAll()) && meld.size() == size;
}

// Whether the play sets off the effect of a number that it holds.
bool GxGame::Triggers(const GxMeld& meld, Number number) const {
    // While is666() holds, no number sets off its effect, and a sequence does so only under
    // kaidanKouka.
    if (is666() || (meld.type == Type::SEQ && !rule_.kaidanKouka)) return false;
    return meld.containsNumber(number, rule_.IsJkKoukaAll());
}

bool GxGame::checkSunaArashi(const GxMeld& meld) const {
    return rule_.sunaArashi && !is666() && IsSetOf(meld, Number::_03, 3);
}

// An empty field gives a null meldLast, which must be tested before it is read. Comparing the
// whole card set with S03 also rules out any larger play that contains it.
bool GxGame::checkSpadeThree(const GxMeld& meld, const GxMeld* meldLast) const {
    return rule_.spade3 && !is666() && meldLast && meld.cards == GxCard::S03 && meldLast->size() == 1 &&
           meldLast->cards.front().isJK();
}

// This does not ask is666() itself; checkKakumei does so before it calls here.
bool GxGame::check777(const GxMeld& meld) const {
    return rule_.kakumei && rule_._777 && IsSetOf(meld, Number::_07, 3);
}

bool GxGame::check666(const GxMeld& meld) const {
    return rule_.kakumei && rule_._666 && IsSetOf(meld, Number::_06, 3);
}

bool GxGame::check999(const GxMeld& meld) const {
    return rule_.kakumei && rule_._999 && IsSetOf(meld, Number::_09, 3);
}

// While the status is set, three sixes count even if the _666 option is off. The kakumei switch is
// left to checkKakumei.
bool GxGame::check999Gaeshi(const GxMeld& meld) const {
    return fieldStatus.contains(FieldStatus::_999_GAESHI) && IsSetOf(meld, Number::_06, 3);
}

bool GxGame::checkKakumei(const GxMeld& meld) const {
    if (!rule_.kakumei || is666() || meld.type == Type::SINGLE) return false;
    // Short plays are settled before the kakumeiJk test, so a joker in a set of three is judged by
    // IsJkKoukaAll() instead. S07, H07 and a joker can therefore pass where S05, H05, D05 and a
    // joker are refused.
    if (meld.size() < kakumeiSize) return check999(meld) || check999Gaeshi(meld) || check666(meld) || check777(meld);
    if (!rule_.kakumeiJk && meld.getJkNum() > 0) return false;
    return meld.type == Type::PAIR ? rule_.kakumeiPair : rule_.kakumeiKaidan;
}

// The answer must be as large as the play it beats: four cards on four, not five on four. It must
// also be a revolution in its own right, so every option in checkKakumei applies here too.
bool GxGame::checkKakumeiGaeshi(const GxMeld& meld, const GxMeld* meldLast) const {
    return rule_.kakumeiGaeshi == GxRuleNew::EnumKakumeiGaeshi::ANYTHING &&
           fieldStatus.contains(FieldStatus::KAKUMEI_GAESHI) && meldLast && meld.size() >= kakumeiSize &&
           meld.size() == meldLast->size() && checkKakumei(meld);
}

// Two fours are needed for each card on the field: a pair of fours stops a single, and four of
// them stop a pair.
bool GxGame::check4Tome(const GxMeld& meld, const GxMeld* meldLast) const {
    return rule_._4tome && fieldStatus.contains(FieldStatus::_4TOME) && meldLast && !is666() &&
           IsSetOf(meld, Number::_04, 2 * meldLast->size());
}

// One 8 anywhere in the play is enough, unlike the checks built on IsSetOf. In a sequence 7-8-9
// the 8 counts if kaidanKouka is on.
bool GxGame::check8giri(const GxMeld& meld) const {
    return rule_.hatigiri && Triggers(meld, Number::_08);
}

bool GxGame::check7Watashi(const GxMeld& meld) const {
    return rule_._7Watashi && Triggers(meld, Number::_07);
}

bool GxGame::check10Sute(const GxMeld& meld) const {
    return rule_._10Sute && Triggers(meld, Number::_10);
}

bool GxGame::check12Bomber(const GxMeld& meld) const {
    return rule_._12Bomber && Triggers(meld, Number::_12);
}

bool GxGame::checkJback(const GxMeld& meld) const {
    return rule_.jBack && Triggers(meld, Number::_11);
}

// Going through checkJback makes this depend on the jBack option as well, and excludes it while
// is666() holds.
bool GxGame::checkJreturn(const GxMeld& meld) const {
    return rule_.jReturn && checkJback(meld) && meld.type == Type::PAIR && IsSetOf(meld, Number::_11, 3);
}

// The general switch comes first: with it off, the settings for 9 and 12 are not looked at.
GxGame::Reversal GxGame::checkReverse(const GxMeld& meld) const {
    if (!rule_.reverse) return {};
    return {._9Reverse = rule_._9Reverse && Triggers(meld, Number::_09),
            ._12Reverse = rule_._12Reverse && Triggers(meld, Number::_12)};
}

GxGame::Skips GxGame::checkSkip(const GxMeld& meld) const {
    if (!rule_.skip) return {};
    return {._5Skip = rule_._5Skip && Triggers(meld, Number::_05),
            ._13Skip = rule_._13Skip && Triggers(meld, Number::_13)};
}

// Exactly two nines are wanted; three of them belong to check999.
bool GxGame::check99Sya(const GxMeld& meld) const {
    return rule_._99Sya && !is666() && IsSetOf(meld, Number::_09, 2);
}

bool GxGame::check66(const GxMeld& meld) const {
    return rule_._66 && !is666() && IsSetOf(meld, Number::_06, 2);
}

bool GxGame::IsEmperor(const GxMeld& meld) const {
    if (!rule_.kaidan || !rule_.emperor || meld.type != Type::SEQ) return false;
    // Jokers count as the cards they stand for, hence the mapped cards.
    return meld.MappedCards().WholeSuits().size() == GxCard::naturalCount;
}

// Counts how strongly the play sets off an effect. S05, H05 and a joker give 2 when jkKouka is
// OFF, because real cards alone count, and 3 under any other setting. In a sequence a joker counts
// only if it is mapped to the target number.
int GxGame::GetNumEffect(const GxMeld& meld, Number numberTarget) const {
    const CardSet targets = CardSet::Of(numberTarget);
    if (rule_.jkKouka == GxRuleNew::EnumJkKouka::OFF) return (meld.cards & targets).size();
    if (meld.type == Type::PAIR) return (meld.cards & (targets | CardSet::Jokers())).size();
    return (meld.MappedCards() & targets).size();
}

// Both effects add up: a sequence with one 5 and one 13, both active, gives 1 + 1 = 2.
int GxGame::GetSkipNum(const GxMeld& meld) const {
    const Skips skips = checkSkip(meld);
    return (skips._5Skip ? GetNumEffect(meld, Number::_05) : 0) + (skips._13Skip ? GetNumEffect(meld, Number::_13) : 0);
}

}  // namespace gorvex
