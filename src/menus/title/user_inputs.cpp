/*
 * Lets the player edit the name and the icon on the title. The name goes straight from the text
 * field to the preferences on submit. The icon takes a longer way: UserIconInput opens a confirm
 * dialog, then DialogPlugin, which polls the desktop's picker in Update, writes the picture to the
 * cache's icon file and answers through a callback. Only then does IconCache load it and the
 * widget change its texture.
 */
#include "menus/title/user_inputs.h"

#include <algorithm>

#include "kit/create_template.h"
#include "kit/dialogs/dialog_layout.h"
#include "kit/dialogs/dialog_yn.h"
#include "kit/parts/backkey_binding.h"
#include "platform/core/files.h"
#include "progress/icon_cache.h"
#include "progress/user_name.h"

namespace gorvex {
namespace {

// Room for the photos of a phone's camera.
constexpr ImageLimits photoLimits{.maxSide = 8192};

void WriteIcon(const std::filesystem::path& picture, const std::filesystem::path& iconFile) {
    // Read and Decode come before the write, so a picture that can't be read leaves the present
    // icon file untouched.
    const Image image = Image::Decode(Files::Read(picture), photoLimits);
    // Cuts the largest centred square, so that resizing doesn't distort the picture: 4000 by 3000
    // gives a side of 3000, starting at x = 500 and y = 0.
    const int side = std::min(image.width, image.height);
    const Image square = image.Cropped((image.width - side) / 2, (image.height - side) / 2, side, side);
    Files::Write(iconFile, square.Resized(IconCache::ICON_SIZE, IconCache::ICON_SIZE).EncodePng());
}

}  // namespace

std::string UserNameInput::userName() {
    return UserName::userName();
}

void UserNameInput::Wake() {
    // Start and OnSubmit use this field, so the component needs a TextField on its own node.
    uiInput_ = Get<TextField>();
    uiInput_->onSubmit.Add(*this, [this] { OnSubmit(); });
}

void UserNameInput::Start() {
    uiInput_->SetText(userName());
}

void UserNameInput::OnSubmit() {
    UserName::namePrefs.SetValue(uiInput_->text());
}

void DialogPlugin::ShowFileSelectDialog(Callback onFinish) {
    // Holds a single request: a new call replaces the callback and the pick of an earlier one.
    onFinish_ = std::move(onFinish);
    pick_ = Desktop::current().PickPicture();
}

void DialogPlugin::Update() {
    if (!pick_ || !pick_->IsDone()) return;
    // Clears pick_ while taking the result, so later updates return early and a pick is answered
    // once.
    const auto picture = std::exchange(pick_, nullptr)->picture();
    const std::string iconFile = IconCache::IconPath().string();
    // No picture means that the player backed out, which counts as a cancel.
    if (!picture) return Cancel(iconFile);
    // A failure to read, decode or write also ends as a cancel, so the caller gets its answer
    // either way.
    try {
        WriteIcon(*picture, iconFile);
    } catch (const std::exception& error) {
        // Not an error of the app: the error log, which goes to the server, has no business with the file's name.
        Log::Warning(error.what());
        return Cancel(iconFile);
    }
    Finish(iconFile);
}

void DialogPlugin::Answer(const std::string& filePath, bool cancel) {
    // The callback is taken out before it runs. It may therefore start a new request without
    // losing it, and a second answer does nothing.
    if (onFinish_) std::exchange(onFinish_, {})(filePath, cancel);
}

void DialogConfirmIcon::Template(Node& root) {
    auto& dialog = root.Add<DialogConfirmIcon>();
    const auto window = ui::DialogFrame(root, {.size = {592, 540}, .title = "アイコン"});
    const auto icon = ui::Picture(window, {.at = {0, 138}, .size = {116, 116}, .round = true});
    icon->texture = IconCache::instance().GetIcon();
    ui::Sprite(icon, {.sprite = "portrait_ring"});
    ui::Label(window, {.at = {0, 20}, .text = "お好きな画像を選んで\nアイコンを変更しますか？"});

    ui::Button(window, {.name = "Yes", .at = {126, -86}, .face = "b_yes"}, [&dialog] { dialog.OnButtonYes(); });
    // The back key is bound to the No button's node.
    ui::Button(window, {.name = "No", .at = {-126, -86}, .face = "b_no"}, [&dialog] { dialog.OnButtonNo(); })
        ->node()
        .Add<BackkeyBinding>();
    ui::Button(window, {.name = "Reset", .at = {0, -182}, .size = {340, 80}, .text = "初期画像に戻す"},
               [&dialog] { dialog.OnButtonReset(); });
}

void DialogConfirmIcon::Open(std::function<void(Result)> onFinish) {
    onFinish_ = std::move(onFinish);
    SetActive(true);
    StartRoutine(Get<DialogAnime>()->Open());
}

void DialogConfirmIcon::Close(Result result) {
    // The result is reported only once the closing animation is over. onFinish_ is called without
    // a check, so Open must be given a real function.
    StartRoutine(Get<DialogAnime>()->Close(false, [this, result] { onFinish_(result); }));
}

void DialogConfirmIcon::OnButtonReset() {
    StartRoutine(ConfirmReset());
}

Routine DialogConfirmIcon::ConfirmReset() {
    const auto question = CreateTemplate::CreateFromResources<DialogYN>();
    question->skipAnimeYes = true;
    co_await question->Open("アイコンの画像を\r\n初期化しますか？");
    question->node().Destroy();
    // A No to this question leaves the icon dialog open for another choice.
    if (question->result()) Close(Result::Reset);
}

void UserIconInput::Start() {
    icon->texture = IconCache::instance().GetIcon();
}

void UserIconInput::OnClick() {
    if (!confirmTemplate) return ShowFileSelectDialog();
    const auto dialog = CreateTemplate::Create<DialogConfirmIcon>(confirmTemplate);
    // The dialog is destroyed whatever the answer; No does nothing more.
    dialog->Open([this, dialog](DialogConfirmIcon::Result result) {
        dialog->node().Destroy();
        if (result == DialogConfirmIcon::Result::Yes) ShowFileSelectDialog();
        if (result == DialogConfirmIcon::Result::Reset) ResetIcon();
    });
}

void UserIconInput::ShowFileSelectDialog() {
    // If the widget is gone, the cache still takes the picture, and the next UserIconInput fetches
    // its icon from there in Start.
    DialogPlugin::instance()->ShowFileSelectDialog(
        [self = Ref<UserIconInput>(this)](const std::string& path, bool cancel) {
            // The desktop's picker leaves the game running, so the screen may be gone by now.
            if (self) return self->OnFinishDialog(path, cancel);
            if (!cancel) IconCache::instance().UpdateIcon(path);
        });
}

void UserIconInput::OnFinishDialog(const std::string& filePath, bool cancel) {
    // On a cancel, an empty path or a missing file the current texture stays.
    if (cancel || filePath.empty() || !Files::Exists(filePath)) return;
    icon->texture = IconCache::instance().UpdateIcon(filePath);
}

void UserIconInput::ResetIcon() {
    icon->texture = IconCache::instance().UpdateIcon("");
}

}  // namespace gorvex
