/*
 * Fills the rows of the result panel from the lesson's seats, ordered by rank. Wake finds the
 * controller that Start reads, so the ranks must be final before the panel starts.
 */
#include "match/tutorial/round_result_tutorail.h"

#include <algorithm>

#include "kit/utility.h"
#include "match/tutorial/tutorial_controller.h"

namespace gorvex {

void RoundResultTutorail::Wake() {
    ctl_ = Utility::FindWithTag<TutorialController>();
}

void RoundResultTutorail::SetPlayerViews() {
    // A copy, so that sorting leaves the controller's list by seat.
    std::vector<PlayerInfoPtr> infos = ctl_->playerInfos();
    std::ranges::sort(infos, {}, [](const PlayerInfoPtr& info) { return info->gxPlayer()->rank; });
    for (size_t i = 0; i < playerViews.size(); ++i) {
        playerViews[i]->SetActive(true);
        playerViews[i]->SetPlayerInfo(*infos.at(i), static_cast<int>(infos.size()));
    }
}

}  // namespace gorvex
