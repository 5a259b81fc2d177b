// The panel after a round: the seats by rank, and the ways on. The match goes on when the panel is gone.
#pragma once

#include <vector>

#include "match/seats/player_view.h"
#include "progress/win_count.h"

namespace gorvex {

class GameControl;

class RoundResult : public Component {
public:
    static void Template(Node& root);

    void SetPlayerViews();
    void UpdateWinCount();

    void OnButtonNext();
    void OnButtonTitle();
    void OnButtonGacha();
    void OnButtonRetry();

    std::vector<Ref<PlayerViewResult>> playerViews;
    Ref<Node> rootGacha;
    Ref<Node> rootNext;
    Ref<WinCount> winCount;
    Ref<Node> buttonRetry;
    Ref<Label> winCountMessage;

private:
    void Wake() override;
    void Start() override;

    Ref<GameControl> ctl_;
};

}  // namespace gorvex
