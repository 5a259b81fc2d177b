// The lesson's table and its answers to the engine.
#include "match/tutorial/tutorial_controller.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "ads/ad_manager_app.h"
#include "kit/create_template.h"
#include "kit/transition_scene.h"
#include "kit/utility.h"
#include "options/windows/window_config.h"
#include "options/windows/window_rule.h"
#include "platform/core/device.h"
#include "platform/core/text.h"
#include "progress/icon_cache.h"
#include "progress/npc_manager.h"
#include "progress/user_name.h"

namespace gorvex {
namespace {

// The most engine steps that one ProsessGame call may take. A phase that never comes then ends in
// an exception, not in an endless loop.
constexpr int processLimit = 102;

[[noreturn]] void RaiseNotImplemented(std::string_view what) {
    throw std::logic_error(fmt::format("{} is not implemented in the tutorial", what));
}

}  // namespace

// The number table runs by strength from three, so the ace and the two come last: _03 has index 0
// and gives "３". The joker is answered first, as neither table has an entry for it. An index
// outside a table throws through at().
std::string TutorialController::CardToString(GxCard card) {
    static constexpr std::array suitMap{"♠", "♣", "♥", "♦"};
    static constexpr std::array numberMap{"３",   "４",   "５",   "６",   "７", "８", "９",
                                          "１０", "１１", "１２", "１３", "１", "２"};
    if (card.isJK()) return "ジョーカー";
    const size_t strength = static_cast<size_t>(card.number()) - static_cast<size_t>(GxCard::Number::_03);
    return std::string(suitMap.at(static_cast<size_t>(card.suit()))) + numberMap.at(strength);
}

void TutorialController::ExitTutorial() {
    const std::string before = TransitionScene::GetHistory(1);
    // Without an earlier screen in the history, the lesson leaves to the title.
    TransitionScene::LoadLevel(before.empty() ? "Title" : before, false);
}

void TutorialController::OnButtonRule() {
    // The button can be pressed before the game exists, and the window needs the game's rules.
    if (!game_) return;
    // TutorialRuleButton waits on this reference: setting it here is what tells that step that the
    // player has opened the rules.
    windowRule_ = CreateTemplate::Create<WindowRuleTutorial>(windowRuleTemplate);
    windowRule_->Open(game_->rule());
}

void TutorialController::OnButtonConfig() {
    CreateTemplate::Create<WindowConfigTutorial>(windowConfigTemplate)->Open();
}

void TutorialController::Wake() {
    CardSprite::SetSpNameReverse(CardSprite::spNameReversePrime);
}

void TutorialController::Start() {
    AdManagerApp::instance()->SetVisible(false);
    StartRoutine(Tutorial());
}

void TutorialController::OnDestroy() {
    if (game_) game_->ClearReference();
    game_.reset();
}

bool TutorialController::debugSkip() const {
    return _debugSkip && IsDebugBuild();
}

void TutorialController::CreateGame() {
    game_ = std::make_unique<GxGame>();
    // Registers this controller as the listener, through which the engine asks for moves, swapped
    // cards and the seed, and reports its events.
    game_->init(GxRuleNew(), *this);
    // Fixes the seat order that everything else counts on: the AIs, the infos, the views and the
    // scripted hands are all found by position in this list.
    std::ranges::sort(game_->players, {}, &GxPlayer::id);
    for (const GxPlayer* player : game_->players) {
        ais_.emplace_back(std::make_unique<GxAI>())->Reset(*game_, *player, GxAI::Type::None);
    }
}

void TutorialController::CreatePlayerInfos() {
    const int playerNum = game_->rule().playerNum;
    const auto& opponents = NpcManager::instance().npcData().datas;
    for (size_t seat = 0; seat < game_->players.size(); ++seat) {
        const PlayerInfoPtr& info = playerInfos_.emplace_back(std::make_shared<PlayerInfo>());
        GxPlayer& player = *game_->players[seat];
        if (seat == 0) {
            info->SetOwn(*game_, player, UserName::userName(), IconCache::instance().GetIcon(), 0);
        } else {
            // Seat 0 is the user, so seat 1 takes opponent 0, and so on. Too few opponents in the
            // data throw here.
            info->SetNpc(*game_, player, opponents.at(seat - 1));
        }
        PlayerInfoView& view = *playerViews.at(seat);
        view.SetActive(true);
        view.SetPlayerInfo(info, false);
        view.SetPlayerNum(playerNum, playerNum);
    }
}

// As round 1 always ends: the seats finish in their order.
void TutorialController::PresetRound1() {
    game_->roundCount = 1;
    for (GxPlayer* player : game_->players) game_->SetRank(*player, false);
}

void TutorialController::ProsessGame(GxPhase phaseEnd) {
    for (int count = 0; count < processLimit; ++count) {
        // The phase is compared after the step has run, so at least one step is always taken.
        // Asking for the phase that ran last therefore goes on to its next occurrence.
        if (game_->process() == phaseEnd) return;
    }
    throw std::runtime_error(fmt::format("cnt={}", processLimit));
}

PlayerInfoView& TutorialController::ViewOf(const GxPlayer& player) const {
    return *playerViews.at(game_->IndexOf(player));
}

// Turns a word of the script into a move for the engine. The lowercase copy serves only to
// recognise "auto" and "pass"; card names are read from the text as written. A play must match one
// of the melds the player's hand offers, compared as a set, so the order of the names does not
// matter. If none matches, the exception shows both the script's text and the hand.
GxMove TutorialController::ScriptedMove(int playerIndex, const std::string& actionStr) const {
    const std::string action = Text::ToLower(actionStr);
    if (action == "auto") return ais_.at(playerIndex)->getAction();
    if (action == "pass") return GxMove::Pass();

    const GxPlayer& player = *game_->players.at(playerIndex);
    const CardSet cards = GxCard::GetCards(actionStr);
    for (const GxMeld& meld : player.GetMelds()) {
        if (meld.equalCards(cards)) return GxMove::Play(meld);
    }
    throw std::runtime_error(fmt::format("actionStr={}, hand={}", actionStr, GxCard::ArrayToString(player.hand())));
}

// Only takes notes while the engine runs. A cleared field sets a flag, and the special events
// queue their display for later. Events not listed are ignored.
void TutorialController::onEvent(GxEventId id) {
    switch (id) {
        case GxEventId::CLEAR_FIELD: clearField_ = true; break;
        case GxEventId::JBACK:
            chainAnimeQueue_.emplace_back([this] {
                // The state is read when the queued action runs, not when the event arrives.
                fieldStatus->Active(GxFieldStatus::JBACK, *game_, game_->is11Back(), false);
                popup->Add(GxEventId::JBACK, game_->isKakumei());
            });
            break;
        case GxEventId::KAKUMEI:
            chainAnimeQueue_.emplace_back([this] {
                fieldStatus->Active(GxFieldStatus::KAKUMEI, *game_, game_->isKakumei(), false);
                popup->Add(GxEventId::KAKUMEI, game_->isKakumei());
            });
            break;
        case GxEventId::HATIGIRI:
            chainAnimeQueue_.emplace_back([this] { popup->Add(GxEventId::HATIGIRI, false); });
            break;
        default: break;
    }
}

std::optional<CardList> TutorialController::getCards(int /*actionId*/, GxPlayer& player, int /*num*/,
                                                     GxGetCardsType /*type*/) {
    // The swap must be entered for this player before the engine asks, or at() throws.
    return swapCards_.at(&player);
}

void TutorialController::OnSwap(GxPlayer& player1, GxPlayer& player2, const CardList& cards1, const CardList& cards2) {
    // Keeps sprites, not just cards: those of cards1 come from the hand view of player1, those of
    // cards2 from that of player2.
    swapInfos_.push_back(
        {.spsFugo = ViewOf(player1).tefuda->GetCards(cards1), .spsHinmin = ViewOf(player2).tefuda->GetCards(cards2)});
}

// Replaces the hands with the scripted ones and rebuilds cardsAll from them, so dealCardsStr_ must
// be filled before the engine deals.
void TutorialController::OnDeal() {
    CardList& all = game_->cardsAll;
    all.clear();
    for (size_t seat = 0; seat < game_->players.size(); ++seat) {
        const CardList hand = GxCard::GetCards(dealCardsStr_.at(seat));
        game_->players[seat]->ClearHand();
        game_->players[seat]->AddHand(hand);
        all.insert(all.end(), hand.begin(), hand.end());
    }
    // Sorting puts equal cards side by side, so one pass over neighbours finds a card dealt twice,
    // within a hand or across seats. If seats 0 and 2 both hold ♦３, the deal throws and names it.
    std::ranges::sort(all);
    if (const auto twice = std::ranges::adjacent_find(all); twice != all.end()) {
        throw std::runtime_error(fmt::format("confrict card={}", twice->ToString()));
    }
}

void TutorialController::OnWatashi(GxPlayer& /*playerFrom*/, GxPlayer& /*playerTo*/, const CardList& /*cards*/) {
    RaiseNotImplemented("OnWatashi");
}

void TutorialController::OnSute(GxPlayer& /*player*/, const CardList& /*cards*/) {
    RaiseNotImplemented("OnSute");
}

void TutorialController::OnBomber(const std::vector<GxCard::Number>& /*numbers*/,
                                  const std::vector<GxBombedHand>& /*dic*/) {
    RaiseNotImplemented("OnBomber");
}

void TutorialController::OnSekigae() {
    RaiseNotImplemented("OnSekigae");
}

}  // namespace gorvex
