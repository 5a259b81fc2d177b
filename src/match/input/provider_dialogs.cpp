/*
 * Opens the dialog for a bomber or kakumei request, and stores its answer before calling onFinish,
 * so the callback can already read it. The refresh beforehand darkens the hand through
 * UpdateCardsState.
 */
#include "match/input/provider_dialogs.h"

namespace gorvex {

void UserInputProviderBomber::StartBomber(int num, Action onFinish) {
    userInput().Refresh();
    dialog->Open(num, [this, onFinish = std::move(onFinish)] {
        bomberResult_ = dialog->result();
        if (onFinish) onFinish();
    });
}

void UserInputProviderKakumeiSentaku::StartKakumeiSentaku(Action onFinish) {
    userInput().Refresh();
    dialog->Open([this, onFinish = std::move(onFinish)](bool yes) {
        kaumeiSentaku = yes ? UserInput::KakumeiSentaku::Yes : UserInput::KakumeiSentaku::No;
        if (onFinish) onFinish();
    });
}

}  // namespace gorvex
