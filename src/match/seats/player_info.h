// Who sits in a seat: the user or an opponent of the roster, with the engine's seat and its computer player.
#pragma once

#include <memory>
#include <string>

#include "engine/gx_ai.h"
#include "engine/gx_player.h"
#include "platform/graphics/texture.h"
#include "progress/npc_xls.h"

namespace gorvex {

class PlayerInfo {
public:
    static constexpr int ownId = 0;

    // The user gets a computer player too, so that automatic play can answer for every seat.
    void SetOwn(const GxGame& game, GxPlayer& gxPlayer, std::string name, TexturePtr icon, int level);
    void SetNpc(const GxGame& game, GxPlayer& gxPlayer, const NpcXls::Data& npcData);
    void Deipose();

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    const TexturePtr& icon() const { return icon_; }
    int level() const { return level_; }
    void SetLevel(int level) { level_ = level; }
    bool handicap() const { return handicap_; }
    bool isOwn() const { return id_ == ownId; }

    // Null, null and -1 while the record has no seat.
    GxPlayer* gxPlayer() const { return gxPlayer_; }
    GxAI* ai() const { return ai_.get(); }
    int gxId() const { return gxPlayer_ ? gxPlayer_->id : -1; }

private:
    void Bind(const GxGame& game, GxPlayer& gxPlayer, GxAI::Type type);

    int id_ = ownId;
    std::string name_;
    TexturePtr icon_;
    int level_ = 0;
    GxPlayer* gxPlayer_ = nullptr;
    std::unique_ptr<GxAI> ai_;
    bool handicap_ = false;
};

// Shared, because a panel still shows a record while that leaves the table.
using PlayerInfoPtr = std::shared_ptr<PlayerInfo>;

}  // namespace gorvex
