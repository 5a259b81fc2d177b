// Rebuilding an interrupted round from its log.
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/engine_hooks.h"
#include "engine/gx_game.h"
#include "platform/core/base64.h"
#include "platform/core/device.h"

namespace gorvex {
namespace {

constexpr int replayStepLimit = 10002;

GxRuleNew CurrentRuleOr(const GxRuleNew& stored) {
    if (!Device::exists()) return stored;
    const auto& hook = EngineHooks::instance().currentRule;
    return hook ? hook() : stored;
}

}  // namespace

bool GxGame::initOnResume(GxEventListener& eventListener, ByteSpan resumeData, std::string_view version) {
    // However this ends, the host gets the table back and the log's bytes are let go.
    struct HandBack {
        GxGame& game;
        GxEventListener& host;
        ~HandBack() {
            game.listener = &host;
            game.resumeManager.DisposeR();
        }
    } const handBack{*this, eventListener};

    resumeManager.SetResumeData(resumeData, &eventListener);
    const GxGameResumeManager::RoundStart start = resumeManager.ReadInit(version);
    roundCount = start.roundCount;
    actionId = start.actionId;
    cardsRemoveHistory = start.cardsRemoveHistory;
    if (roundCount != 0) {
        const std::vector<GxGameResumeManager::Seat> seats = resumeManager.ReadPlayers(start.rule.playerNum);
        players.clear();
        playersRank.clear();
        for (const auto& [id, rank] : seats) {
            players.push_back(CreateSeat(id));
            players.back()->rank = rank;
            if (rank != Rank::NONE) playersRank[rank] = players.back();
        }
    }

    const bool isResume = !resumeManager.isEnd();
    init(isResume ? start.rule : CurrentRuleOr(start.rule), start.seed, start.isOverHand);
    if (isResume) Replay(resumeData);
    return isResume;
}

// The table logs the replayed answers like any others, so the new log grows into a copy of the old one.
void GxGame::Replay(ByteSpan resumeData) {
    listener = &resumeManager;
    try {
        for (int steps = 0; !resumeManager.isEnd(); ++steps) {
            if (steps == replayStepLimit) throw std::runtime_error(fmt::format("skip loopCnt={}", steps));
            if (process() == Phase::END_ROUND) throw std::runtime_error("answers after the end of the round");
        }
    } catch (const std::exception&) {
        std::throw_with_nested(std::runtime_error("resumeDataStr=" + Base64::Encode(resumeData)));
    }
}

}  // namespace gorvex
