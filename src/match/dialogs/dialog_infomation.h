// The message panel that pops in over the table, and the question that is asked in it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/label.h"

namespace gorvex {

class DialogInfomation : public Component {
public:
    void Open();
    void Open(std::string text);
    // Positive: choose that many. Negative: that many are taken. Zero: wait for the others.
    void OpenSwap(int swapNum);
    void OpenWatasu(int num, bool manual) { OpenChoice("渡す", num, manual); }
    void OpenSuteru(int num, bool manual) { OpenChoice("捨てる", num, manual); }
    void Close() { SetActive(false); }

    Ref<Label> message;
    Ref<Node> window;

private:
    void OpenChoice(std::string_view verb, int num, bool manual);
    Routine PopIn();
};

// Whether a play shall start its revolution.
class DialogKakumeiSentaku : public Component {
public:
    void Open(std::function<void(bool)> onClose);
    void Close(bool result);
    void OnButtonYes() { Close(true); }
    void OnButtonNo() { Close(false); }

    std::vector<Ref<Node>> buttons;
    Ref<DialogInfomation> dialogInfomation;

private:
    std::function<void(bool)> onCloseKakumeiSentaku_;
};

}  // namespace gorvex
