// The achievement bridge of another platform. It is empty here, where achievements go through GameCenter.
#pragma once

#include <span>
#include <string>

namespace gorvex::GameCenterPlugin {

inline void ReportAchievements(std::span<const std::string> /*ids*/, std::span<const double> /*percents*/) {}
inline void ReportAchievement(const std::string& /*id*/, double /*percent*/) {}
inline void ResetAchievements() {}

}  // namespace gorvex::GameCenterPlugin
