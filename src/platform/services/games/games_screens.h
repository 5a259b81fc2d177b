// The two screens of the local games service. Each closes by itself, with its button "Close" or the back key.
#pragma once

#include "platform/scene/component.h"
#include "platform/services/games/games_catalogue.h"
#include "platform/services/games/games_service.h"

namespace gorvex {

void LeaderboardLayout(Node& root, const GamesCatalogue::Leaderboard& board, const std::string& playerName,
                       int64_t score);
void AchievementsLayout(Node& root, const GamesService::Progress& progress);

namespace ui {

// 96 units a side; dull while it is locked.
Ref<Node> Medal(AnyNode parent, Vec2 at, const GamesCatalogue::Achievement& achievement, bool isUnlocked);

}  // namespace ui
}  // namespace gorvex
