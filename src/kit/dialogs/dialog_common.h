// A message with one button.
#pragma once

#include <string>

#include "kit/dialogs/button_setting.h"
#include "kit/dialogs/dialog_base.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace gorvex {

class DialogCommon : public Component {
public:
    static void Template(Node& root);

    // Both make a dialog that is destroyed when it has closed. The second is for a caller that waits.
    static void Create(std::string message, bool skipAnime = false);
    static Routine _Create(std::string message, bool skipAnime = false);

    Routine Open(std::string message, bool skipAnime = false, Action onFinish = {});

    Ref<Label> messageLabel;
    Ref<Sprite> buttonSprite;
    ButtonSetting::Id buttonId = ButtonSetting::Id::Close;
};

}  // namespace gorvex
