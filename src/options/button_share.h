// A share button that the server can take away.
#pragma once

#include "platform/ui/controls.h"

namespace gorvex {

class ButtonShare : public Component {
public:
    Ref<Node> buttonRoot;
    Ref<Sprite> buttonSp;
    Ref<Sprite> addSp;  // the glow while it is held

private:
    void Wake() override;
};

namespace ui {

// A round button named "Share".
Ref<gorvex::Button> ShareButton(AnyNode parent, Vec2 at, Action onClick);

}  // namespace ui
}  // namespace gorvex
