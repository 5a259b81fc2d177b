// The start of a round, the phase stack, and the field.
#include "engine/gx_game.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/engine_hooks.h"
#include "platform/core/device.h"

namespace gorvex {
namespace {

// Without a Device the hook is not asked, and an unset hook counts as false too. Either way init
// then passes isOverHand as true.
bool IsOverHandDisabled() {
    if (!Device::exists()) return false;
    const auto& hook = EngineHooks::instance().isOverHandDisabled;
    return hook && hook();
}

}  // namespace

void GxGame::init(const GxRuleNew& rule, GxEventListener& eventListener) {
    listener = &eventListener;
    const int32_t seed = eventListener.getRandomSeed();
    init(rule, seed, !IsOverHandDisabled());
}

void GxGame::init(const GxRuleNew& rule, int32_t seed, bool isOverHand) {
    rule_.CopyFrom(rule);
    // Logged before initRound raises roundCount and empties cardsRemoveHistory. The Reality
    // shuffle gathers the deck from that history, so dealing the round again needs it as it stands
    // here.
    resumeManager.WriteInit({rule_, seed, roundCount, actionId, cardsRemoveHistory, isOverHand});
    random.Restart(seed);
    this->isOverHand = isOverHand;

    playerLastMeld = playerNext = playerCurrent = nullptr;
    ResetField();
    fieldStatus.clear();
    SetRanks();

    if (roundCount == 0) {
        CreateSeats();
        Push(Phase::START_GAME);
        return;
    }
    AdjustSeats();
    resumeManager.WritePlayers(players, playersRank);
    // After EndRound an INIT_ROUND is still on the stack. Without the clear, the push below would
    // leave a second deal buried under this round's phases.
    phaseStack.clear();
    Push(Phase::INIT_ROUND);
}

GxGame::Phase GxGame::process() {
    if (phaseStack.empty()) throw std::logic_error("phase stack is empty");
    const Phase phase = phaseStack.back();
    // Popped before it runs, so whatever the phase pushes goes on top, and the last push runs
    // first: initRound pushes START_ROUND and then START_SWAP, and the exchange comes before the
    // round starts.
    phaseStack.pop_back();

    switch (phase) {
        case Phase::START_GAME: Push(Phase::INIT_ROUND); break;
        case Phase::INIT_ROUND: initRound(); break;
        case Phase::TENPEN: ProcessTenpen(); break;
        case Phase::START_SWAP:
        case Phase::SWAP_DOUJI:
        case Phase::SWAP_MORAU:
        case Phase::SWAP_WATASU: Swap(phase); break;
        case Phase::START_ROUND:
            SetStartPlayer();
            Raise(EventId::START_ROUND);
            Push(Phase::START_TURN);
            break;
        case Phase::START_TURN:
            Raise(EventId::START_TURN);
            Push(Phase::ACTION);
            break;
        case Phase::ACTION: ProcessAction(); break;
        case Phase::_7WATASHI: process7Watashi(); break;
        case Phase::_10SUTE: process10Sute(); break;
        case Phase::_12BOMBER: process12Bomber(); break;
        case Phase::CLEAR_FIELD: clearField(); break;
        case Phase::END_TURN: EndTurn(); break;
        case Phase::END_ROUND: EndRound(); break;
        case Phase::END_GAME: break;
    }
    return phase;
}

GxGame::GxEventListener& GxGame::Host() const {
    if (!listener) throw std::logic_error("the table has no listener");
    return *listener;
}

// An empty answer means that the seat is not ready. It leaves no entry in the log, however often
// the seat is asked again.
std::optional<CardList> GxGame::getCards(GxPlayer& player, int num, GetCardsType type) {
    std::optional<CardList> cards = Host().getCards(actionId, player, num, type);
    if (cards) resumeManager.WriteGetCards(*cards);
    return cards;
}

void GxGame::RemoveCards(std::span<const GxCard> cards, bool visible) {
    // The new group keeps its own order at the front: [A, B] followed by C, D gives [C, D, A, B].
    // ShuffleCardsAllReality reads the list from the back to get the oldest card first.
    cardsRemoveHistory.insert(cardsRemoveHistory.begin(), cards.begin(), cards.end());
    if (visible) cardsRemoveVisible.insert(cardsRemoveVisible.end(), cards.begin(), cards.end());
}

void GxGame::RemoveCardsVisible(CardSet cards) {
    std::array<GxCard, GxCard::cardCount> list;
    RemoveCards({list.begin(), std::ranges::copy(cards, list.begin()).out}, true);
}

// Leaves fieldStatus alone: init empties it separately, while clearField has to carry some
// statuses over.
void GxGame::ResetField() {
    field.clear();
    shibariSuit.clear();
    shibariCount.fill(0);
    shibariCountNumber = 0;
    playersPass.clear();
}

void GxGame::clearField() {
    ResetField();
    const auto before = std::exchange(fieldStatus, {});
    for (const FieldStatus status : before) {
        const bool lastsTheRound =
            status == FieldStatus::KAKUMEI || status == FieldStatus::REVERSE || status == FieldStatus::_666;
        if (lastsTheRound) fieldStatus.Add(status);
    }
    // JRETURN itself is dropped here, so the next clearing finds a plain JBACK and removes it.
    if (before.contains(FieldStatus::JRETURN)) fieldStatus.Add(FieldStatus::JBACK);
    Raise(EventId::CLEAR_FIELD);
}

void GxGame::EndRound() {
    clearField();
    // clearField has kept a revolution, a reversed seat order and _666. They end here, before the
    // host hears of END_ROUND.
    fieldStatus.clear();
    Raise(EventId::END_ROUND);
    Push(Phase::INIT_ROUND);
}

}  // namespace gorvex
