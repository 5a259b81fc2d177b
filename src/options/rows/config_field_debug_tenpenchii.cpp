/*
 * Keeps the flag as a stored preference and mirrors it in the title lamp and both buttons. A click
 * writes the flag first and then redraws the row.
 */
#include "options/rows/config_field_debug_tenpenchii.h"

#include "platform/core/device.h"
#include "storage/prefs_value.h"

namespace gorvex {
namespace {

const PrefsValueBool flag("klFS8XO3GrIUNzgR", false);

}  // namespace

bool ConfigFieldDebugTenpenchii::isForceTenpen() {
    return IsDebugBuild() && flag.value();
}

void ConfigFieldDebugTenpenchii::Wake() {
    buttonOn->onClick().Add(*this, [this] { OnButtonOn(); });
    buttonOff->onClick().Add(*this, [this] { OnButtonOff(); });
}

void ConfigFieldDebugTenpenchii::SetFlag(bool on) {
    flag.SetValue(on);
    ShowFlag();
}

void ConfigFieldDebugTenpenchii::ShowFlag() {
    // Outside a debug build this is false, so the row shows off whatever is stored.
    const bool on = isForceTenpen();
    buttontitle->SetValue(on);
    buttonOn->SetValue(on);
    buttonOff->SetValue(!on);
}

}  // namespace gorvex
