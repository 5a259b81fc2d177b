// The human's input with its buttons and dialogs.
#include <array>

#include "match/input/provider_action.h"
#include "match/input/provider_cards.h"
#include "match/input/provider_dialogs.h"
#include "match/input/user_input_drag.h"
#include "match/layout/table_parts.h"

namespace gorvex::ui {
namespace {

// Makes the hidden buttons of one request, in a group of its name.
class RequestButtons {
public:
    // Not explicit, so that AddControls can pass a braced list as the argument. Such an object
    // lives only for that call, so the button handlers must not refer to it.
    RequestButtons(AnyNode parent, const std::string& name, const ControlsSpec& spec)
        : group_(Group(parent, {.name = name})), spec_(spec) {}

    Node& Confirm(const char* name, const char* text, Action onClick) const {
        return Add(name, text, spec_.confirmAt, "button_ruby", std::move(onClick));
    }
    Node& Decline(const char* name, const char* text, Action onClick) const {
        return Add(name, text, spec_.declineAt, "button_blue", std::move(onClick));
    }
    // Pass, Cancel and Decline all use declineAt, just as every Confirm uses confirmAt. Buttons
    // that share a place cover each other, so no more than one of them should be active at a time.
    Node& Pass(Action onClick) const { return Decline("Pass", "パス", std::move(onClick)); }
    Node& Cancel(Action onClick) const {
        return Add("Cancel", "取消", spec_.declineAt, "button_green", std::move(onClick));
    }

private:
    Node& Add(const char* name, const char* text, Vec2 at, const char* face, Action onClick) const {
        // Each button starts inactive, and whoever handles the request has to activate it.
        const ButtonSpec button{.name = name,
                                .at = at,
                                .size = {spec_.buttonWidth, 0},
                                .face = face,
                                .text = text,
                                .style = theme::button.Sized(33),
                                .active = false};
        Node& node = Button(group_, button, std::move(onClick))->node();
        node.Add<ButtonInGame>();
        return node;
    }

    Ref<Node> group_;
    ControlsSpec spec_;
};

Ref<ButtonInGame> AddTurn(Node& input, const RequestButtons& buttons) {
    auto& turn = input.Add<UserInputProviderAction>();
    // Capturing turn by reference binds the handler to the component on the input node and not to
    // the local name, so it stays valid after this function returns, for as long as the component
    // lives.
    turn.buttonDasu = buttons.Confirm("Dasu", "出す", [&turn] { turn.OnDasu(); });
    turn.buttonPass = buttons.Pass([&turn] { turn.OnPass(); });
    turn.buttonCancel = buttons.Cancel([&turn] { turn.OnCancel(); });
    return turn.buttonPass->Get<ButtonInGame>();
}

void AddSwap(Node& input, const RequestButtons& buttons, DialogInfomation& message) {
    auto& swap = input.Add<UserInputProviderSwap>();
    swap.dialogInfomation = message;
    swap.buttonKoukan = buttons.Confirm("Koukan", "交換", [&swap] { swap.OnKoukan(); });
    swap.buttonCancel = buttons.Cancel([&swap] { swap.OnCancel(); });
}

void AddWatashi(Node& input, const RequestButtons& buttons, DialogInfomation& message) {
    auto& watashi = input.Add<UserInputProviderWatashi>();
    watashi.dialogInfomation = message;
    // Watasu and Suteru share the confirm place, and Pass and Cancel the other, so this request
    // has four buttons for two places.
    watashi.buttonWatasu = buttons.Confirm("Watasu", "渡す", [&watashi] { watashi.OnWatasu(); });
    watashi.buttonSuteru = buttons.Confirm("Suteru", "捨てる", [&watashi] { watashi.OnSuteru(); });
    watashi.buttonPass = buttons.Pass([&watashi] { watashi.OnPass(); });
    watashi.buttonCancel = buttons.Cancel([&watashi] { watashi.OnCancel(); });
}

void AddKakumei(Node& input, const RequestButtons& buttons, DialogInfomation& message) {
    auto& dialog = input.Add<DialogKakumeiSentaku>();
    dialog.dialogInfomation = message;
    // The list holds yes first and no second.
    dialog.buttons = {buttons.Confirm("Yes", "はい", [&dialog] { dialog.OnButtonYes(); }),
                      buttons.Decline("No", "いいえ", [&dialog] { dialog.OnButtonNo(); })};
    // The dialog and its provider sit on the same input node. The provider gets the dialog only
    // here, so the dialog has to exist first.
    input.Add<UserInputProviderKakumeiSentaku>().dialog = dialog;
}

Vec2 KeyPlace(size_t index) {
    constexpr size_t columns = 5;
    // Counts along rows of five, from the top left. Index 7 is column 2 of row 1: (-208 + 2 * 104,
    // 42 - 84) = (0, -42).
    return Vec2{-208, 42} + Vec2{index % columns, index / columns} * Vec2{104, -84};
}

Ref<ButtonBomberSelect> NumberKey(AnyNode window, size_t index, const std::string& caption, GxCard::Number number) {
    const auto key =
        Sprite(window,
               {.name = "Number" + caption, .at = KeyPlace(index), .atlas = tableAtlas, .sprite = "rule_button_match"});
    // The sprite needs a collider to be touched at all, and the button component goes on the same
    // node.
    key->node().Add<Collider>();
    auto& button = key->node().Add<ButtonBomberSelect>();
    button.number = number;
    button.backSprite = key;
    button.textWidget = Label(key, {.name = "Text",
                                    .at = {0, 2},
                                    .text = caption,
                                    .style = {.font = Font::Serif, .size = 42},
                                    .maxSize = {80, 0}});
    return button;
}

Ref<DialogBomberSentaku> BomberPanel(AnyNode parent, const RequestButtons& buttons) {
    constexpr std::array captions{"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};

    const auto node = Group(parent, {.name = "BomberPanel", .at = {0, 40}, .active = false});
    const auto window = Window(node, {.size = {608, 420}, .title = "12ボンバー"});
    auto& dialog = node->Add<DialogBomberSentaku>();
    // Only the window is the root that the dialog knows. The group around it also holds the peek
    // button, which therefore stays outside whatever is done to the window.
    dialog.windowRoot = window->node();
    dialog.label = Label(window, {.at = {0, 122}, .style = theme::body.Colored({}), .maxSize = {520, 0}});
    for (size_t i = 0; i < captions.size(); ++i) {
        // The captions must keep the order of the card numbers, as the number is counted up from
        // _03. "J" at index 8 gets _03 + 8, and "2" at index 12 gets _03 + 12.
        dialog.buttonBombers.push_back(NumberKey(window, i, captions[i], GxCard::Number::_03 + static_cast<int>(i)));
    }
    // The joker is named by its own value and not counted from _03. It takes index 13, the fourth
    // place of the last row.
    dialog.buttonBombers.push_back(NumberKey(window, captions.size(), "JOKER", GxCard::Number::JK));

    // Index 14 is the last free place of the grid, (208, -126). The window has no offset within
    // the group, so the same formula fits although the parent differs.
    const auto peek = Sprite(node, {.name = "Peek", .at = KeyPlace(captions.size() + 1), .sprite = "round_zoom"});
    // Press and release are both passed on, so the peek lasts as long as the finger holds the
    // button.
    peek->node().Add<Collider>().onPress.Add(
        [&dialog](bool down) { down ? dialog.OnPressButtonHide() : dialog.OnReleaseButtonHide(); });
    dialog.buttonHide = peek;
    // These buttons belong to the request's group on the controls layer, not to this panel. Hiding
    // the panel does not hide them.
    dialog.buttonSuteru =
        buttons.Confirm("Suteru", "捨てる", [&dialog] { dialog.OnButtonSuteru(); }).Get<ButtonInGame>();
    dialog.buttonPass = buttons.Pass([&dialog] { dialog.OnButtonPass(); });
    dialog.buttonCancel = buttons.Cancel([&dialog] { dialog.OnButtonCancel(); });
    return dialog;
}

}  // namespace

Ref<DialogInfomation> MessagePanel(AnyNode parent, const MessagePanelSpec& spec) {
    const auto node = Panel(parent, {.name = spec.name, .at = spec.at, .depth = table_layer::message, .active = false});
    auto& dialog = node->node().Add<DialogInfomation>();
    dialog.window =
        Sprite(node, {.name = "Window", .size = spec.size, .atlas = tableAtlas, .sprite = "message"})->node();
    // The text keeps 28 free at each side and 12 above and below: the default panel of 440 by 108
    // leaves it 384 by 84.
    dialog.message = Label(node, {.name = "Text", .style = theme::body, .maxSize = spec.size - Vec2{56, 24}});
    return dialog;
}

void AddControls(Table& table, const ControlsSpec& spec) {
    const auto layer = BottomLayer(table.uiRoot, "Controls", table_layer::controls);
    // While nothing is offered, the two places show their buttons greyed, so the row never holds a blank plate.
    for (const auto& [at, text] : {std::pair{spec.declineAt, "パス"}, std::pair{spec.confirmAt, "出す"}}) {
        const auto socket = Sprite(
            layer, {.name = "Socket", .at = at, .size = {spec.buttonWidth, 0}, .sprite = "button_blue_disabled"});
        Label(socket, {.at = {0, 2}, .text = text, .style = theme::button.Sized(33).Colored(Color::Grey(0.72f))});
    }
    table.dialogInfomation = MessagePanel(layer, {.at = {0, spec.messageY}});
    DialogInfomation& message = *table.dialogInfomation;
    // A panel of its own at the message depth, so that the bomber window lies above the controls
    // layer and its buttons.
    const auto panels = Panel(table.uiRoot, {.name = "Panels", .depth = table_layer::message});

    Node& node = *Group(layer, {.name = "UserInput"});
    auto& input = node.Add<UserInput>();
    // The user's panel must already be the first in playerViews, with its hand set. With an empty
    // list, front() is undefined, so a layout adds its seats before it calls AddControls.
    input.tefuda = table.playerViews.front()->tefuda;
    input.seTouch = AudioClip::Load("se_touch");
    // Closer than the default pitch: five dragged cards span 4 * 48 = 192 between the outer
    // centres in place of 416.
    node.Add<UserInputDrag>().cardPitchX = 48;
    node.Add<UserInputProviderIdle>();
    table.buttonPass = AddTurn(node, {layer, "Turn", spec});
    AddSwap(node, {layer, "Swap", spec}, message);
    AddWatashi(node, {layer, "Watashi", spec}, message);
    AddKakumei(node, {layer, "Kakumei", spec}, message);
    node.Add<UserInputProviderBomber>().dialog = BomberPanel(panels, {layer, "Bomber", spec});
    table.userInput = input;

    // Inside this namespace the plain name Button is the function that builds one, so the
    // component type has to be written with its own namespace.
    table.buttonSkip = RequestButtons(layer, "Watching", spec).Confirm("Skip", "スキップ", {}).Get<gorvex::Button>();
}

}  // namespace gorvex::ui
