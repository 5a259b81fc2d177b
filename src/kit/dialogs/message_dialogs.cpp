// The three ready-made dialogs at work.
#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_connecting.h"
#include "kit/dialogs/dialog_yn.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

void ShowMessage(const Component& dialog, Label& label, std::string message) {
    // The text goes in before Resize, which fits the window to it; in the other order the window
    // would fit the text that stood before.
    dialog.SetActive(true);
    label.SetText(std::move(message));
    dialog.Get<DialogAdjuster>()->Resize();
}

void ShowFace(Sprite& face, ButtonSetting::Id id) {
    face.SetSpriteName(ButtonSetting::GetSpriteName(id));
    // Comes after the new name, because the natural size is that of the sprite now set.
    face.FitNaturalSize();
}

}  // namespace

void DialogCommon::Create(std::string message, bool skipAnime) {
    DialogBase::RunOnUiRoot(_Create(std::move(message), skipAnime));
}

// Not a coroutine itself: the dialog is made during this call, and what is returned is the routine
// of its Open.
Routine DialogCommon::_Create(std::string message, bool skipAnime) {
    const auto dialog = CreateTemplate::CreateFromResources<DialogCommon>();
    return dialog->Open(std::move(message), skipAnime, [dialog] { dialog->node().Destroy(); });
}

Routine DialogCommon::Open(std::string message, bool skipAnime, Action onFinish) {
    ShowMessage(*this, *messageLabel, std::move(message));
    ShowFace(*buttonSprite, buttonId);
    co_await StartRoutine(Get<DialogBase>()->Open(skipAnime));
    // Reached when the awaited routine has ended, that is with the dialog closed, so the callback
    // may destroy it.
    if (onFinish) onFinish();
}

void DialogYN::Create(std::string message, Action onYes, Action onNo, bool skipAnime) {
    DialogBase::RunOnUiRoot(_Create(std::move(message), std::move(onYes), std::move(onNo), skipAnime));
}

Routine DialogYN::_Create(std::string message, Action onYes, Action onNo, bool skipAnime) {
    const auto dialog = CreateTemplate::CreateFromResources<DialogYN>();
    return dialog->Open(std::move(message), skipAnime, [dialog, onYes = std::move(onYes), onNo = std::move(onNo)] {
        dialog->node().Destroy();
        // An empty callback is skipped, so a question can be asked with an action for one answer
        // alone.
        if (const Action& answer = dialog->result() ? onYes : onNo) answer();
    });
}

Routine DialogYN::Open(std::string message, bool skipAnime, Action onFinish) {
    ShowMessage(*this, *messageLabel, std::move(message));
    ShowFace(*buttonSpriteYes, buttonIdYes);
    ShowFace(*buttonSpriteNo, buttonIdNo);
    co_await StartRoutine(Get<DialogBase>()->Open(skipAnime));
    if (onFinish) onFinish();
}

void DialogYN::Answer(bool yes, bool skipAnime) {
    // The answer is stored before Close, so it is there when the waiting Open goes on.
    // skipAnimeClose holds for one Close, so it is set again for each answer.
    result_ = yes;
    const auto dialogBase = Get<DialogBase>();
    dialogBase->skipAnimeClose = skipAnime;
    dialogBase->Close();
}

Routine DialogConnecting::During(Routine work) {
    const auto dialog = CreateTemplate::CreateFromResources<DialogConnecting>();
    dialog->Open();
    try {
        co_await std::move(work);
    } catch (const std::exception& error) {
        // The failure ends here in the log; the caller goes on as after a success. Closing waits
        // until after the handler, since C++ allows no co_await inside one.
        Log::Exception(error);
    }
    // Tested afresh after each wait, as the dialog may have been destroyed while this routine was
    // suspended.
    if (dialog) co_await dialog->Close();
    if (dialog) dialog->node().Destroy();
}

void DialogConnecting::Open() {
    SetActive(true);
    // With the default times, a sign opened at 10.0 s may close from 10.7 s on: 0.2 for opening
    // and 0.5 as the minimum, although the opening animation is skipped.
    acitiveTime_ = Time::now() + Get<DialogAnime>()->timeOfOpen + minOfActive;
    StartRoutine(Get<DialogBase>()->Open(true));
}

Routine DialogConnecting::Close() {
    // In that example, work that ends at 10.3 s waits 0.4 s more, and work that ends at 11 s does
    // not wait.
    if (acitiveTime_ > Time::now()) co_await Seconds(acitiveTime_ - Time::now());
    const auto dialogBase = Get<DialogBase>();
    dialogBase->Close();
    // Close returns before the closing animation has ended, so wait for isOpen to fall; During
    // destroys the node right after this.
    co_await While([dialogBase] { return dialogBase->isOpen(); });
}

}  // namespace gorvex
