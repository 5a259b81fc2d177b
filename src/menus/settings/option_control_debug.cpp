// The test buttons of the settings screen.
#include <stdexcept>

#include "kit/transition_scene.h"
#include "match/control/resume_storage.h"
#include "menus/settings/option_control.h"
#include "menus/title/dialog_please_review.h"
#include "platform/core/base64.h"
#include "platform/net/bundle_cache.h"
#include "server/build_const.h"
#include "server/server_time.h"
#include "sync/connection_hikitugi.h"
#include "sync/game_center.h"
#include "sync/hikitugi_manager.h"

namespace gorvex {

// A debug build leaves for the ad sample scene; any other build ignores the press.
void OptionControl::OnButtonAdTest() {
    if (IsDebugBuild()) TransitionScene::LoadLevel("OrvaneAdSample", false);
}

// Wipes cached bundles, preferences and save data, and stays on this screen.
void OptionControl::OnButtonReset() {
    if (!IsDebugBuild()) return;
    BundleCache::Clear();
    Preferences::DeleteAll();
    Preferences::Save();
    SaveManager::DeleteAll();
}

void OptionControl::OnButtonResetAchievement() {
    if (IsDebugBuild()) GameCenter::instance()->ResetAchievements();
}

void OptionControl::OnButtonResetHikitugiCode() {
    // Without a code there is nothing to send, so no routine starts.
    if (!IsDebugBuild() || !HikitugiManager::instance()->hasCode()) return;
    StartRoutine(ResetHikitugiCode(HikitugiManager::instance()->hikitugiCode()));
}

// code is taken by value because the routine is suspended during Connect, and its own copy lives
// in its frame until the end.
Routine OptionControl::ResetHikitugiCode(std::string code) {
    auto& connection = node().Add<ConnectionResetHikitugiCode>();
    co_await connection.Connect(std::move(code));
    connection.DestroyComponent();
}

void OptionControl::OnButtonReview() {
    // CanDisp asks once this date is earlier than the current time, so setting it to now makes the
    // request due on the next arrival at the title.
    if (BuildConst::APP_DEBUG()) DialogPleaseReview::reviewDate.SetValue(ServerTime::GetTimeNowJP());
}

void OptionControl::OnButtonThrowTest() {
    if (IsDebugBuild()) throw std::runtime_error("test");
}

void OptionControl::OnButtonSaveDataError() {
    constexpr char faultyLog[] = "ATULrCo4AQ9IQnBEMAD6yZMBAAAAAAAAAAAAAQEBAQIAAQL/AQIAAQX/AQ==";
    if (IsDebugBuild()) ResumeStorage{.saveData = Base64::Decode(faultyLog)}.Save();
}

}  // namespace gorvex
