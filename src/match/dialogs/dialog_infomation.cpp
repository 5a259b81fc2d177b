/*
 * Shows a message in a window that unfolds vertically, and asks the revolution question through
 * the same window. The text is set first, then Open restarts the pop-in routine. The question adds
 * its buttons and keeps a callback for the answer.
 */
#include "match/dialogs/dialog_infomation.h"

#include "kit/my_tween.h"
#include "kit/utility.h"

namespace gorvex {
namespace {

constexpr float popInTime = 0.2f;

std::string FullWidth(int number) {
    return Utility::HankakuNumberToZenkaku(std::to_string(number));
}

}  // namespace

void DialogInfomation::Open() {
    SetActive(true);
    // A pop-in still under way would otherwise show the message in the middle of the new one.
    StopAllRoutines();
    StartRoutine(PopIn());
}

void DialogInfomation::Open(std::string text) {
    message->SetText(std::move(text));
    Open();
}

Routine DialogInfomation::PopIn() {
    message->SetActive(false);
    window->SetLocalScale({1, 0, 1});
    MyTween::Add(window, popInTime).Scale(1);
    // Waits as long as the tween runs, so the text appears only once the window has its full
    // height.
    co_await Seconds(popInTime);
    message->SetActive(true);
}

void DialogInfomation::OpenSwap(int swapNum) {
    if (swapNum == 0) {
        Open("他のプレイヤーの\r\n交換を待っています。");
    } else if (swapNum > 0) {
        Open(fmt::format("交換するカードを\r\n{}枚選んでください。", FullWidth(swapNum)));
    } else {
        // The sign only selects the message; -2 is shown as a full-width 2.
        Open(fmt::format("選ばれたカードが\r\n{}枚交換されます。", FullWidth(-swapNum)));
    }
}

// With manual set the number is an upper limit: the text then says "up to" that many cards,
// otherwise exactly that many.
void DialogInfomation::OpenChoice(std::string_view verb, int num, bool manual) {
    Open(fmt::format("{}カードを{}枚{}\r\n選んでください。", verb, FullWidth(num), manual ? "まで" : ""));
}

void DialogKakumeiSentaku::Open(std::function<void(bool)> onClose) {
    onCloseKakumeiSentaku_ = std::move(onClose);
    for (const auto& button : buttons) button->SetActive(true);
    dialogInfomation->Open("革命しますか？");
}

void DialogKakumeiSentaku::Close(bool result) {
    if (const auto onClose = std::exchange(onCloseKakumeiSentaku_, {})) onClose(result);
    for (const auto& button : buttons) button->SetActive(false);
    dialogInfomation->Close();
}

}  // namespace gorvex
