// What the title's ranking button runs: the sign-in to the games service if need be, then the screen of the player's
// choice.
#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace gorvex {

class DialogConnecting;

class TitleRanking : public Component {
public:
    Routine ShowRanking(Action onFinish = {});
    // Yes also switches the games-service setting on.
    Routine ConfirmAuth(std::function<void(bool)> onResult);

private:
    Routine SignIn(Ref<DialogConnecting> connecting);
    Routine ShowChosenScreen(Ref<DialogConnecting> connecting);
};

}  // namespace gorvex
