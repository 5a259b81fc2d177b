// Laying a play and applying its effects, in their one fixed order.
#include "engine/gx_game.h"

namespace gorvex {
namespace {

// A larger 8-cut cannot be stopped: it would take more than four 4s.
constexpr int largestStoppableCut = 2;

}  // namespace

// True when the field clears now.
bool GxGame::actionMeld(const GxMeld& meld, bool doKakumei) {
    playerCurrent->RemoveHand(meld.cards);
    RemoveCardsVisible(meld.cards);
    field.push_back(meld);
    // Taken after push_back, because adding a play invalidates pointers into the field. Null when
    // this play opened the field.
    const GxMeld* meldLast = field.size() > 1 ? &field[field.size() - 2] : nullptr;
    Raise(EventId::MELD);
    playerLastMeld = playerCurrent;
    // Read before ApplyKakumei and ApplyJback can turn the order round, so the down-number and
    // lock checks judge the play by the strength it was played under.
    const bool reverse = isReverse();

    const auto clearWith = [this](EventId id) {
        Raise(id);
        return checkNagare333();
    };
    if (checkSunaArashi(meld)) {
        Raise(EventId::SUNA_ARASHI);
        // Does not go through checkNagare333: the field clears at once instead of waiting for
        // another sandstorm.
        return true;
    }
    if (checkSpadeThree(meld, meldLast)) return clearWith(EventId::SPADE3);

    const bool stopsCut = check4Tome(meld, meldLast);
    if (stopsCut) Raise(EventId::_4TOME);
    if (IsEmperor(meld)) Raise(EventId::EMPEROR);
    if (checkDownNumber(meldLast, meld, reverse)) Raise(EventId::DOWN_NUMBER);
    ApplyReverse(meld);
    if (doKakumei && checkKakumei(meld)) {
        ApplyKakumei(meld);
        // Without the counter rule a revolution ends the field. With it the field stays open for
        // an answer, and the play goes on to the checks below.
        if (!rule_.KakumeiGaeshi()) return checkNagare333();
    }

    // A 4-stop still gets its reversal and revolution above, but none of the effects below.
    if (stopsCut) return checkNagare333();
    if (check8giri(meld)) return ApplyHatigiri(meld);
    if (check99Sya(meld)) return clearWith(EventId::_99SYA);
    if (check66(meld)) return clearWith(EventId::_66);

    ApplyJback(meld);
    ApplySkip(meld);
    ApplyShibari(meld, meldLast, reverse);
    return false;
}

// A sandstorm beats even a play that clears the field, so under that rule the field waits for one.
bool GxGame::checkNagare333() {
    if (rule_.sunaArashi) fieldStatus.Add(FieldStatus::ONLY_333);
    return !rule_.sunaArashi;
}

// Flips the order once even when both flags are set, since two toggles would cancel out. The 9
// then names the event.
void GxGame::ApplyReverse(const GxMeld& meld) {
    const Reversal reversal = checkReverse(meld);
    if (!reversal._9Reverse && !reversal._12Reverse) return;
    fieldStatus.Toggle(FieldStatus::REVERSE);
    Raise(reversal._9Reverse ? EventId::_9REVERSE : EventId::_12REVERSE);
}

void GxGame::ApplyKakumei(const GxMeld& meld) {
    EventId event = EventId::KAKUMEI;
    if (rule_.KakumeiGaeshi()) {
        // Must be tested before the Add below, or the first revolution on a field would already
        // count as a counter. clearField drops the status, so each field starts anew.
        if (fieldStatus.contains(FieldStatus::KAKUMEI_GAESHI)) event = EventId::KAKUMEI_GAESHI;
        fieldStatus.Add(FieldStatus::KAKUMEI_GAESHI);
    }
    preKakumei = isKakumei();
    fieldStatus.Toggle(FieldStatus::KAKUMEI);

    if (check777(meld)) {
        event = EventId::_777;
    } else if (check666(meld)) {
        fieldStatus.Add(FieldStatus::_666);
        event = EventId::_666;
    } else if (check999(meld)) {
        fieldStatus.Add(FieldStatus::_999_GAESHI);
        event = EventId::_999;
    } else if (check999Gaeshi(meld)) {
        fieldStatus.Remove(FieldStatus::_999_GAESHI);
        event = EventId::KAKUMEI_GAESHI;
    } else if (meld.type == GxMeld::Type::SEQ) {
        // A sequence raises two events, this one and then the plain revolution or counter. The
        // special sets above replace the event instead.
        Raise(EventId::KAIDAN_KAKUMEI);
    }
    Raise(event);
}

// True when the field clears now.
bool GxGame::ApplyHatigiri(const GxMeld& meld) {
    Raise(EventId::HATIGIRI);
    // With the 4-stop rule on, a cut of one or two cards leaves the field open under _4TOME, while
    // one of three goes straight to checkNagare333.
    if (!rule_._4tome || meld.size() > largestStoppableCut) return checkNagare333();
    fieldStatus.Add(FieldStatus::_4TOME);
    return false;
}

void GxGame::ApplyJback(const GxMeld& meld) {
    if (!checkJback(meld)) return;
    // A toggle, so a second 11-back on the same field restores the order.
    fieldStatus.Toggle(FieldStatus::JBACK);
    const bool jReturn = checkJreturn(meld);
    if (jReturn) fieldStatus.Add(FieldStatus::JRETURN);
    Raise(jReturn ? EventId::JRETURN : EventId::JBACK);
}

void GxGame::ApplySkip(const GxMeld& meld) {
    const Skips skips = checkSkip(meld);
    if (!skips._5Skip && !skips._13Skip) return;
    skipNum = GetSkipNum(meld);
    if (skips._5Skip) Raise(EventId::_5SKIP);
    if (skips._13Skip) Raise(EventId::_13SKIP);
    fieldStatus.Add(FieldStatus::_SKIP);
}

void GxGame::ApplyShibari(const GxMeld& meld, const GxMeld* meldLast, bool reverse) {
    // The suit comes first: under the strict lock a new suit lock lets the same play lock the number.
    const bool suitLocked = UpdateShibariSuit(meld, meldLast, reverse);
    const bool numberLocked = UpdateShibariNumber(meld, meldLast, reverse);
    if (!suitLocked && !numberLocked) return;

    // Looks at the locks in force, not just at this play's: a number lock added to an older suit
    // lock is announced as SHIBARI_GEKI alone.
    if (fieldStatus.contains(FieldStatus::SHIBARI_SUIT) && fieldStatus.contains(FieldStatus::SHIBARI_NUMBER)) {
        Raise(EventId::SHIBARI_GEKI);
    } else {
        Raise(numberLocked ? EventId::SHIBARI_NUMBER : EventId::SHIBARI_SUIT);
    }
}

// True when the play began or widened the suit lock.
bool GxGame::UpdateShibariSuit(const GxMeld& meld, const GxMeld* meldLast, bool reverse) {
    const bool wasLocked = fieldStatus.contains(FieldStatus::SHIBARI_SUIT);
    const int suitsBefore = shibariSuit.size();
    // Nothing is left to widen: a pair locked in two suits stops here, while a pair with one
    // locked suit goes on.
    if (wasLocked && suitsBefore >= meld.size()) return false;

    // UpdateShibariNumber has not counted this play yet, hence the + 1: with a ShibariCount of 2
    // and one following play so far, 1 + 1 reaches the limit and the number counts as locked.
    const bool locksNumber =
        fieldStatus.contains(FieldStatus::SHIBARI_NUMBER) ||
        (checkShibariNumber(meld, meldLast, reverse) && shibariCountNumber + 1 >= rule_.ShibariCount());
    if (!checkShibariSuit(meld, meldLast, &shibariSuit, locksNumber)) {
        shibariCount.fill(0);
        return false;
    }

    // checkShibariSuit has added this play's matching suits as candidates; those with too short a
    // run are taken out again. With a ShibariCount of 2, a suit followed once has count 1 and is
    // removed, and following it again makes 2 and locks it.
    for (const GxCard::Suit suit : GxCard::Suit4()) {
        int& count = shibariCount[static_cast<int>(suit)];
        count = shibariSuit.contains(suit) ? count + 1 : 0;
        if (count < rule_.ShibariCount()) shibariSuit.Remove(suit);
    }
    if (shibariSuit.empty()) return false;
    fieldStatus.Add(FieldStatus::SHIBARI_SUIT);
    // Keeping an existing lock at the same width is no news, so ApplyShibari announces nothing for
    // it.
    return !wasLocked || shibariSuit.size() > suitsBefore;
}

// True when the play began the number lock.
bool GxGame::UpdateShibariNumber(const GxMeld& meld, const GxMeld* meldLast, bool reverse) {
    if (fieldStatus.contains(FieldStatus::SHIBARI_NUMBER)) return false;
    if (!checkShibariNumber(meld, meldLast, reverse)) {
        shibariCountNumber = 0;
        return false;
    }
    // The run must be unbroken, as a play that does not follow resets it above. With a
    // ShibariCount of 2 the first following play returns false and the second locks.
    if (++shibariCountNumber < rule_.ShibariCount()) return false;
    fieldStatus.Add(FieldStatus::SHIBARI_NUMBER);
    return true;
}

}  // namespace gorvex
