/*
 * Builds the share button, and hides it on waking if the server sets disable_share_button.
 * ShareButton makes the button and its glow first, because the component works on references to
 * both.
 */
#include "options/button_share.h"

#include "kit/parts/ui_sprite_add.h"
#include "platform/ui/build.h"
#include "server/server_switch.h"

namespace gorvex {
namespace {

constexpr char atlas[] = "Options/share";
constexpr char face[] = "b_title_Android";
constexpr char glow[] = "b_title_Android_add";

}  // namespace

void ButtonShare::Wake() {
    if (ServerSwitch::instance().GetBool("disable_share_button")) return buttonRoot->SetActive(false);
    buttonSp->SetSpriteName(face);
    addSp->SetSpriteName(glow);
}

Ref<Button> ui::ShareButton(AnyNode parent, Vec2 at, Action onClick) {
    const auto button =
        ui::Button(parent, {.name = "Share", .at = at, .atlas = atlas, .face = face}, std::move(onClick));
    const auto light = ui::Sprite(button->face, {.atlas = atlas, .sprite = glow, .blend = Blend::Add});
    button->node().Add<UIButtonEffect>().target = light->node();
    auto& share = button->node().Add<ButtonShare>();
    // Wake goes through these three references without checking them, so they must be set before
    // it runs.
    share.buttonRoot = button->node();
    share.buttonSp = button->face;
    share.addSp = light;
    return button;
}

}  // namespace gorvex
