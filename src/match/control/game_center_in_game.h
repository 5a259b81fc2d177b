// Turns what happens in a match into achievements of the games service.
#pragma once

#include "engine/gx_game.h"
#include "platform/scene/component.h"
#include "storage/prefs_value.h"

namespace gorvex {

class GameCenterInGame : public Component {
public:
    // isUser says whether the human is the seat concerned.
    void OnEvent(GxEventId eventCode, bool isUser, const GxGame& game, const GxPlayer& playerUser);
    void Meld(const GxMeld& meld, bool isUser);
    void OnFinish(const GxPlayer& player, bool isUser);
    void Delete() { perfect_.Delete(); }

private:
    PrefsValueBool perfect_{"Ck2Nl8gLS6oTOIv7", false};  // no opponent has played a card in this round
};

}  // namespace gorvex
