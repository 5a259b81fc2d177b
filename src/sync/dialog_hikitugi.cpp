#include "sync/dialog_hikitugi.h"

#include <fmt/format.h>

#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_yn.h"
#include "kit/utility.h"
#include "progress/user_name.h"
#include "sync/hikitugi_manager.h"
#include "sync/sync_hooks.h"

namespace gorvex {

void DialogHikitugi::Open(Action onFinish) {
    onFinish_ = std::move(onFinish);
    SetActive(true);
    StartRoutine(Get<DialogAnime>()->Open());
}

void DialogHikitugi::Close() {
    StartRoutine(Get<DialogAnime>()->Close(false, onFinish_));
}

void DialogHikitugi::OnButtonHelpHikitugi() const {
    SyncHooks::instance().openHelp("hikitugi", "op_inherit");
}

Routine DialogHikitugi::DispCode() {
    const Ref<HikitugiManager> manager = HikitugiManager::instance();
    if (manager->hasCode()) {
        co_await manager->SendGameData();
    } else {
        co_await manager->RequestCode();
    }
    if (manager->hasCode()) {
        DialogBase::Create(DialogHikitugiDispCode::Template);
    } else {
        DialogCommon::Create("コードの発行に失敗しました。\n\n電波状況の良い場所で\nやり直してください。");
    }
}

void DialogHikitugi::OnButtonInputHikitugi() const {
    DialogBase::Create(DialogHikitugiInputCode::Template);
}

void DialogHikitugi::OnButtonRestore() const {
    const auto question = CreateTemplate::CreateFromResources<DialogYN>();
    question->skipAnimeYes = true;
    const auto onAnswer = [question] {
        if (question->result()) HikitugiManager::instance()->StartRoutine(HikitugiManager::instance()->Restore());
        question->node().Destroy();
    };
    DialogBase::RunOnUiRoot(
        question->Open("【データ復元】\r\n\r\n誤ってアプリを削除してしまった\n場合等に、以前のデータに戻します。\r\n\n"
                       "データを復元しますか？",
                       false, onAnswer));
}

void DialogHikitugiDispCode::Start() {
    codeLabel->SetText(
        fmt::format("引き継ぎコード\r\n\r\n[ffff00]「{0}」", HikitugiManager::instance()->hikitugiCode()));
}

void DialogHikitugiDispCode::OnButtonMail() const {
    Utility::OpenMail("", "ゴルヴェクスPRIME 引き継ぎコード",
                      fmt::format("引き継ぎコードは「{0}」です。\r\n大切に保管し、第三者へ教えたり\r\n"
                                  "公開したりしないでください。",
                                  HikitugiManager::instance()->hikitugiCode()));
}

void DialogHikitugiInputCode::Start() {
    nameInput->SetText(UserName::userName());
}

void DialogHikitugiInputCode::OnButtonYes() {
    if (codeInput->text().empty()) {
        DialogCommon::Create("引き継ぎコードを入力してください。");
        return;
    }
    const Ref<HikitugiManager> manager = HikitugiManager::instance();
    manager->StartRoutine(manager->Hikitugi(nameInput->text(), codeInput->text()));
}

}  // namespace gorvex
