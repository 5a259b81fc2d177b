// Who sits where: the seat records, their panels, and how both change between rounds.
#include <algorithm>
#include <map>

#include "match/control/game_control.h"
#include "match/control/seat_change_memo.h"
#include "progress/icon_cache.h"
#include "progress/npc_manager.h"
#include "progress/user_name.h"

namespace gorvex {
namespace {

constexpr float slideTime = 1;

// Returns indexes into table.playerViews, with the user's panel 0 in front. The two layouts differ
// for the same count: three players get 0, 1, 3 with isLayoutPrime and 0, 1, 5 without. A count
// outside 2 to 5 leaves the user's panel alone.
std::vector<int> PanelsFor(int playerNum, bool isLayoutPrime) {
    using Panels = std::vector<int>;
    switch (playerNum) {
        case 2: return isLayoutPrime ? Panels{0, 2} : Panels{0, 3};
        case 3: return isLayoutPrime ? Panels{0, 1, 3} : Panels{0, 1, 5};
        case 4: return isLayoutPrime ? Panels{0, 1, 2, 3} : Panels{0, 1, 3, 5};
        case 5: return isLayoutPrime ? Panels{0, 4, 5, 6, 7} : Panels{0, 1, 2, 4, 5};
        default: return {0};
    }
}

// Where each record is shown.
std::map<PlayerInfoPtr, Vec3> PlacesOf(const std::vector<Ref<PlayerInfoView>>& views) {
    std::map<PlayerInfoPtr, Vec3> places;
    for (const auto& view : views) places[view->playerInfo()] = view->node().position();
    return places;
}

}  // namespace

// Turns the engine's order until the user is first and keeps who follows whom: A, B, user, C
// becomes user, C, A, B. The code below relies on index 0 being the user.
void GameControl::SetPlayers() {
    players_ = game_.players;
    std::ranges::rotate(players_, std::ranges::find_if(players_, IsUser));
}

// Records run parallel to players_. The roster leaves out the user, so the opponent in seat i is
// roster entry i - 1.
void GameControl::CreatePlayerInfos() {
    const auto& npcs = NpcManager::instance().LoadNpcDatas(static_cast<int>(players_.size()) - 1);
    playerInfos_.clear();
    for (size_t i = 0; i < players_.size(); ++i) {
        PlayerInfo& info = *playerInfos_.emplace_back(std::make_shared<PlayerInfo>());
        if (i == 0) {
            info.SetOwn(game_, playerUser(), UserName::userName(), IconCache::instance().GetIcon(), 0);
        } else {
            info.SetNpc(game_, *players_[i], *npcs.at(i - 1));
        }
    }
}

void GameControl::CreatePlayerViews() {
    CreatePlayerViewsSub(static_cast<int>(playerInfos_.size()));
    // Panels outside the chosen layout are switched off here; CreatePlayerViewsSub by itself only
    // picks the list.
    for (const auto& view : table.playerViews) view->SetActive(std::ranges::count(playerViews_, view) > 0);
    SetPlayerInfoInViews();
}

void GameControl::CreatePlayerViewsSub(int playerNum) {
    playerViews_.clear();
    for (const int index : PanelsFor(playerNum, isLayoutPrime)) playerViews_.push_back(table.playerViews.at(index));
}

// Pairs record i with panel i, so playerViews_ must hold at least as many entries as playerInfos_;
// at() throws otherwise.
void GameControl::SetPlayerInfoInViews() {
    for (size_t i = 0; i < playerInfos_.size(); ++i) playerViews_.at(i)->SetPlayerInfo(playerInfos_[i], false);
    SetPlayersRank(true);
}

void GameControl::SetPlayersRank(bool skip) {
    for (const auto& view : playerViews_) {
        view->SetPlayerNum(game_.rule().playerNum, playerNumZenkai_);
        view->SetRank(game_, skip);
    }
}

PlayerInfoPtr GameControl::GetPlayerInfo(const GxPlayer& player) const {
    const auto found = std::ranges::find(playerInfos_, player.id, &PlayerInfo::gxId);
    return found == playerInfos_.end() ? nullptr : *found;
}

// Returns null for a null player or one without a panel. Waiting panels are passed over before
// their record is read.
Ref<PlayerInfoView> GameControl::GetPlayerInfoView(const GxPlayer* player) const {
    for (const auto& view : playerViews_) {
        if (player && !view->isWait() && view->playerInfo()->gxId() == player->id) return view;
    }
    return nullptr;
}

// Swaps at most one opponent between rounds of equal size. A GORVEX finish asks the roster for a
// level-up, a rank from HINMIN upwards in the enum for an ordinary change, and other ranks change
// nothing.
void GameControl::UpdateNpc() {
    const GxRank rank = playerUser().rank;
    const bool levelUp = rank == GxRank::GORVEX;
    if (!levelUp && rank < GxRank::HINMIN) return;
    const auto [oldNpc, newNpc] = NpcManager::instance().UpdateNpcData(levelUp);
    if (!newNpc) return;

    const auto replaced = std::ranges::find(playerInfos_, oldNpc->id, &PlayerInfo::id);
    // If the old opponent has no record, the index equals the size and at() throws instead of
    // reading past the end.
    const PlayerInfoPtr info = playerInfos_.at(replaced - playerInfos_.begin());
    // The record changes at once, while its panel follows in a queued step after the popup. It
    // must be looked up by the old id before this call.
    info->SetNpc(game_, *info->gxPlayer(), *newNpc);
    chainAnimeQueue_.emplace_back([this] { table.popup->AddChangeNpc(); });
    chainAnimeQueue_.emplace_back([this, info] {
        const auto view = GetPlayerInfoView(info->gxPlayer());
        view->SetPlayerInfo(info, true);
        animeTweens_.push_back(view->Get<MyTween>());
    });
}

// Brings the records and the roster in line with players_ after the number of seats has changed.
// Records that still have a player are kept, so their panels can slide to a new place instead of
// being rebuilt.
void GameControl::ChangePlayerInfos() {
    if (playerInfos_.size() == players_.size()) return;
    NpcManager& roster = NpcManager::instance();

    std::erase_if(playerInfos_, [&](const PlayerInfoPtr& info) {
        if (std::ranges::count(players_, info->gxPlayer()) > 0) return false;
        roster.RemoveNpcData(info->id());
        info->Deipose();
        return true;
    });
    // Going upwards keeps the insertion point inside the list, because the seats before k have
    // their records by then. Seat 3 is inserted at record 3 and roster entry 2.
    for (int k = 1; k < std::ssize(players_); ++k) {
        if (std::ranges::count(playerInfos_, players_[k], &PlayerInfo::gxPlayer) > 0) continue;
        const auto info = std::make_shared<PlayerInfo>();
        info->SetNpc(game_, *players_[k], *roster.InsertNpcData(k - 1));
        playerInfos_.insert(playerInfos_.begin() + k, info);
    }
    roster.Save();
}

// Runs as a queued step and queues two more: departing opponents animate out, then the rest move.
// The old panels are copied first because CreatePlayerViewsSub replaces playerViews_ at once.
void GameControl::ChangePlayerViews() {
    if (playerInfos_.size() == playerViews_.size()) return;
    const std::vector<Ref<PlayerInfoView>> oldViews = playerViews_;
    CreatePlayerViewsSub(static_cast<int>(playerInfos_.size()));

    chainAnimeQueue_.emplace_back([this, oldViews] {
        for (const auto& view : oldViews) {
            if (std::ranges::count(playerInfos_, view->playerInfo()) == 0) animeTweens_.emplace_back(view->AnimeOut());
        }
    });
    chainAnimeQueue_.emplace_back([this, oldViews] { MovePlayerViews(oldViews); });
}

void GameControl::MovePlayerViews(const std::vector<Ref<PlayerInfoView>>& oldViews) {
    // Positions are noted before panels are cleared and handed to other records; afterwards
    // nothing would tell where an opponent had been shown.
    const auto places = PlacesOf(oldViews);
    for (const auto& view : oldViews) {
        if (std::ranges::count(playerViews_, view) > 0) continue;
        view->SetActive(false);
        view->ClearPlayerInfo();
    }

    // The user's panel is 0 in each layout, so it stays put and the loop starts at 1.
    for (size_t k = 1; k < playerViews_.size(); ++k) {
        PlayerInfoView& view = *playerViews_[k];
        view.SetActive(true);
        view.SetPlayerInfo(playerInfos_[k], false);
        view.SetPlayerNum(playerViews_.front()->playerNum(), static_cast<int>(oldViews.size()));
        view.SetRank(game_, true);
        // A record that was on the table starts from its old place, a newcomer from posOutside,
        // and both slide to the panel's home.
        if (const auto place = places.find(playerInfos_[k]); place != places.end()) {
            view.node().SetPosition(place->second);
        } else {
            view.node().SetLocalPosition(view.posOutside);
        }
        SlideHome(view);
    }
}

// A panel's home is the origin of its parent, so the target is the same for each of them.
void GameControl::SlideHome(PlayerInfoView& view) {
    animeTweens_.emplace_back(MyTween::Add(view, slideTime).Move(Vec2{0, 0}));
}

// Changes seats within a round. The records are sorted into the new seating and shown in the same
// panels, then each moved panel is put where its record was and slides back. If A goes from panel
// 1 to panel 2, panel 2 starts at panel 1's place.
void GameControl::Sekigae() {
    // Running animations are skipped before the positions are read, as those positions become the
    // starting points of the slides.
    for (const auto& view : playerViews_) view->SkipAnime();
    const auto places = PlacesOf(playerViews_);
    const std::vector<PlayerInfoPtr> before = playerInfos_;

    SetPlayers();
    std::ranges::sort(playerInfos_, {},
                      [this](const auto& info) { return std::ranges::find(players_, info->gxPlayer()); });
    SetPlayerInfoInViews();
    for (size_t i = 0; i < playerInfos_.size(); ++i) {
        if (playerInfos_[i] == before[i]) continue;
        playerViews_[i]->node().SetPosition(places.at(playerInfos_[i]));
        SlideHome(*playerViews_[i]);
    }

    // A resumed round seats the opponents in the roster's order.
    std::vector<int> ids;
    for (const auto& info : playerInfos_) {
        if (!info->isOwn()) ids.push_back(info->id());
    }
    // Must come before Reorder, since it stores the roster's current order.
    SeatChangeMemo::Remember();
    NpcManager::instance().Reorder(ids);
}

}  // namespace gorvex
