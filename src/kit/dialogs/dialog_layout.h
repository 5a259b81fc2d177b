// What the templates of dialogs start with.
#pragma once

#include <string>

#include "kit/dialogs/dialog_base.h"
#include "platform/ui/build.h"

namespace gorvex::ui {

struct DialogSpec {
    Vec2 size{560, 360};
    std::string title;
    int depth = theme::layer::dialog;
};

// Gives a template's root its layer, a dimming background that swallows touches, and a DialogAnime. Returns the window
// to fill. The caller adds the DialogBase, or a class derived from it.
Ref<gorvex::Sprite> DialogFrame(Node& root, const DialogSpec& spec = {});

// The button "Close", which also answers the back key.
Ref<gorvex::Button> CloseButton(AnyNode parent, Vec2 at, DialogBase& dialog);

}  // namespace gorvex::ui
