/*
 * Builds the nodes of the transfer menu and its two dialogs, and ties the buttons to their
 * handlers. Each Template adds its component to the root before it makes the buttons, because
 * their handlers capture a reference to that component. Positions count from the centre of the
 * parent, with y growing upwards.
 */
#include "kit/dialogs/dialog_layout.h"
#include "kit/parts/backkey_binding.h"
#include "sync/dialog_hikitugi.h"

namespace gorvex {
namespace {

constexpr float rowWidth = 528;
constexpr TextStyle hint = theme::note.Sized(21);

// What differs between the rows of the menu. Designated initializers must name the fields in the
// order declared here, so moving a field means changing the calls too.
struct MenuEntry {
    std::string name;
    float y = 0;
    std::string picture;
    std::string hint;
    std::string caption;
    std::string face = "button_blue";
};

void BuildMenuEntry(AnyNode window, const MenuEntry& entry, Action onClick) {
    // Rows are 152 high and their centres lie 162 apart (208, 46, -116), which leaves gaps of 10.
    // Another height needs other y values in Template.
    const auto row = ui::Sprite(window, {.at = {0, entry.y}, .size = {rowWidth, 152}, .sprite = "row"});
    ui::Sprite(row, {.at = {-188, 0}, .atlas = "transfer", .sprite = entry.picture});
    ui::Label(row, {.at = {64, 44}, .text = entry.hint, .style = hint, .maxSize = {376, 0}});
    // With a width of 372 around x = 64 the button reaches from -122 to 250. That keeps it clear
    // of the picture's centre at -188 and 14 short of the row's right edge at 264.
    ui::Button(row, {.name = entry.name, .at = {64, -22}, .size = {372, 80}, .face = entry.face, .text = entry.caption},
               std::move(onClick));
}

Ref<TextField> BuildField(AnyNode window, const std::string& caption, const ui::TextFieldSpec& spec) {
    // The caption starts 4 inside the left edge of the field: a width of 500 gives x = -250 + 4 =
    // -246. It stands 58 above the field's centre, so 22 above the top of a field 72 high.
    ui::Label(window, {.at = spec.at + Vec2{-spec.size.x / 2 + 4, 58},
                       .text = caption,
                       .style = theme::label.Colored(theme::gilt),
                       .pivot = Pivot::left});
    return ui::TextField(window, spec);
}

}  // namespace

void DialogHikitugi::Template(Node& root) {
    // Below the help window, which it opens.
    const auto window =
        ui::DialogFrame(root, {.size = {600, 704}, .title = "データ引き継ぎ", .depth = theme::layer::window - 1});
    auto& menu = root.Add<DialogHikitugi>();
    // This entry alone overrides the default face, which sets it apart from the two blue ones
    // below.
    BuildMenuEntry(window,
                   {.name = "RequestCode",
                    .y = 208,
                    .picture = "issue",
                    .hint = "この端末のデータをほかの端末へ",
                    .caption = "コードを発行",
                    .face = "button_ruby"},
                   [&menu] { menu.OnButtonRequestHikitugi(); });
    BuildMenuEntry(window,
                   {.name = "InputCode",
                    .y = 46,
                    .picture = "enter",
                    .hint = "ほかの端末のデータをこの端末へ",
                    .caption = "コードを入力"},
                   [&menu] { menu.OnButtonInputHikitugi(); });
    BuildMenuEntry(window,
                   {.name = "Restore",
                    .y = -116,
                    .picture = "restore",
                    .hint = "アプリを削除してしまったときに",
                    .caption = "データ復元"},
                   [&menu] { menu.OnButtonRestore(); });
    ui::Button(window, {.name = "Help", .at = {-200, -262}, .face = "round_help"},
               [&menu] { menu.OnButtonHelpHikitugi(); });
    // BackkeyBinding goes on the node of the Close button, so the back key belongs to this button
    // and not to a menu entry.
    ui::Button(window, {.name = "Close", .at = {0, -262}, .face = "b_close"}, [&menu] { menu.OnButtonClose(); })
        ->node()
        .Add<BackkeyBinding>();
}

void DialogHikitugiDispCode::Template(Node& root) {
    const auto window = ui::DialogFrame(root, {.size = {600, 500}, .title = "コードの発行"});
    auto& dialog = root.Add<DialogHikitugiDispCode>();
    constexpr TextStyle codeStyle{.font = Font::SansBold, .size = 36, .color = theme::ivory, .lineHeight = 1.15f};
    ui::Sprite(window, {.at = {0, 58}, .size = {rowWidth, 84}, .sprite = "field"});
    // The text is filled in by Start, which needs this reference. It has three lines, about 41
    // apart (36 * 1.15), so the last one, the code itself, falls near y = 58, the centre of the
    // field sprite.
    dialog.codeLabel = ui::Label(window, {.name = "Code", .at = {0, 100}, .style = codeStyle, .maxSize = {510, 0}});
    ui::Label(window, {.at = {0, -44},
                       .text = "新しい端末でこのコードを入力してください。\nほかの人には教えないでください。",
                       .style = hint.Sized(22)});
    ui::CloseButton(window, {-148, -162}, dialog);
    // Reaches from -22 to 254, inside the window's right edge at 300 and beside the close button
    // at -148.
    ui::Button(window,
               {.name = "Mail", .at = {116, -162}, .size = {276, 80}, .face = "button_ruby", .text = "メールで保存"},
               [&dialog] { dialog.OnButtonMail(); });
}

void DialogHikitugiInputCode::Template(Node& root) {
    const auto window = ui::DialogFrame(root, {.size = {600, 590}, .title = "コードの入力"});
    auto& dialog = root.Add<DialogHikitugiInputCode>();
    // Must be set here, since Start writes the player's name into it.
    dialog.nameInput =
        BuildField(window, "お名前", {.name = "NameInput", .at = {0, 144}, .size = {500, 72}, .characterLimit = 12});
    dialog.codeInput = BuildField(window, "引き継ぎコード",
                                  {.name = "CodeInput",
                                   .at = {0, 10},
                                   .size = {500, 72},
                                   .placeholder = "ここにコードを入力",
                                   .style = theme::counter,
                                   .characterLimit = 32});
    // The warning stands right above the buttons, because a yes replaces the game on this device.
    ui::Label(window, {.at = {0, -92},
                       .text = "この端末のデータは上書きされます。\n引き継ぎを行いますか？",
                       .style = theme::body.Sized(24)});
    // The back key is bound to "no", so leaving that way starts no transfer.
    ui::Button(window, {.name = "No", .at = {-126, -208}, .face = "b_no"}, [&dialog] { dialog.OnButtonNo(); })
        ->node()
        .Add<BackkeyBinding>();
    ui::Button(window, {.name = "Yes", .at = {126, -208}, .face = "b_yes"}, [&dialog] { dialog.OnButtonYes(); });
}

}  // namespace gorvex
