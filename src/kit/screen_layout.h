// What the layouts of screens start with.
#pragma once

#include <string>

#include "platform/ui/build.h"

namespace gorvex {

// The template of the bars that fill a very tall screen above and below the design area.
void HeaderAndFooter(Node& root);

namespace ui {

struct ScreenSpec {
    std::string background;        // a texture that covers the screen; empty: none
    bool headerAndFooter = false;  // for a layout that keeps to the design area
};

// Makes the interface root, fitted to the screen, and returns its node. The screen's own root, which is to carry its
// controller, gets the controller's tag.
Ref<Node> Screen(Node& root, const ScreenSpec& spec = {});

inline constexpr float headerHeight = 120;

// The bar along the top of a menu screen. Its button "Back" also answers the back key. Returns the bar's node, whose
// origin is in the middle of the bar.
Ref<Node> Header(AnyNode parent, const std::string& heading, Action onBack);

}  // namespace ui
}  // namespace gorvex
