/*
 * Lets the user pick up to a given number of card numbers and reports through a callback. Each
 * number button sends its click to the dialog, which enforces the limit and updates the action
 * buttons. The buttons themselves hold the selection; result_ is filled from them on confirmation,
 * before Close runs the callback.
 */
#include "match/dialogs/dialog_bomber_sentaku.h"

#include <fmt/format.h>

#include "platform/audio/audio.h"

namespace gorvex {

void ButtonBomberSelect::Wake() {
    node().collider()->onClick.Add(*this, [this] {
        Audio::PlayClick();
        node().GetInParents<DialogBomberSentaku>()->OnClickButton(*this);
    });
    Redraw();
}

void ButtonBomberSelect::SetSelected(bool selected) {
    selected_ = selected;
    Redraw();
}

void ButtonBomberSelect::Redraw() {
    textWidget->color = selected_ ? Color{} : Color::Grey(0.5f);
    backSprite->SetSpriteName(selected_ ? "rule_button_match" : "rule_button_noSelect");
}

GxCard ButtonBomberSelect::GetCard() const {
    // Only the number matters here, so spades represent each number except the joker, which has
    // its own suit.
    return GxCard::GetCard(number == GxCard::Number::JK ? GxCard::Suit::JK : GxCard::Suit::SPADE, number).value();
}

void DialogBomberSentaku::Open(int bomberNum, Action onFinish) {
    bomberNum_ = bomberNum;
    onFinish_ = std::move(onFinish);
    SetActive(true);
    ShowWindow(true);
    result_.clear();
    UnselectAll();
    // Showing the button also enables it, so UpdateButtons has to follow to disable it while
    // nothing is picked.
    buttonSuteru->SetActive(true);
    UpdateButtons();
    label->SetText(fmt::format("捨てる数字を[ffff00]{}個[ffffff]まで選んでください。", bomberNum));
}

void DialogBomberSentaku::Close() {
    SetActive(false);
    buttonSuteru->SetEnabled(true);
    buttonSuteru->SetActive(false);
    buttonPass->SetActive(false);
    buttonCancel->SetActive(false);
    // The callback is taken out before it runs, so it can open the dialog again with a new one,
    // and a second Close does not repeat it.
    if (const Action onFinish = std::exchange(onFinish_, {})) onFinish();
}

void DialogBomberSentaku::OnClickButton(ButtonBomberSelect& button) {
    // At the limit a further number is ignored, unless the limit is 1, where it replaces the pick.
    // With a limit of 2 and 3 and 5 picked, 7 does nothing, while 5 can still be unselected.
    if (!button.selected() && std::ssize(Picks()) >= bomberNum_) {
        if (bomberNum_ != 1) return;
        UnselectAll();
    }
    button.SetSelected(!button.selected());
    UpdateButtons();
}

void DialogBomberSentaku::OnButtonSuteru() {
    if (!activeSelf()) return;
    result_ = Picks();
    Close();
}

void DialogBomberSentaku::OnButtonPass() {
    // result_ has been empty since Open, which is how a pass is told from a choice.
    if (activeSelf()) Close();
}

void DialogBomberSentaku::OnButtonCancel() {
    if (!activeSelf()) return;
    UnselectAll();
    UpdateButtons();
}

CardList DialogBomberSentaku::Picks() const {
    CardList picks;
    for (const auto& button : buttonBombers) {
        if (button->selected()) picks.push_back(button->GetCard());
    }
    return picks;
}

void DialogBomberSentaku::UnselectAll() {
    for (const auto& button : buttonBombers) button->SetSelected(false);
}

void DialogBomberSentaku::UpdateButtons() {
    const auto picks = std::ssize(Picks());
    buttonSuteru->SetEnabled(picks > 0 && picks <= bomberNum_);
    buttonPass->SetActive(picks == 0);
    buttonCancel->SetActive(picks > 0);
}

void DialogBomberSentaku::ShowWindow(bool shown) {
    windowRoot->SetActive(shown);
    // Only the alpha of the peek button changes; its node stays active while it is held.
    buttonHide->SetAlpha(shown ? 1 : 0);
}

}  // namespace gorvex
