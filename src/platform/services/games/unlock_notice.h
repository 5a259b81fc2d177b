// Tells of unlocked achievements at the top edge, one after another. It takes no touches.
#pragma once

#include <deque>

#include "platform/scene/component.h"
#include "platform/services/games/games_catalogue.h"

namespace gorvex {

class UnlockNotice : public Component {
public:
    void Announce(const GamesCatalogue::Achievement& achievement);

private:
    Routine ShowAll();
    Routine Slide(Ref<Node> notice, bool in);

    std::deque<GamesCatalogue::Achievement> waiting_;
    RoutineHandle showing_;
};

}  // namespace gorvex
