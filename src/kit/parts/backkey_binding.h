// Lets the back key press the button on the same node, as long as nothing covers that button.
#pragma once

#include "platform/scene/input.h"

namespace gorvex {

class BackkeyBinding : public Component {
public:
    // Whether a touch on the button would reach it.
    bool CheckCollider() const;

    Key keyCode = Key::Escape;

protected:
    virtual void OnBindingPress(bool pressed);
    virtual void OnBindingClick();

private:
    void Update() override;
    Wakeup NextWork() override { return Wakeup::Never(); }
    void OnDisable() override;

    bool mPress_ = false;
};

}  // namespace gorvex
