// The test buttons of the settings screen.
#include <stdexcept>

#include "kit/transition_scene.h"
#include "menus/settings/option_control.h"
#include "menus/title/dialog_please_review.h"
#include "platform/net/bundle_cache.h"
#include "server/build_const.h"
#include "server/server_time.h"

namespace gorvex {

void OptionControl::OnButtonAdTest() {
    if (IsDebugBuild()) TransitionScene::LoadLevel("OrvaneAdSample", false);
}

void OptionControl::OnButtonReset() {
    if (!IsDebugBuild()) return;
    BundleCache::Clear();
    Preferences::DeleteAll();
    Preferences::Save();
    SaveManager::DeleteAll();
}

void OptionControl::OnButtonResetAchievement() {}

void OptionControl::OnButtonResetHikitugiCode() {}

void OptionControl::OnButtonReview() {
    if (BuildConst::APP_DEBUG()) DialogPleaseReview::reviewDate.SetValue(ServerTime::GetTimeNowJP());
}

void OptionControl::OnButtonThrowTest() {
    if (IsDebugBuild()) throw std::runtime_error("test");
}

void OptionControl::OnButtonSaveDataError() {}

}  // namespace gorvex
