/*
 * Turns an Id into a sprite name by position, so the names must stay in the order of the
 * enumeration.
 */
#include "kit/dialogs/button_setting.h"

#include <array>
#include <stdexcept>

namespace gorvex::ButtonSetting {

std::string GetSpriteName(Id id) {
    constexpr std::array names{"b_close", "b_yes", "b_no", "b_renew", "b_battle1", "b_end"};
    // A negative id becomes a huge unsigned number, so one comparison catches both ends.
    const auto index = static_cast<size_t>(id);
    if (index >= names.size()) throw std::invalid_argument(std::to_string(static_cast<int>(id)));
    return names[index];
}

}  // namespace gorvex::ButtonSetting
