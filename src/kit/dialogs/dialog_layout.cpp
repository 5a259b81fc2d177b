/*
 * Builds the node trees of three dialogs: a message, a question and a busy sign. Each template
 * calls DialogFrame for the panel, the dimming and the window, fills the window, and puts a
 * DialogBase and its own component on the root. The two message dialogs also keep references to
 * their label and button faces, which their Open fills in later. A component that a button's
 * handler calls is added before that button is made.
 */
#include "kit/dialogs/dialog_layout.h"

#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_connecting.h"
#include "kit/dialogs/dialog_yn.h"
#include "kit/my_tween.h"
#include "kit/parts/backkey_binding.h"
#include "kit/parts/indicator.h"

namespace gorvex {
namespace {

// Lets a window settle into place when it appears.
class WindowPop : public Component {
    void OnEnable() override {
        // Starting from 94 % on every enabling lets a window that was hidden and is shown again
        // settle anew.
        node().SetLocalScale(0.94f);
        MyTween::Add(this, 0.1f).Scale(1, MyTween::EaseOutSine);
    }
};

struct MessageWindow {
    Ref<Label> message;
    Ref<Node> buttons;
};

// Holds three lines as it stands.
MessageWindow BuildMessageWindow(Node& root, const std::string& title) {
    const auto window = ui::DialogFrame(root, {.size = {592, 344}, .title = title});
    const auto message = ui::Label(
        window, {.name = "Message", .at = {0, 44}, .text = "　\n　\n　", .wrapWidth = 524, .maxSize = {0, 760}});
    const auto buttons = ui::Group(window, {.name = "Buttons", .at = {0, -92}});

    root.Add<DialogBase>();
    auto& adjuster = root.Add<DialogAdjuster>();
    adjuster.message = message;
    adjuster.window = window;
    adjuster.buttonRoot = buttons;
    return {message, buttons};
}

}  // namespace

Ref<Sprite> ui::DialogFrame(Node& root, const DialogSpec& spec) {
    root.Add<gorvex::Panel>().depth = spec.depth;
    auto& anime = root.Add<DialogAnime>();
    // DialogAnime::Wake reads the alpha of bg, so bg has to be set before the component wakes.
    anime.bg = ui::Fill(root, {.name = "Background", .blocksTouches = true});
    const auto window = ui::Window(root, {.size = spec.size, .title = spec.title});
    // The pop sits on the window's node and not on the root, so the background beside it keeps its
    // full size.
    window->node().Add<WindowPop>();
    anime.window = window->node();
    return window;
}

Ref<Button> ui::CloseButton(AnyNode parent, Vec2 at, DialogBase& dialog) {
    const auto button =
        ui::Button(parent, {.name = "Close", .at = at, .face = "b_close"}, [&dialog] { dialog.Close(); });
    button->node().Add<BackkeyBinding>();
    return button;
}

void DialogCommon::Template(Node& root) {
    const auto [message, buttons] = BuildMessageWindow(root, "お知らせ");
    const auto close = ui::CloseButton(buttons, {0, 0}, *root.Get<DialogBase>());

    auto& dialog = root.Add<DialogCommon>();
    dialog.messageLabel = message;
    dialog.buttonSprite = close->face;
}

void DialogYN::Template(Node& root) {
    const auto [message, buttons] = BuildMessageWindow(root, "確認");
    auto& dialog = root.Add<DialogYN>();
    // The captured dialog is itself a reference, so both handlers reach the component and not a
    // local that ends with this function.
    const auto no = ui::Button(buttons, {.name = "No", .at = {-126, 0}, .face = "b_no"}, [&] { dialog.OnButtonNo(); });
    const auto yes =
        ui::Button(buttons, {.name = "Yes", .at = {126, 0}, .face = "b_yes"}, [&] { dialog.OnButtonYes(); });
    // The back key counts as "No", so leaving the question that way gives a false result().
    no->node().Add<BackkeyBinding>();

    dialog.messageLabel = message;
    dialog.buttonSpriteYes = yes->face;
    dialog.buttonSpriteNo = no->face;
}

void DialogConnecting::Template(Node& root) {
    const auto window = ui::DialogFrame(root, {.size = {320, 250}});
    ui::BusyIndicator(window, {0, 26});
    ui::Label(window, {.at = {0, -66}, .text = "通信中…", .style = theme::title.Sized(26)});
    root.Add<DialogBase>();
    root.Add<DialogConnecting>();
}

}  // namespace gorvex
