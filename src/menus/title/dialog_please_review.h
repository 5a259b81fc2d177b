// Once in a while: asks whether the game is fun, gives five hearts for the answer, then asks for a review.
#pragma once

#include "kit/dialogs/dialog_base.h"
#include "platform/ui/label.h"
#include "storage/prefs_value.h"

namespace gorvex {

class LifeView;

class DialogPleaseReview : public Component {
public:
    static constexpr char _dev_ButtonTextFormat[] = "[DEV]レビュー回数リセット({0})";
    static constexpr char _dev_ButtonRoot[] = "Window/Dev_ReviewReset";

    // When the request is due next, in Japan time.
    static const PrefsValueDate reviewDate;

    static void Template(Node& root);
    // The first call ever sets the date, half a day ahead.
    static bool CanDisp();

    Routine Open(Ref<LifeView> lifeView);

    void OnButtonYes();
    void OnButtonAtode();
    void OnButtonNo();
    void OnButton_Debug_CountReset();

    Ref<DialogBase> dialogRecovery;
    Ref<Label> messageRecovery;
    Ref<DialogBase> dialogReview;
    Ref<DialogBase> dialogConfirm;

private:
    static void SetTimerNext();
    static void SetTimerLater();

    Routine GiveHearts(bool isFun, Ref<LifeView> lifeView);
    Routine Request();
    void DressRequest();
    void ShowReviewCount();

    bool reviewYes_ = false;
};

}  // namespace gorvex
