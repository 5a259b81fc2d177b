// The lesson's result panel: the seats by rank, until Next hides it.
#pragma once

#include <vector>

#include "match/seats/player_view.h"

namespace gorvex {

class TutorialController;

class RoundResultTutorail : public Component {
public:
    static void Template(Node& root);

    void SetPlayerViews();
    void OnButtonNext() { SetActive(false); }

    std::vector<Ref<PlayerViewResult>> playerViews;

private:
    void Wake() override;
    void Start() override { SetPlayerViews(); }

    Ref<TutorialController> ctl_;
};

}  // namespace gorvex
