// The transfer menu, and the two dialogs that it opens: this device's code, and the entry of another device's.
#pragma once

#include "kit/dialogs/dialog_base.h"
#include "platform/ui/controls.h"

namespace gorvex {

class DialogHikitugi : public Component {
public:
    static void Template(Node& root);

    void Open(Action onFinish);
    void Close();

    void OnButtonClose() { Close(); }
    void OnButtonHelpHikitugi() const;
    void OnButtonRequestHikitugi() { StartRoutine(DispCode()); }
    void OnButtonInputHikitugi();
    void OnButtonRestore();

private:
    Routine DispCode();
    Routine AskToRestore();

    Action onFinish_;
};

class DialogHikitugiDispCode : public DialogBase {
public:
    static void Template(Node& root);

    void OnButtonMail() const;
    void OnButtonClose() { Close(); }

    Ref<Label> codeLabel;

private:
    void Start() override;
};

class DialogHikitugiInputCode : public DialogBase {
public:
    static void Template(Node& root);

    void OnButtonYes();
    void OnButtonNo() { Close(); }

    Ref<TextField> nameInput;
    Ref<TextField> codeInput;

private:
    void Start() override;
};

}  // namespace gorvex
