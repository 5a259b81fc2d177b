// The classic table: an oval of green felt with the opponents around it, and the buttons on a bar below the hand.
#include <array>

#include "kit/fit/screen_fit.h"
#include "kit/screen_layout.h"
#include "match/layout/table_parts.h"
#include "match/seats/player_info_view_prime.h"

namespace gorvex::ui {
namespace {

constexpr char atlas[] = "table_prime";
constexpr Color greenFelt = Color::Hex(0x1F8F6C);
// The emblem and the centre both use this place, so they move together.
constexpr Vec2 pileAt{0, -18};

// Seats at the sides move down and out on a larger screen.
struct Seat {
    Vec2 at;
    bool atSide = false;
};
// The user's panel goes in first, so entry i becomes playerViews[i + 1]. The order therefore
// decides who sits where: the first three entries are seats 1 to 3, and the last four are seats 4
// to 7.
constexpr std::array<Seat, Table::panelCount - 1> seats{{
    {{-216, -400}, true},
    {{0, -204}},
    {{216, -400}, true},
    {{-218, -464}, true},
    {{-100, -236}},
    {{100, -236}},
    {{218, -464}, true},
}};

void AddRanks(PlayerInfoViewPrime& view, AnyNode face, Vec2 beforeAt, Vec2 nowAt, Vec2 glowSize) {
    // Neither rank gets a picture here, only its place and atlas. The glow is centred on the
    // current rank, not on the earlier one.
    view.rankBeforeSprite = Sprite(face, {.name = "RankBefore", .at = beforeAt, .atlas = atlas});
    view.rankSprite = Sprite(face, {.name = "Rank", .at = nowAt, .atlas = atlas});
    view.rankAddSprite =
        Sprite(face, {.name = "RankGlow", .at = nowAt, .size = glowSize, .sprite = "glow", .blend = Blend::Add});
}

Ref<TefudaView> OpponentHand(AnyNode panel) {
    auto& hand = Group(panel, {.name = "Hand", .at = {0, -120}, .scale = 0.34f})->Add<TefudaView>();
    // Both limits equal ten pitches, 10 * 34 = 340 and 10 * 3.8 = 38. Change a limit together with
    // its pitch to keep width and angle in step.
    hand.tefudaWidthMax = 340;
    hand.tefudaPitchMax = 34;
    hand.tefudaOriginR = 520;
    hand.tefudaAngleMax = 38;
    hand.tefudaAnglePitch = 3.8f;
    return hand;
}

Ref<PlayerInfoView> OpponentPanel(AnyNode layer, int index, const Seat& seat) {
    const Vec2 view = World::current().viewSize();
    // On a view 300 taller than the design, a side seat hangs 90 lower. The seats at the top keep
    // their distance from the edge.
    const float drop = seat.atSide ? (view.y - designSize.y) * 0.3f : 0;
    const auto slot = Group(layer, {.name = "Seat" + std::to_string(index), .at = seat.at - Vec2{0, drop}});
    // The width of the view, signed towards the seat's own side. It is used for side seats only,
    // so the sign at x = 0 does not matter.
    const float outwards = seat.at.x < 0 ? -view.x : view.x;
    if (seat.atSide) {
        // The outer point hangs on the layer and not on the slot, so it does not move along when
        // the slot does.
        slot->Add<AdjustPlayerViewPosition>().viewOutSide = Group(layer, {.name = "Outside", .at = {outwards, 0}});
    }

    // The slot holds the place and stays active, while the panel inside it is what gets shown and
    // hidden.
    const auto node = Group(slot, {.name = "Panel", .active = false});
    auto& panel = node->Add<PlayerInfoViewPrime>();
    // Side seats have their outside place half a view away horizontally, the others 480 further
    // up.
    panel.posOutside = seat.atSide ? Vec2{outwards / 2, 0} : Vec2{0, 480};
    panel.soptlight = Sprite(node, {.name = "Light", .atlas = atlas, .sprite = "turn_light", .depth = -2});
    panel.tefuda = OpponentHand(node);

    const auto face = Container(node, {.name = "Face", .depth = aboveCards});
    panel.icon = Portrait(face, {});
    panel.signSprite = Sprite(face, {.name = "Sign", .at = {32, 20}, .atlas = atlas, .sprite = "cpu_pass_old_layout"});
    const auto plate = Sprite(face, {.name = "Plate", .at = {0, -74}, .size = {190, 46}, .sprite = "plaque"});
    // Level and name share the plate without touching: the level may reach from -84 to -32, the
    // name from -29 to 83, and the plate ends at 95.
    panel.labelLevel = Level(plate, {-58, 0});
    panel.levelRoot = panel.labelLevel->node();
    panel.labelName = PlayerName(plate, {27, 0}, 112);
    AddRanks(panel, face, {0, -44}, {0, -128}, {300, 150});
    return panel;
}

Ref<PlayerInfoView> UserPanel(AnyNode layer) {
    // Two units wider than the view, so that no gap shows at the sides.
    const Vec2 barSize{World::current().viewSize().x + 2, 150};
    // The collider is 150 - 70 = 80 high, less than the picture. A touch that picks the bar finds
    // no CardInput on it, so it selects no card.
    Sprite(layer, {.at = {0, 74}, .size = barSize, .atlas = atlas, .sprite = "bar", .depth = aboveCards})
        ->node()
        .Add<Collider>(barSize - Vec2{0, 70});

    const auto node = Group(Group(layer, {.name = "Seat0", .at = {0, 82}}), {.name = "Panel"});
    auto& panel = node->Add<PlayerInfoViewPrime>();
    panel.isUser = true;
    panel.tefuda = UserHand(node, {0, 126});
    // Two rows take the felt above the hand in place of drawing 18 cards or more smaller.
    panel.tefuda->rowPitch = 84;
    panel.tefuda->rowDrop = 42;

    const auto face = Container(node, {.name = "Face", .depth = aboveCards});
    panel.soptlight = Sprite(face, {.name = "Light", .size = {160, 160}, .atlas = atlas, .sprite = "turn_light"});
    // A child of the light, so that it shows and hides along with it.
    Sprite(panel.soptlight, {.at = {0, -56}, .atlas = tableAtlas, .sprite = "your_turn", .depth = 1});
    panel.icon = Portrait(face, {.size = 92});
    panel.signSprite = Sprite(face, {.name = "Sign", .at = {66, 56}, .atlas = atlas, .sprite = "cpu_pass_old_layout"});
    const auto plate = Sprite(face, {.name = "Plate", .at = {0, -56}, .size = {160, 38}, .sprite = "plaque"});
    panel.labelLevel = Level(plate, {0, 0});
    panel.levelRoot = panel.labelLevel->node();
    panel.labelName = PlayerName(plate, {0, 0}, 132);
    AddRanks(panel, face, {-48, 36}, {0, 140}, {520, 260});
    // Anchored at its right edge, a wide rank grows to the left, away from the portrait, whose
    // half width is 46.
    panel.rankBeforeSprite->pivot = Pivot::right;
    return panel;
}

}  // namespace

Table PrimeTable(Node& root) {
    Table table{.uiRoot = Screen(root)};
    const Vec2 view = World::current().viewSize();

    const auto felt = Felt(table.uiRoot, greenFelt);
    Sprite(table.uiRoot,
           {.at = pileAt, .atlas = atlas, .sprite = "emblem", .color = Color::Grey(1, 0.24f), .scale = 0.82f});
    const auto top = TopLayer(table.uiRoot, "Room", 1);
    Room(top, "table_prime_room");
    const auto bottom = BottomLayer(table.uiRoot, "Cloth", 1);
    // The strip takes 15 percent of the extra height: on a view 200 taller it sits at 386 + 30 =
    // 416.
    const Vec2 stripAt{0, 386 + (view.y - designSize.y) * 0.15f};
    Sprite(bottom, {.at = stripAt, .atlas = atlas, .sprite = "band"});
    table.fieldStatus = StatusStrip(bottom, {.at = stripAt, .scale = 1.25f, .isHorizontal = true, .felt = felt});
    AddCentre(table, pileAt, 0.92f);

    // The user comes before the opponents, because AddControls takes the hand from the first view.
    table.playerViews.push_back(UserPanel(BottomLayer(table.uiRoot, "User", table_layer::user)));
    const auto opponents = TopLayer(table.uiRoot, "Opponents", table_layer::opponents);
    for (const Seat& seat : seats) {
        // The index is read before the panel is added, so the first opponent gets 1.
        table.playerViews.push_back(OpponentPanel(opponents, static_cast<int>(table.playerViews.size()), seat));
    }

    // Each half of the screen gains half of the extra width, and the button moves by half of that:
    // 100 more in width puts it at 231.
    const float buttonX = 206 + (view.x - designSize.x) / 4;
    AddControls(table, {.declineAt = {-buttonX, 54}, .confirmAt = {buttonX, 54}, .messageY = 412});
    AddCorners(table, {82 - view.x / 2, -196});
    return table;
}

}  // namespace gorvex::ui
