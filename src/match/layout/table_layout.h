// The table as the match and the lesson both show it: seats, pile, badges, popups and the human's input, all connected
// with each other and waiting for a controller.
#pragma once

#include <string>
#include <vector>

#include "match/dialogs/button_in_game.h"
#include "match/dialogs/dialog_infomation.h"
#include "match/field/field_status_view.h"
#include "match/field/sutefuda_view.h"
#include "match/input/user_input.h"
#include "match/popups/popup_view.h"
#include "match/seats/player_info_view.h"

namespace gorvex {

// Panel depths of the table, all below the windows.
namespace table_layer {
inline constexpr int pile = 2;
inline constexpr int opponents = 4;
inline constexpr int user = 6;
inline constexpr int controls = 8;
inline constexpr int message = 20;
inline constexpr int result = 40;
inline constexpr int corners = 45;  // the rules and the settings stay within reach of the result
inline constexpr int popups = 50;
}  // namespace table_layer

struct Table {
    static constexpr int panelCount = 8;

    Ref<Node> uiRoot;
    // The user's is first, and the only one that is shown at the start. The classic table has 1 to 3 at the left, the
    // top and the right, and 4 to 7 for five seats. The newer one has 1 to 5 in a row, and no use for the rest.
    std::vector<Ref<PlayerInfoView>> playerViews;
    Ref<SutefudaView> sutefuda;
    Ref<FieldStatusView> fieldStatus;
    Ref<PopupView> popup;
    Ref<UserInput> userInput;
    Ref<DialogInfomation> dialogInfomation;
    Ref<ButtonInGame> buttonPass;  // that of a turn

    // These three have no handlers yet. The skip button is hidden.
    Ref<Button> buttonRule;
    Ref<Button> buttonConfig;
    Ref<Button> buttonSkip;
    // Empty places under the banner, for a heart counter and the win streak.
    Ref<Node> heartsPlace;
    Ref<Node> streakPlace;
};

namespace ui {

// Each fills a screen's root; the caller then adds its controller there.
Table PrimeTable(Node& root);
Table DuoTable(Node& root);

struct MessagePanelSpec {
    std::string name = "Message";
    Vec2 at{0, 0};
    Vec2 size{440, 108};
};
// Hidden until it is opened. It lets touches through.
Ref<DialogInfomation> MessagePanel(AnyNode parent, const MessagePanelSpec& spec);

}  // namespace ui
}  // namespace gorvex
