/*
 * Runs the server exchanges behind the transfer of a saved game as routines. Each exchange is a
 * connection component added to the manager's node, awaited, read for its outcome and then
 * destroyed. Asking for a code chains two of them, with `isUploaded_` carrying the outcome of the
 * upload to the step after it. Taking over a game and restoring one end in a dialog, followed by a
 * request to quit if they succeeded.
 */
#include "sync/hikitugi_manager.h"

#include <fmt/format.h>

#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_connecting.h"
#include "sync/connection_hikitugi.h"
#include "sync/connection_sned_game_data.h"

namespace gorvex {
namespace {

// Meant for results other than Success. What has no text of its own gets the advice to try again
// with a better connection.
std::string_view FailureReason(ConnectionHikitugi::Result result) {
    using enum ConnectionHikitugi::Result;
    switch (result) {
        case UnknownCode: return "引き継ぎコードに\r\n間違いがないかご確認ください。";
        case OwnCode:
            return "この端末の引き継ぎコードです。\r\n引き継ぎコードは\r\n他の端末で発行されたもの\r\n"
                   "を入力してください。\r\n\r\n削除してしまったデータを戻すには\r\n「データ復元」を行ってください。";
        case UsedCode: return "このコードはすでに使用済みです。";
        default: return "通信状態の良い場所で\r\nやり直してください。";
    }
}

// Lets the connecting dialog appear first.
Routine AfterAFrame(Routine work) {
    co_await NextFrame();
    co_await std::move(work);
}

// The quit is requested only once the dialog has been awaited. `message` is held by value, but
// `why` is a view that is read after that wait, so it must point to text that lives on, such as a
// literal.
Routine EndApp(std::string message, std::string_view why) {
    co_await DialogCommon::_Create(std::move(message), true);
    World::current().RequestQuit(why);
}

}  // namespace

Routine HikitugiManager::RequestCode() {
    co_await DialogConnecting::During(UploadThenRequestCode());
}

Routine HikitugiManager::SendGameData() {
    if (!ConnectionSnedGameData::HasNews()) co_return;
    co_await DialogConnecting::During(Upload());
}

Routine HikitugiManager::UploadThenRequestCode() {
    co_await Upload();
    // Going on after a failed upload would give out a code for an outdated copy of the game.
    if (!isUploaded_) co_return;
    auto& request = node().Add<ConnectionGetHikitugiCode>();
    co_await request.Connect();
    // An empty code counts as a failure too; storing it would wipe the code that is there and make
    // hasCode() false.
    if (!request.isError && !request.hikitugiCode.empty()) SetHikitugiCode(request.hikitugiCode);
    request.DestroyComponent();
}

Routine HikitugiManager::Upload() {
    // The member still holds the outcome of the previous upload, so it is cleared before the first
    // wait.
    isUploaded_ = false;
    auto& upload = node().Add<ConnectionSnedGameData>();
    co_await upload.Connect();
    isUploaded_ = !upload.isError;
    upload.DestroyComponent();
}

Routine HikitugiManager::Hikitugi(std::string userName, std::string code) {
    auto& transfer = node().Add<ConnectionHikitugi>();
    // `code` is copied here, not moved, because the failure message below still shows it.
    co_await DialogConnecting::During(AfterAFrame(TakeOver(transfer, std::move(userName), code)));
    // Taken before the component is destroyed; `transfer` must not be read after that.
    const ConnectionHikitugi::Result result = transfer.resultCode;
    transfer.DestroyComponent();

    if (result == ConnectionHikitugi::Result::Success) {
        co_await EndApp("引き継ぎを完了しました。\r\n一度アプリを終了します。",
                        "the save of another device was taken over, which takes a new start");
    } else {
        co_await DialogCommon::_Create(
            fmt::format("引き継ぎに失敗しました。\r\n引き継ぎコード[ffff00]「{0}」[ffffff]\r\n\r\n{1}", code,
                        FailureReason(result)),
            true);
    }
}

// The confirmation is sent only for a transfer that succeeded. Hikitugi judges by the first
// exchange's result code alone, so the confirmation does not change what the player is told.
Routine HikitugiManager::TakeOver(Ref<ConnectionHikitugi> transfer, std::string userName, std::string code) {
    co_await transfer->Connect(code, std::move(userName));
    if (transfer->resultCode != ConnectionHikitugi::Result::Success) co_return;
    auto& confirmation = node().Add<ConnectionHikitugiSuccess>();
    co_await confirmation.Connect(std::move(code));
    confirmation.DestroyComponent();
}

Routine HikitugiManager::Restore() {
    auto& restore = node().Add<ConnectionRestore>();
    co_await DialogConnecting::During(AfterAFrame(restore.Connect()));
    const bool success = restore.resultCode == ConnectionRestore::Result::Success;
    restore.DestroyComponent();

    if (success) {
        co_await EndApp("復元を完了しました。\r\n一度アプリを終了します。",
                        "the save was restored from the server, which takes a new start");
    } else {
        co_await DialogCommon::_Create("復元に失敗しました。\r\n通信状態の良い場所で\r\nやり直してください。", true);
    }
}

}  // namespace gorvex
