// Reading what the screen says.
#include <algorithm>

#include "platform/ui/debug_gui.h"
#include "platform/ui/label.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

// A node is faded out when its own widget or panel, or that of any ancestor, has an alpha of 0 or
// less. A half-transparent one still counts as visible.
bool IsFadedOut(const Node& node) {
    const bool isClear = (node.widget() && node.widget()->alpha() <= 0) || (node.panel() && node.panel()->alpha <= 0);
    return isClear || (node.parent() && IsFadedOut(*node.parent()));
}

}  // namespace

std::vector<std::string> SceneDriver::Texts() {
    return Texts(root());
}

std::vector<std::string> SceneDriver::Texts(AnyNode below) {
    std::vector<std::string> texts;
    below->Visit([&texts](Node& node) {
        // Also passes over a debug GUI whose node has no live widget.
        if (!node.widget() || !node.widget()->isLive() || IsFadedOut(node)) return;
        if (const auto label = node.Get<Label>(); label && !label->text().empty()) texts.push_back(label->text());
        if (const auto gui = node.Get<DebugGui>()) std::ranges::copy(gui->texts(), std::back_inserter(texts));
    });
    return texts;
}

bool SceneDriver::ShowsText(std::string_view part) {
    // Looks at one text at a time, so a phrase split over two labels is not found.
    return std::ranges::any_of(Texts(), [part](const std::string& text) { return text.find(part) != text.npos; });
}

}  // namespace gorvex::test
