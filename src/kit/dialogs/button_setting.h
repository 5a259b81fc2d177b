// The ready-lettered faces of dialog buttons.
#pragma once

#include <string>

namespace gorvex::ButtonSetting {

enum class Id { Close, Yes, No, Update, Start, Exit };

// Raises for a value that has no face.
std::string GetSpriteName(Id id);

}  // namespace gorvex::ButtonSetting
