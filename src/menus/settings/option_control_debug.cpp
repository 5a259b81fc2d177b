// The test buttons of the settings screen.
#include <stdexcept>

#include "kit/transition_scene.h"
#include "menus/settings/option_control.h"
#include "platform/net/bundle.h"
#include "server/build_const.h"

namespace gorvex {

void OptionControl::OnButtonAdTest() {
    if (IsDebugBuild()) TransitionScene::LoadLevel("OrvaneAdSample", false);
}

void OptionControl::OnButtonReset() {
    if (!IsDebugBuild()) return;
    CLEARCACHE;
    Preferences::DeleteAll();
    Preferences::Save();
    SaveManager::DeleteAll();
}

void OptionControl::OnButtonResetAchievement() {}

void OptionControl::OnButtonResetHikitugiCode() {}

void OptionControl::OnButtonReview() {}

void OptionControl::OnButtonThrowTest() {
    if (IsDebugBuild()) throw std::runtime_error("test");
}

void OptionControl::OnButtonSaveDataError() {}

}  // namespace gorvex
