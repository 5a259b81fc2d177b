/*
 * Passes visibility to the node and the enabled state to its Button, greying the caption in step;
 * without a Button only visibility has an effect.
 */
#include "match/dialogs/button_in_game.h"

namespace gorvex {

void ButtonInGame::SetActive(bool active) {
    node().SetActive(active);
    if (active) SetEnabled(true);
}

void ButtonInGame::SetEnabled(bool enabled) {
    const auto button = Get<Button>();
    if (!button) return;
    button->SetInteractable(enabled);
    button->caption->color = enabled ? Color{} : Color::Grey(0.6f);
}

}  // namespace gorvex
