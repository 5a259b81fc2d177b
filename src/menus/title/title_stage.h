// The title's scenery: the stage, the fan of cards, the logo and its flash, and the opening that plays with them.
#pragma once

#include "menus/title/title_control.h"

namespace gorvex {

// Fills in the control's side cards, flash and opening. The opening shows the menu when it ends.
void BuildTitleStage(Node& uiRoot, TitleControl& control, const Ref<Node>& menuRoot);

}  // namespace gorvex
