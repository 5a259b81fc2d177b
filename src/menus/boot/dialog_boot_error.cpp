/*
 * Builds the dialog's window with its three buttons and a close button, and handles the presses.
 * Template binds the buttons to a DialogBootError component on the same root. Help and support
 * hand over to other parts of the program at once, while the transfer code goes through a routine
 * that may wait for the server before a message replaces the dialog.
 */
#include "menus/boot/dialog_boot_error.h"

#include <fmt/format.h>

#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_layout.h"
#include "menus/settings/option_control.h"
#include "platform/services/desktop.h"
#include "server/ban.h"
#include "server/url_definition.h"
#include "sync/hikitugi_manager.h"

namespace gorvex {

void DialogBootError::Template(Node& root) {
    auto& dialog = root.Add<DialogBootError>();
    const auto window = ui::DialogFrame(root, {.size = {592, 760}, .title = "起動できないときは"});
    ui::Label(window, {.at = {0, 214},
                       .text = "前回は起動が完了しませんでした。\n続くときは、ヘルプをご覧いただくか\n"
                               "サポートへご連絡ください。\n再インストールの前には必ず\n"
                               "[FFFF00]引継ぎコード[FFFFFF]をお控えください。"});
    // The handler is bound to the component, not to this lambda, whose reference captures end with
    // Template. With a height of 80, buttons at y 44, -52 and -148 lie 96 apart and leave gaps of
    // 16.
    const auto offer = [&](const char* name, float y, const char* text, void (DialogBootError::*onClick)()) {
        ui::Button(window, {.name = name, .at = {0, y}, .size = {420, 80}, .face = "button_green", .text = text},
                   std::bind_front(onClick, &dialog));
    };
    offer("Help", 44, "ヘルプを見る", &DialogBootError::OnButtonHelp);
    offer("Support", -52, "サポートに連絡", &DialogBootError::OnButtonSupport);
    offer("Hikitugi", -148, "引継ぎコードを表示", &DialogBootError::OnButtonHikitugi);
    ui::CloseButton(window, {0, -284}, root.Add<DialogBase>());
}

void DialogBootError::OnButtonHelp() {
    Desktop::current().OpenUrl(URLDefinition::HELP());
}

void DialogBootError::OnButtonSupport() {
    OptionControl::MailToSupport(Ban::IsBan() ? "Ban" : "Boot");
}

void DialogBootError::OnButtonHikitugi() {
    StartRoutine(DispHikitugiCode());
}

Routine DialogBootError::DispHikitugiCode() {
    const auto manager = HikitugiManager::instance();
    // A stored code hands over the server's copy, so that copy first learns what changed here since the last upload.
    if (manager->hikitugiCode().empty()) {
        co_await StartRoutine(manager->RequestCode());
    } else {
        co_await StartRoutine(manager->SendGameData());
    }

    // Read after the wait, since RequestCode may only now have brought a code; a copy taken
    // earlier would still be empty. An empty code here turns into the failure text.
    const std::string code = manager->hikitugiCode();
    const std::string message = code.empty() ? "引継ぎコードの取得に\r\n失敗しました。"
                                             : fmt::format(
                                                   "【引継ぎコード】\r\n[FFFF00]「{0}」[FFFFFF]\r\n\r\n"
                                                   "大切に保存してください。\r\n第三者に公開しないでください。",
                                                   code);
    // Not waited for: the message stands in the dialog's place, and the dialog comes back for another try.
    StartRoutine(Get<DialogAnime>()->GiveWayTo(DialogCommon::_Create(message)));
}

}  // namespace gorvex
