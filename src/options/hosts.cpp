#include "options/hosts.h"

#include "platform/core/text.h"

namespace gorvex {

std::string LessonHost::HilightCardText(std::string_view message) {
    // The closing brackets step aside while the marks, which have brackets of their own, go in.
    const std::string opened = Text::Replace(Text::Replace(message, "]", "@"), "[", "[FFFF00][");
    return Text::Replace(opened, "@", "][FFFFFF]");
}

}  // namespace gorvex
