/*
 * Keeps the suspension flag in the preferences, and asks the app to quit once the player has been
 * told.
 */
#include "server/ban.h"

#include "kit/dialogs/dialog_common.h"
#include "platform/scene/world.h"
#include "storage/prefs_value.h"

namespace gorvex::Ban {
namespace {

const PrefsValueBool suspended("ZyLY0lfhiY1vg3Ld", false);

}  // namespace

bool IsBan() {
    return suspended.value();
}

void SetBan(bool isBan) {
    suspended.SetValue(isBan);
}

Routine ProcessBan() {
    co_await DialogCommon::_Create("アカウントに問題が確認されました。\r\nアプリを開始できません。");
    World::current().RequestQuit("the account is suspended, as the server said");
    // The quit is only requested above, so the routine gives up the frame before it returns to its
    // caller.
    co_await NextFrame();
}

}  // namespace gorvex::Ban
