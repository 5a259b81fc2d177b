/*
 * Fills a seat's record from the user's data or from a roster entry, then ties it to the engine's
 * player through Bind. The engine's player is only pointed to, not owned.
 */
#include "match/seats/player_info.h"

namespace gorvex {

void PlayerInfo::SetOwn(const GxGame& game, GxPlayer& gxPlayer, std::string name, TexturePtr icon, int level) {
    id_ = ownId;
    name_ = std::move(name);
    icon_ = std::move(icon);
    level_ = level;
    handicap_ = false;
    Bind(game, gxPlayer, GxAI::Type::None);
}

void PlayerInfo::SetNpc(const GxGame& game, GxPlayer& gxPlayer, const NpcXls::Data& npcData) {
    id_ = npcData.id;
    name_ = npcData.name;
    icon_ = npcData.LoadIcon();
    level_ = npcData.level;
    handicap_ = npcData.handicap;
    Bind(game, gxPlayer, static_cast<GxAI::Type>(npcData.aiType));
}

void PlayerInfo::Bind(const GxGame& game, GxPlayer& gxPlayer, GxAI::Type type) {
    gxPlayer_ = &gxPlayer;
    // The computer player is kept and reset when the record is bound again; it is made anew only
    // after Deipose.
    if (!ai_) ai_ = std::make_unique<GxAI>();
    ai_->Reset(game, gxPlayer, type);
}

void PlayerInfo::Deipose() {
    // Name, level and id stay, so a panel that still holds the record can go on reading them.
    icon_.reset();
    gxPlayer_ = nullptr;
    if (ai_) ai_->Dispose();
    ai_.reset();
}

}  // namespace gorvex
