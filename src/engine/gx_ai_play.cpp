// Choosing a play: a plan that settles it outright, or else the legal plays narrowed step by step.
#include <algorithm>

#include "engine/gx_ai.h"
#include "engine/gx_game.h"

namespace gorvex {
namespace {

// A seat with no more cards than this is about to go out, and is worth breaking up the hand for.
constexpr int dangerousHandSize = 3;

// Removes nothing when that would leave no play.
template <class Play, class Test>
void RemoveUnlessAll(std::vector<Play>& plays, Test isRemoved) {
    if (!std::ranges::all_of(plays, isRemoved)) std::erase_if(plays, isRemoved);
}

}  // namespace

GxMove GxAI::GetActionSub() {
    CreateFlags();
    for (const MeldFlag& play : meldFlags_) {
        if (gorvex_->CanFollow(play.meld)) meldsResult_.push_back(&play);
    }
    if (meldsResult_.empty()) {
        sbDebug_.Add(",meldsResult.Count == 0");
        return GxMove::Pass();
    }
    TracePlays(",filterMeld", meldsResult_);

    CreatePreferences();
    CreateHandsEnemy();
    CreateMeldsKinshi();
    CreateMeldsKakumei();
    if (const MeldFlag* finish = GetMeldFinish()) return GxMove::Play(finish->meld);

    FilterMeldsFixKinshi();
    planB_ = GetMeldBetter(meldsResult_);
    if (Has(Type::Yowai)) {
        sbDebug_.Add(",GetMeldYowai");
        const MeldFlag* weakest = GetMeldYowai();
        return weakest ? GxMove::Play(weakest->meld) : GetActionSubPlanB();
    }

    CreateMeldsStrong();
    if (const MeldFlag* lead = Has(Type::NoTumi) ? nullptr : GetMeldTumi()) return GxMove::Play(lead->meld);
    if (const MeldFlag* play = Has(Type::NotKakumei) ? nullptr : GetMeldKakumei()) return GxMove::Play(play->meld);
    return NarrowCandidates();
}

GxMove GxAI::NarrowCandidates() {
    std::erase_if(meldsResult_, [](const MeldFlag* play) { return play->kakumei; });
    TracePlays(",RemoveMeldsKakumei", meldsResult_);

    RemoveMeldsNotBetter();
    if (const auto move = CheckMeldsResult(",RemoveMeldsNotBetter")) return *move;

    const bool savesStrongPlays = !Has(Type::StrongFirst);
    if (savesStrongPlays) {
        RemoveUnlessAll(meldsResult_, [](const MeldFlag* play) { return play->strong; });
        if (const auto move = CheckMeldsResult(",RemoveMeldsStrong")) return *move;
    }

    RemoveMeldsIfShibari();
    if (const auto move = CheckMeldsResult(",RemoveMeldsIfShibari")) return *move;

    // An 11-back ends with the field, so cards are valued in the order that holds afterwards.
    const bool jback = gorvex_->is11Back();
    if (savesStrongPlays && !jback) {
        RemoveUnlessAll(meldsResult_, [](const MeldFlag* play) { return play->strongAfterKakumei; });
        if (const auto move = CheckMeldsResult(",RemoveMeldsIfStrongAfterKakumei")) return *move;
    }
    TracePlays(",end of GetCardsSub", meldsResult_);
    return GxMove::Play(GetMeldBetter(meldsResult_, jback)->meld);
}

// The answer, once the narrowing has left fewer than two candidates.
std::optional<GxMove> GxAI::CheckMeldsResult(std::string_view step) {
    TracePlays(step, meldsResult_);
    if (meldsResult_.size() > 1) return std::nullopt;
    if (!meldsResult_.empty()) return GxMove::Play(meldsResult_.front()->meld);

    const GxPlayer* leader = gorvex_->playerLastMeld;
    const bool isDangerous = leader && leader->HandCount() > 0 && leader->HandCount() <= dangerousHandSize;
    if (!gorvex_->field.empty() && !isDangerous) return GxMove::Pass();
    sbDebug_.Add(",planB");
    return GetActionSubPlanB();
}

GxMove GxAI::GetActionSubPlanB() const {
    if (planB_) return GxMove::Play(planB_->meld);
    return gorvex_->field.empty() ? GxMove::Play(player_->GetMelds().at(0)) : GxMove::Pass();
}

void GxAI::FilterMeldsFixKinshi() {
    const GxRuleNew& rule = gorvex_->rule();
    if (!rule.kinshi) return;
    FilterMeldsFixKinshiSub(false);
    FilterMeldsFixKinshiSub(true);
    if (rule._7Watashi && !rule.watashiNumManual) FilterMeldsKinshiSuteWatashi(Number::_07, rule.kinshi7watashi);
    if (rule._10Sute && !rule.suteNumManual) FilterMeldsKinshiSuteWatashi(Number::_10, rule.kinshi10sute);
}

// Drops the plays that would leave only cards with which going out is forbidden.
void GxAI::FilterMeldsFixKinshiSub(bool isAfterKakumei) {
    const CardSet keepers = player_->handSet() - (isAfterKakumei ? cardFlags_.kinshiAfterKakumei : cardFlags_.kinshi);
    if (keepers.empty()) return;
    std::erase_if(meldsResult_, [&](const MeldFlag* play) {
        if ((isAfterKakumei && !play->kakumei) || !play->meld.cards.contains(keepers)) return false;
        sbDebug_.Add("\n,FilterMeldsFixKinshiSub(isAfterKakumei={}) meld={}", isAfterKakumei, play->meld);
        return true;
    });
}

// Drops the plays whose compulsory effect would empty the hand in a forbidden finish.
void GxAI::FilterMeldsKinshiSuteWatashi(Number number, bool isEffectForbidden) {
    std::erase_if(meldsResult_, [&](const MeldFlag* play) {
        if (!isEffectForbidden && !play->kinshi) return false;
        if (gorvex_->GetNumEffect(play->meld, number) + play->meld.size() < player_->HandCount()) return false;
        sbDebug_.Add("\n,FilterMeldsKinshiSuteWatashi(number={}) meld={}", number, play->meld);
        return true;
    });
}

// Keeps only plays of the hand's planned decomposition: no set or sequence is broken up and no joker spent.
void GxAI::RemoveMeldsNotBetter() {
    if (meldsResult_.empty()) return;
    meldsWork_.clear();
    for (const MeldFlag& play : meldFlags_) {
        if (!play.jk) meldsWork_.push_back(&play);
    }
    meldsBetter_.clear();
    AddMeldsBetter(meldsWork_);

    const MeldFlag* preferred = GetMeldBetter(meldsResult_);
    std::erase_if(meldsResult_,
                  [this](const MeldFlag* play) { return std::ranges::find(meldsBetter_, play) == meldsBetter_.end(); });
    if (meldsResult_.empty()) planB_ = preferred;
}

// Prefers the plays that complete a lock.
void GxAI::RemoveMeldsIfShibari() {
    const GxRuleNew& rule = gorvex_->rule();
    const GxMeld* last = gorvex_->MeldLast();
    if (!last || !rule.shibari || !(rule.shibariSuit || rule.shibariKazu)) return;
    if (gorvex_->GetShibariCountMax() < rule.ShibariCount() - 1) return;
    if (gorvex_->fieldStatus.contains(GxFieldStatus::SHIBARI_SUIT)) return;
    if (gorvex_->fieldStatus.contains(GxFieldStatus::SHIBARI_NUMBER)) return;

    RemoveUnlessAll(meldsResult_, [&](const MeldFlag* play) {
        return !gorvex_->checkShibariSuit(play->meld, last, nullptr, false) &&
               !gorvex_->checkShibariNumber(play->meld, last, gorvex_->isReverse());
    });
}

}  // namespace gorvex
