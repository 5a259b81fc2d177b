/*
 * Maps engine events, plays and finishes to achievements and reports them to GameCenter. OnEvent
 * looks first for an achievement that counts for any seat, and turns to the human's own table only
 * if there is none. The perfect_ flag links the three entry points: OnEvent raises it when a round
 * begins, Meld drops it when an opponent plays, and OnFinish reads it, so the calls must arrive in
 * the order of play.
 */
#include "match/control/game_center_in_game.h"

#include <algorithm>

#include "progress/npc_manager.h"
#include "sync/game_center.h"

namespace gorvex {
namespace {

using Achievement = GameCenter::Achievement;

// The level itself qualifies, as the test is >=.
constexpr int strongLevel = 30;

// Those that count whoever is the current seat.
Achievement GetAchievement(GxEventId id, GxRank userRankZenkai) {
    if (id == GxEventId::TENPEN) return Achievement::RULE_TENPEN;
    // The rank is the human's, whoever caused the event: for any other rank this event earns
    // nothing.
    if (id == GxEventId::GEKOKUJYOU && userRankZenkai == GxRank::DAIHINMIN) return Achievement::RULE_GEKOKU;
    if (id == GxEventId::MIYAKOOTI && userRankZenkai == GxRank::GORVEX) return Achievement::RULE_MIYAKO;
    return Achievement::NONE;
}

Achievement GetAchievementUser(GxEventId id) {
    switch (id) {
        using enum GxEventId;
        case SPADE3: return Achievement::RULE_S3;
        case HATIGIRI: return Achievement::RULE_8;
        case KAKUMEI: return Achievement::RULE_KAKUMEI;
        case KAKUMEI_GAESHI: return Achievement::RULE_KAKUMEI_GAESHI;
        case JBACK: return Achievement::RULE_11;
        case SHIBARI_SUIT: return Achievement::RULE_SHIBARI;
        case SHIBARI_NUMBER: return Achievement::RULE_KAZUSHIBA;
        case SHIBARI_GEKI: return Achievement::RULE_GEKISHIBA;
        case KINSHI_AGARI: return Achievement::RULE_KINSHI;
        case _4TOME: return Achievement::RULE_44;
        case JRETURN: return Achievement::RULE_11s;
        case SUNA_ARASHI: return Achievement::RULE_333;
        case _7WATASHI: return Achievement::RULE_7;
        case _9REVERSE: return Achievement::RULE_9;
        case _12REVERSE: return Achievement::RULE_12;
        case _10SUTE: return Achievement::RULE_10;
        case _5SKIP: return Achievement::RULE_5;
        case _13SKIP: return Achievement::RULE_13;
        case _99SYA: return Achievement::RULE_99;
        case _999: return Achievement::RULE_999;
        case _666: return Achievement::RULE_666;
        case _777: return Achievement::RULE_777;
        case DOWN_NUMBER: return Achievement::RULE_DOWN;
        case EMPEROR: return Achievement::RULE_EMPEROR;
        case _66: return Achievement::RULE_66;
        case KAIDAN_KAKUMEI: return Achievement::RULE_KAIDAN_KAKUMEI;
        // Events outside the table are normal and end as NONE, which Report drops.
        default: return Achievement::NONE;
    }
}

void Report(Achievement achievement) {
    if (achievement != Achievement::NONE) GameCenter::instance()->ReportAchievementInGame(achievement);
}

}  // namespace

void GameCenterInGame::OnEvent(GxEventId eventCode, bool isUser, const GxGame& game, const GxPlayer& playerUser) {
    if (eventCode == GxEventId::INIT_ROUND) perfect_.SetValue(true);
    const Achievement forAnySeat = GetAchievement(eventCode, game.getRankZenkai(playerUser));
    // An opponent's TENPEN is therefore reported, while an opponent's KAKUMEI is not.
    Report(forAnySeat == Achievement::NONE && isUser ? GetAchievementUser(eventCode) : forAnySeat);
}

void GameCenterInGame::Meld(const GxMeld& meld, bool isUser) {
    if (isUser) {
        GameCenter::instance()->ReportAchievementInGameMai(meld.size());
    } else if (perfect_.value()) {
        // Only the first opposing play of a round writes the flag; later ones find it already
        // false.
        perfect_.SetValue(false);
    }
}

void GameCenterInGame::OnFinish(const GxPlayer& player, bool isUser) {
    // Only the human's finish in the top rank, GORVEX, goes further. Both achievements below can
    // come from the same finish.
    if (!isUser || player.rank != GxRank::GORVEX) return;
    if (perfect_.value()) Report(Achievement::PLAY_PERFECT);
    const auto isStrong = [](NpcManager::Npc npc) { return npc->level >= strongLevel; };
    // One opponent at the level is enough.
    if (std::ranges::any_of(NpcManager::instance().currentNpcs(), isStrong)) Report(Achievement::PLAY_LV30);
}

}  // namespace gorvex
