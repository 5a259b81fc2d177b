/*
 * Answers the buttons of the transfer menu and of its two dialogs. The menu steps aside through
 * DialogAnime::GiveWayTo for whatever dialog or routine comes next, and the exchanges themselves
 * are left to HikitugiManager. The code isn't passed between dialogs but read from the manager, so
 * it must be there before DialogHikitugiDispCode opens.
 */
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
    // Kept until Close, which hands it to the closing animation.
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
    // A code that is already there is shown again instead of being replaced, and the game data is
    // sent first.
    if (manager->hasCode()) {
        co_await manager->SendGameData();
    } else {
        co_await manager->RequestCode();
    }
    DialogAnime& menu = *Get<DialogAnime>();
    // Asked a second time, because a missing code is the only sign here that RequestCode failed.
    if (manager->hasCode()) {
        co_await menu.GiveWayTo(DialogBase::_Create(DialogHikitugiDispCode::Template));
    } else {
        co_await menu.GiveWayTo(
            DialogCommon::_Create("コードの発行に失敗しました。\n\n電波状況の良い場所で\nやり直してください。"));
    }
}

void DialogHikitugi::OnButtonInputHikitugi() {
    StartRoutine(Get<DialogAnime>()->GiveWayTo(DialogBase::_Create(DialogHikitugiInputCode::Template)));
}

void DialogHikitugi::OnButtonRestore() {
    StartRoutine(Get<DialogAnime>()->GiveWayTo(AskToRestore()));
}

// The restore's own messages follow the question, so the menu stays out of the way until they are closed too.
Routine DialogHikitugi::AskToRestore() {
    const auto question = CreateTemplate::CreateFromResources<DialogYN>();
    question->skipAnimeYes = true;
    RoutineHandle restore;
    // restore is captured by reference and lives in the frame of this routine, so the answer has
    // to come while the routine is still waiting.
    const auto onAnswer = [question, &restore] {
        const Ref<HikitugiManager> manager = HikitugiManager::instance();
        // The answer must be read before the question's node is destroyed. The restore runs as a
        // routine of the manager, so it doesn't depend on the dialog that asked.
        if (question->result()) restore = manager->StartRoutine(manager->Restore());
        question->node().Destroy();
    };
    co_await question->Open(
        "【データ復元】\r\n\r\n誤ってアプリを削除してしまった\n場合等に、以前のデータに戻します。\r\n\n"
        "データを復元しますか？",
        false, onAnswer);
    // After a "no" the handle is still empty and there is no restore to wait for.
    co_await restore;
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
    // The present name is offered, so a player who keeps it has only the code to type.
    nameInput->SetText(UserName::userName());
}

void DialogHikitugiInputCode::OnButtonYes() {
    // Only an empty entry is turned away here; any other goes on to the manager.
    if (codeInput->text().empty()) {
        StartRoutine(dialogAnime().GiveWayTo(DialogCommon::_Create("引き継ぎコードを入力してください。")));
        return;
    }
    const Ref<HikitugiManager> manager = HikitugiManager::instance();
    // The inner StartRoutine makes the transfer a routine of the manager; this dialog merely gives
    // way to it.
    StartRoutine(
        dialogAnime().GiveWayTo(manager->StartRoutine(manager->Hikitugi(nameInput->text(), codeInput->text()))));
}

}  // namespace gorvex
