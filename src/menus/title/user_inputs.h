// Where the player changes their name and their icon.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "kit/singleton_component.h"
#include "platform/services/desktop.h"
#include "platform/ui/controls.h"

namespace gorvex {

// On a text field.
class UserNameInput : public Component {
public:
    static std::string userName();

    void OnSubmit();

private:
    void Wake() override;
    void Start() override;

    Ref<TextField> uiInput_;
};

// Runs the picture picker, and writes the picked picture to the icon file, cut square and scaled down.
class DialogPlugin : public SingletonComponent<DialogPlugin> {
public:
    using Callback = std::function<void(const std::string& filePath, bool cancel)>;

    // Only the last call's callback is kept.
    void ShowFileSelectDialog(Callback onFinish);
    void Finish(const std::string& filePath) { Answer(filePath, false); }
    void Cancel(const std::string& filePath) { Answer(filePath, true); }

private:
    void Update() override;
    Wakeup NextWork() override { return pick_ ? Wakeup::Poll() : Wakeup::Never(); }
    void Answer(const std::string& filePath, bool cancel);

    std::unique_ptr<PicturePick> pick_;
    Callback onFinish_;
};

// Asks before the picker opens, and offers to go back to the default icon.
class DialogConfirmIcon : public Component {
public:
    enum class Result { No, Yes, Reset };

    static void Template(Node& root);

    void Open(std::function<void(Result)> onFinish);
    void Close(Result result);
    void OnButtonYes() { Close(Result::Yes); }
    void OnButtonNo() { Close(Result::No); }
    void OnButtonReset();

private:
    Routine ConfirmReset();

    std::function<void(Result)> onFinish_;
};

class UserIconInput : public Component {
public:
    void OnClick();
    void ShowFileSelectDialog();
    void OnFinishDialog(const std::string& filePath, bool cancel);
    void ResetIcon();

    Ref<Picture> icon;
    Layout confirmTemplate;  // none: the picker opens at once

private:
    void Start() override;
};

}  // namespace gorvex
