// The pieces that both table layouts and the result panels are built from.
#pragma once

#include "match/layout/table_layout.h"
#include "match/seats/player_view.h"
#include "match/seats/rank_medal_view.h"
#include "platform/ui/build.h"
#include "progress/win_count.h"

namespace gorvex::ui {

inline constexpr char tableAtlas[] = "table";
// Within a seat's layer, what has this depth lies above all of its cards.
inline constexpr int aboveCards = 400;

// A layer whose origin is at the top of the screen, clear of a tall banner; and one whose origin is at the bottom.
Ref<Node> TopLayer(AnyNode parent, const std::string& name, int depth);
Ref<Node> BottomLayer(AnyNode parent, const std::string& name, int depth);

// The tinted cloth that covers the screen.
Ref<Widget> Felt(AnyNode parent, Color color);
// What lies beyond the felt, hanging from the origin of a top layer.
void Room(AnyNode top, const std::string& texture);

struct StatusStripSpec {
    Vec2 at{0, 0};  // the middle of a row, or the top left corner of a column
    float scale = 1;
    bool isHorizontal = false;
    Ref<Widget> felt;
};
Ref<FieldStatusView> StatusStrip(AnyNode parent, const StatusStripSpec& spec);

// Fills in the pile and the popups.
void AddCentre(Table& table, Vec2 at, float scale);
// Fills in the rule and settings buttons and the two places.
void AddCorners(Table& table, Vec2 streakAt);

// From the bottom of the screen. The buttons of all requests share two places.
struct ControlsSpec {
    Vec2 declineAt{0, 0};
    Vec2 confirmAt{0, 0};
    float buttonWidth = 212;
    float messageY = 0;
};
// Fills in the input with its buttons and dialogs, and the skip button. The user's panel must be there.
void AddControls(Table& table, const ControlsSpec& spec);

Ref<TefudaView> UserHand(AnyNode panel, Vec2 at);
// A round icon inside a ring, which is the child "Ring".
struct PortraitSpec {
    Vec2 at{0, 0};
    float size = 116;
    std::string atlas = "common";
    std::string ring = "portrait_ring";
};
Ref<gorvex::Picture> Portrait(AnyNode parent, const PortraitSpec& spec);
// Names are shown as they are, without colour marks. A long one shrinks as far as a ranks' size and is then cut, so
// that a name from another device or a restore stays readable on its plate.
inline constexpr float leastNameSize = 17;
Ref<gorvex::Label> PlayerName(AnyNode parent, Vec2 at, float width, float size = 20);
// The same on a result row, where a long name takes a second line before it shrinks; it starts at its left end.
Ref<gorvex::Label> PlayerNameOnTwoLines(AnyNode parent, Vec2 at, Vec2 room, float size);
Ref<gorvex::Label> Level(AnyNode parent, Vec2 at);
// The view goes on the owner, its picture below the parent.
void Medal(Node& owner, AnyNode parent, Vec2 at, float scale);

// Hidden below two wins.
Ref<WinCount> StreakPlaque(AnyNode parent, Vec2 at, float scale);

inline constexpr float resultRowPitch = 96;
Ref<PlayerViewResult> ResultRow(AnyNode parent, Vec2 at);

}  // namespace gorvex::ui
