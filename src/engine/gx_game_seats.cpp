// Who sits where, who leads, and whose turn comes next.
#include <algorithm>
#include <stdexcept>

#include "engine/gx_game.h"
#include "platform/core/chance.h"

namespace gorvex {

void GxGame::SetRanks() {
    using enum GxRank;
    switch (rule_.playerNum) {
        case 2: ranks = {GORVEX, DAIHINMIN}; break;
        case 3: ranks = {GORVEX, HEIMIN, DAIHINMIN}; break;
        case 4: ranks = {GORVEX, FUGO, HINMIN, DAIHINMIN}; break;
        default: ranks = {GORVEX, FUGO, HEIMIN, HINMIN, DAIHINMIN}; break;
    }
    ranksReverse.assign(ranks.rbegin(), ranks.rend());
}

// A seat that has left is taken again, so that a table whose number of seats changes from round to round stays the same
// size; the seats in play keep their places, which the host holds on to.
GxPlayer* GxGame::CreateSeat(int id) {
    for (GxPlayer& seat : seats_) {
        if (std::ranges::count(players, &seat) > 0) continue;
        seat = GxPlayer(id);
        return &seat;
    }
    return &seats_.emplace_back(id);
}

void GxGame::CreateSeats() {
    players.clear();
    for (int id = 0; id < rule_.playerNum; ++id) players.push_back(CreateSeat(id));
    random.Shuffle(std::span(players));
}

void GxGame::AdjustSeats() {
    // The log records the resulting order, so a newcomer's place need not come from the round's generator.
    for (int count = static_cast<int>(players.size()); count < rule_.playerNum; ++count) {
        players.insert(players.begin() + Chance::Range(0, count), CreateSeat(count));
    }
    if (std::ssize(players) == rule_.playerNum) return;

    while (std::ssize(players) > rule_.playerNum) {
        GxPlayer* leaving = ChooseLeavingSeat();
        playersRank.erase(leaving->rank);
        std::erase(players, leaving);
    }
    std::vector<GxPlayer*> byId = players;
    std::ranges::sort(byId, {}, &GxPlayer::id);
    for (int id = 0; GxPlayer * player : byId) player->id = id++;
}

GxPlayer* GxGame::ChooseLeavingSeat() const {
    using enum GxRank;
    for (const Rank rank : {HEIMIN, HINMIN, FUGO, DAIHINMIN, GORVEX}) {
        for (GxPlayer* player : players) {
            if (player->rank == rank && player->id != GxPlayer::userId) return player;
        }
    }
    // Only seats that never played a round are left to choose from.
    return std::ranges::max(players, {}, &GxPlayer::id);
}

void GxGame::ChangeSeats() {
    using enum GxRank;
    using SekiGae = GxRuleNew::EnumSekiGae;
    if (roundCount < 2 || players.size() <= 2 || rule_.sekiGae == SekiGae::OFF) return;

    if (rule_.sekiGae == SekiGae::Random) {
        random.Shuffle(std::span(players));
    } else {
        std::array order{GORVEX, FUGO, HEIMIN, HINMIN, DAIHINMIN};
        if (rule_.sekiGae == SekiGae::H2F) std::ranges::reverse(order);
        // Newcomers sit right after the middle rank.
        const auto place = [&](const GxPlayer* player) {
            const Rank rank = getRankZenkai(*player);
            return std::pair(std::ranges::find(order, rank == NONE ? HEIMIN : rank), rank == NONE);
        };
        std::ranges::stable_sort(players, {}, place);
    }
    Host().OnSekigae();
}

void GxGame::SetStartPlayer() {
    GxPlayer* leader = nullptr;
    if (const std::optional<GxCard> startCard = rule_.GetStartCard()) {
        const auto holder = std::ranges::find_if(players, [&](GxPlayer* seat) { return seat->HasHand(*startCard); });
        if (holder != players.end()) leader = *holder;
    } else {
        leader = FindWorstZenkai();
    }
    // There is no previous result, or fixed hands left the start card out.
    playerCurrent = leader ? leader : players[random.Next(static_cast<int>(players.size()))];
}

GxPlayer* GxGame::FindPlayer(int id) const {
    const auto found = std::ranges::find(players, id, &GxPlayer::id);
    return found == players.end() ? nullptr : *found;
}

GxPlayer* GxGame::FindPlayerZenkai(Rank rank) const {
    const auto found = playersRankZenkai.find(rank);
    return found == playersRankZenkai.end() ? nullptr : found->second;
}

GxPlayer* GxGame::FindWorstZenkai() const {
    for (const Rank rank : ranksReverse) {
        if (GxPlayer* player = FindPlayerZenkai(rank)) return player;
    }
    return nullptr;
}

int GxGame::IndexOf(const GxPlayer& player) const {
    const auto found = std::ranges::find(players, &player);
    if (found == players.end()) throw std::invalid_argument("the seat is not at this table");
    return static_cast<int>(found - players.begin());
}

GxGame::NextSeat GxGame::getPlayerNext(const GxPlayer& playerNow, const GxPlayer* lastMeld) const {
    const int count = static_cast<int>(players.size());
    const int step = fieldStatus.contains(FieldStatus::REVERSE) ? count - 1 : 1;
    int index = IndexOf(playerNow);
    bool nagare = false;
    for (int visited = 0; visited < count; ++visited) {
        index += step;
        if (index >= count) index -= count;
        if (players[index] == lastMeld) nagare = true;
        if (players[index]->isAlive()) return {players[index], nagare};
    }
    throw std::runtime_error("game is over");
}

bool GxGame::IsPassd(const GxPlayer& player) const {
    return std::ranges::find(playersPass, &player) != playersPass.end();
}

}  // namespace gorvex
