#include "kit/screen_layout.h"

#include "kit/fit/screen_fit.h"
#include "kit/parts/backkey_binding.h"
#include "kit/utility.h"

namespace gorvex {

void HeaderAndFooter(Node& root) {
    const Vec2 view = World::current().viewSize();
    const Vec2 size{view.x, (view.y - designSize.y) / 2};
    const float y = (designSize.y + size.y) / 2;
    ui::Sprite(root, {.name = "Header", .at = {0, y}, .size = size, .sprite = "header_bar"});
    ui::Sprite(root, {.name = "Footer", .at = {0, -y}, .size = size, .sprite = "header_bar", .angle = 180});
}

Ref<Node> ui::Screen(Node& root, const ScreenSpec& spec) {
    root.tag = Utility::controllerTag;
    Node& uiRoot = root.AddChild("UIRoot");
    ui::Root(uiRoot);
    auto& adjust = uiRoot.Add<AdjustUIRoot>();

    const auto backdrop = ui::Panel(uiRoot, {.name = "Backdrop"});
    if (!spec.background.empty()) ui::Background(backdrop, spec.background);
    if (spec.headerAndFooter) adjust.bgPanel = backdrop;
    return uiRoot;
}

Ref<Node> ui::Header(AnyNode parent, const std::string& heading, Action onBack) {
    const float width = World::current().viewSize().x;
    const auto top = ui::Anchor(parent, gorvex::Anchor::Side::Top);
    const auto bar = ui::Sprite(
        top, {.name = "Header", .at = {0, -headerHeight / 2}, .size = {width, headerHeight}, .sprite = "header_bar"});
    bar->node().Add<Collider>();
    ui::Label(bar, {.name = "Heading", .at = {0, 4}, .text = heading, .style = theme::heading, .maxSize = {340, 0}});
    const auto back =
        ui::Button(bar, {.name = "Back", .at = {58 - width / 2, 4}, .face = "round_back"}, std::move(onBack));
    back->node().Add<BackkeyBinding>();
    return bar->node();
}

}  // namespace gorvex
