// The newer table: the opponents side by side in a gallery, blue felt with the badges down its left edge, and the
// buttons above the hand.
#include <array>

#include "kit/screen_layout.h"
#include "match/layout/table_parts.h"
#include "match/seats/player_info_view_duo.h"

namespace gorvex::ui {
namespace {

constexpr char atlas[] = "table_duo";
constexpr Color blueFelt = Color::Hex(0x3670C8);
constexpr Vec2 pileAt{0, -58};
constexpr float galleryY = -294;
// The hand's lowest corner keeps a margin above the edge, and a lifted card stays clear of the desk.
constexpr float handY = 140;
constexpr float deskY = 350;
// A long hand lies in two rows. A tall screen has room for them at full size, with the desk raised above them. On
// others they are drawn smaller and the front row lower, so that a lifted card of the back row stays clear of the
// desk, and every card keeps a fingertip's width and its index in sight.
constexpr float rowPitch = 84;
constexpr float shortRowDrop = 42;
constexpr float shortRowScale = 0.8f;

// In widths of the screen. Three and four seats use the places at the ends and in the middle, five leave that one out.
constexpr std::array<float, Table::panelCount - 1> niches{-0.366f, -0.122f, 0, 0.122f, 0.366f, 0, 0};

Ref<gorvex::Label> CardCount(AnyNode parent, Vec2 at, float size) {
    return Label(parent,
                 {.name = "Count", .at = at, .style = theme::counter.Sized(size), .symbols = {{"M", "枚", 0.6f}}});
}

void AddPortrait(PlayerInfoViewDUO& panel, AnyNode face, Vec2 at, float size) {
    constexpr float signedSize = 96;
    panel.icon = Portrait(face, {.at = at, .size = size, .atlas = atlas, .ring = "player_icon_frame"});
    panel.frameSprite = panel.icon->node().Find("Ring")->Get<gorvex::Sprite>();
    panel.signSprite =
        Sprite(face, {.name = "Sign", .at = at, .atlas = atlas, .sprite = "pass_sign", .scale = size / signedSize});
}

Ref<Node> Cursor(AnyNode face, Vec2 at) {
    return Sprite(face, {.name = "Cursor", .at = at, .atlas = atlas, .sprite = "cursor", .depth = 1})->node();
}

Ref<TefudaView> OpponentHand(AnyNode panel) {
    // Backs 42 wide, which fill a niche with a full hand.
    auto& hand = Group(panel, {.name = "Hand", .at = {0, -164}, .scale = 42.f / 124})->Add<TefudaView>();
    hand.tefudaWidthMax = 320;
    hand.tefudaPitchMax = 40;
    hand.tefudaOriginR = 8000;
    hand.tefudaAngleMax = 0;
    return hand;
}

Ref<PlayerInfoView> OpponentPanel(AnyNode layer, int index, float x) {
    const auto slot = Group(layer, {.name = "Seat" + std::to_string(index), .at = {x, galleryY}});
    const auto node = Group(slot, {.name = "Panel", .active = false});
    auto& panel = node->Add<PlayerInfoViewDUO>();
    panel.posOutside = {0, 520};
    panel.soptlight = Sprite(node, {.name = "Light", .atlas = atlas, .sprite = "niche_light", .depth = -2});
    panel.tefuda = OpponentHand(node);

    const auto face = Sprite(node, {.name = "Face", .atlas = atlas, .sprite = "niche", .depth = aboveCards});
    AddPortrait(panel, face, {0, 28}, 100);
    panel.labelName = PlayerName(face, {0, -45}, 128, 19);
    panel.labelLevel = Level(face, {-36, -77});
    panel.levelRoot = panel.labelLevel->node();
    panel.labelMai = CardCount(face, {34, -76}, 27);
    Medal(*node, face, {-50, 68}, 0.82f);
    panel.cursor = Cursor(face, {0, 100});
    return panel;
}

Ref<PlayerInfoView> UserPanel(AnyNode layer, Vec2 deskAt, bool isTall) {
    const float width = World::current().viewSize().x;
    Sprite(layer, {.at = {0, 59}, .size = {width + 2, 0}, .atlas = atlas, .sprite = "tray", .depth = -2});

    const auto node = Group(Group(layer, {.name = "Seat0"}), {.name = "Panel"});
    auto& panel = node->Add<PlayerInfoViewDUO>();
    panel.isUser = true;
    panel.tefuda = UserHand(node, {0, handY});
    panel.tefuda->rowPitch = rowPitch;
    if (!isTall) {
        panel.tefuda->rowDrop = shortRowDrop;
        panel.tefuda->rowScale = shortRowScale;
    }

    panel.soptlight =
        Sprite(node, {.name = "Light", .at = deskAt, .atlas = atlas, .sprite = "desk_light", .depth = -2});
    const auto face = Sprite(node, {.name = "Face", .at = deskAt, .atlas = atlas, .sprite = "desk", .depth = -2});
    AddPortrait(panel, face, {-62, 0}, 80);
    panel.labelName = PlayerName(face, {44, 22}, 112);
    panel.labelLevel = Level(face, {0, 0});
    panel.levelRoot = panel.labelLevel->node();
    panel.labelMai = CardCount(face, {60, -21}, 30);
    Medal(*node, face, {-10, -26}, 0.72f);
    panel.cursor = Cursor(face, {44, 58});
    return panel;
}

}  // namespace

Table DuoTable(Node& root) {
    Table table{.uiRoot = Screen(root)};
    const Vec2 view = World::current().viewSize();

    const auto felt = Felt(table.uiRoot, blueFelt);
    Sprite(table.uiRoot, {.at = pileAt, .atlas = atlas, .sprite = "inlay", .color = Color::Grey(1, 0.3f)});
    const auto top = TopLayer(table.uiRoot, "Room", 1);
    Room(top, "table_duo_room");
    table.fieldStatus = StatusStrip(top, {.at = {theme::margin - view.x / 2, -494}, .scale = 1, .felt = felt});
    AddCentre(table, pileAt, 0.92f);

    const float spread = (view.x - designSize.x) / 4;
    const bool isTall = view.y - designSize.y >= rowPitch;
    const float desk = deskY + (isTall ? rowPitch : 0);
    table.playerViews.push_back(
        UserPanel(BottomLayer(table.uiRoot, "User", table_layer::user), {-198 - spread, desk}, isTall));
    const auto opponents = TopLayer(table.uiRoot, "Opponents", table_layer::opponents);
    for (const float x : niches) {
        table.playerViews.push_back(OpponentPanel(opponents, static_cast<int>(table.playerViews.size()), x * view.x));
    }

    AddControls(table, {.declineAt = {18 + spread, desk},
                        .confirmAt = {214 + spread, desk},
                        .buttonWidth = 196,
                        .messageY = desk + 110});
    AddCorners(table, {0, -140});
    return table;
}

}  // namespace gorvex::ui
