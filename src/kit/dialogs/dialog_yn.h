// A question with two buttons.
#pragma once

#include <string>

#include "kit/dialogs/button_setting.h"
#include "kit/dialogs/dialog_base.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace gorvex {

class DialogYN : public Component {
public:
    static void Template(Node& root);

    // Both make a dialog that is destroyed when it has closed. The second is for a caller that waits.
    static void Create(std::string message, Action onYes = {}, Action onNo = {}, bool skipAnime = false);
    static Routine _Create(std::string message, Action onYes = {}, Action onNo = {}, bool skipAnime = false);

    Routine Open(std::string message, bool skipAnime = false, Action onFinish = {});
    void OnButtonYes() { Answer(true, skipAnimeYes); }
    void OnButtonNo() { Answer(false, skipAnimeNo); }
    bool result() const { return result_; }

    Ref<Label> messageLabel;
    Ref<Sprite> buttonSpriteYes;
    Ref<Sprite> buttonSpriteNo;
    ButtonSetting::Id buttonIdYes = ButtonSetting::Id::Yes;
    ButtonSetting::Id buttonIdNo = ButtonSetting::Id::No;
    bool skipAnimeYes = false;
    bool skipAnimeNo = false;

private:
    void Answer(bool yes, bool skipAnime);

    bool result_ = false;
};

}  // namespace gorvex
