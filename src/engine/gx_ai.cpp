/*
 * Frames each decision of the computer player: the old state is cleared, a chooser works out the
 * answer, and a check holds it against the table's rules. A throw from the chooser or the check
 * leads to a simpler plan B in release builds and is passed on in debug builds. Reset has to bind
 * a game and a seat first, since both entry points throw without a seat.
 */
#include "engine/gx_ai.h"

#include <algorithm>
#include <stdexcept>

#include "engine/gx_game.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "storage/bug_reporter.h"

namespace gorvex {

// Only pointers are kept, so the game and the player must outlive the binding. The number lists
// are worked out here once, so another rule set needs another Reset.
void GxAI::Reset(const GxGame& gorvex, const GxPlayer& player, Type type) {
    gorvex_ = &gorvex;
    player_ = &player;
    type_ = type;
    SetSuteWatashiNumbers();
}

void GxAI::Dispose() {
    *this = {};
}

// With kinshi and kinshi7watashi both on, _07 enters the first list only; with kinshi off, every
// number added enters both. For the 12, any setting but OFF counts as forbidden.
void GxAI::SetSuteWatashiNumbers() {
    suteWatashiNumbers_.clear();
    suteWatashiNotKinshiAgariNumbers_.clear();
    const GxRuleNew& rule = gorvex_->rule();
    const auto add = [&](Number number, bool isForbidden) {
        suteWatashiNumbers_.push_back(number);
        if (!(rule.kinshi && isForbidden)) suteWatashiNotKinshiAgariNumbers_.push_back(number);
    };
    if (rule._7Watashi) add(Number::_07, rule.kinshi7watashi);
    if (rule._10Sute) add(Number::_10, rule.kinshi10sute);
    if (rule._12Bomber) add(Number::_12, rule.kinshi12Bomber != GxRuleNew::EnumKinsh::OFF);
}

// Nothing carries over from one decision to the next.
void GxAI::BeginDecision() {
    // Callers run this outside their try block, so a missing seat is raised and never reaches plan
    // B, which needs the player.
    if (!player_) throw std::logic_error("the computer player has no seat");
    meldFlags_.clear();
    cardFlags_ = {};
    meldsResult_.clear();
    meldsBetter_.clear();
    cardsResult_.clear();
    planB_ = nullptr;
    sbDebug_.Restart(IsDebugBuild());
}

GxMove GxAI::getAction() {
    BeginDecision();
    sbDebug_.Add("hand={}\n", player_->hand());
    GxMove move;
    try {
        move = GetActionSub();
        // Checked inside the try, so an illegal answer takes the same way out as a fault in the
        // chooser.
        CheckAction(move);
        return move;
    } catch (const std::exception& error) {
        if (IsDebugBuild()) {
            Log::Debug(
                fmt::format("action={},result={}\n,{}", ToString(move.action), move.MeldText(), sbDebug_.text()));
            throw;
        }
        BugReporter::instance().AddLog(fmt::format("e.Message={}\ne.StackTrace=", error.what()));
        return GetActionSubPlanB();
    }
}

CardList GxAI::getCards(int swapNum, GxGetCardsType type) {
    BeginDecision();
    sbDebug_.Add("swapNum={},type={}\n,hand={}\n", swapNum, type, player_->hand());
    try {
        GetCardsSub(swapNum, type);
        CheckCards(swapNum, type);
    } catch (const std::exception& error) {
        if (IsDebugBuild()) {
            Log::Debug(sbDebug_.text());
            throw;
        }
        BugReporter::instance().AddLog(error);
        // Starts again from the whole hand, so nothing of a half-finished answer survives.
        GetCardsSubPlanB(swapNum, type);
    }
    // The chooser works from strongest to weakest; callers get id order.
    std::ranges::sort(cardsResult_);
    return cardsResult_;
}

void GxAI::CheckAction(const GxMove& move) const {
    switch (move.action) {
        case GxAction::THINKING: throw std::runtime_error("invalid thinking");
        case GxAction::PASS:
            // On an empty field the seat has to lead, so it may not pass.
            if (gorvex_->field.empty()) throw std::runtime_error("invalid pass");
            return;
        case GxAction::MELD:
            if (move.meld.cards.empty()) throw std::runtime_error("meld is null");
            // The meld must equal one of the plays listed for this decision, before the table is
            // asked whether it can follow.
            if (std::ranges::find(meldFlags_, move.meld, &MeldFlag::meld) == meldFlags_.end()) {
                throw std::runtime_error("don't have meld=" + move.meld.ToString());
            }
            if (!gorvex_->CanFollow(move.meld)) throw std::runtime_error("invalid meld=" + move.meld.ToString());
            return;
    }
    throw std::runtime_error("not supported action=" + ToString(move.action));
}

void GxAI::CheckCards(int swapNum, GxGetCardsType type) const {
    const int count = static_cast<int>(cardsResult_.size());
    const bool isExchange = type == GxGetCardsType::SWAP || type == GxGetCardsType::SWAP_HINMIN;
    // An exchange needs the exact number, while other types may fall short: asked for 3, a
    // _7WATASHI answer of 2 cards passes, but a SWAP of 2 throws.
    if (isExchange && count != swapNum) {
        throw std::runtime_error(fmt::format("invalid count swapNum={},cards.Count={}", swapNum, count));
    }
    if (count > swapNum) {
        throw std::runtime_error(fmt::format("count is over swapNum={},cards.Count={}", swapNum, count));
    }
    const bool keepsJokers = type == GxGetCardsType::SWAP_HINMIN && gorvex_->rule().swapWithoutJk;
    if (keepsJokers && std::ranges::any_of(cardsResult_, &GxCard::isJK)) throw std::runtime_error("exists jk");
}

void GxAI::TracePlays(std::string_view step, const Plays& plays) {
    if (!sbDebug_.isOn()) return;
    sbDebug_.Add("\n{}\n", step);
    for (const MeldFlag* play : plays) sbDebug_.Add("{}\n", play->meld);
}

}  // namespace gorvex
