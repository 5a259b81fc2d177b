// The cloth, the centre and the corners of the table.
#include "match/layout/table_parts.h"

#include "kit/fit/screen_fit.h"
#include "platform/ui/clip_player.h"

namespace gorvex::ui {
namespace {

constexpr Color kakumeiFelt = Color::Hex(0xB4283C);
constexpr float cornerY = -140;

// Nests the badge in a slot of its own. The slot carries the FieldStatusOffset, which points at
// the badge as its activeTarget, so the slot can be moved while the appear clip works on the badge
// inside it. AddLockedSuits relies on this nesting, since it finds the offset through the badge's
// parent.
Ref<gorvex::Sprite> Badge(FieldStatusView& strip, AnyNode row, const std::string& name, FieldStatusOffset::Type type) {
    const auto slot = Group(row, {.name = "Slot"});
    const auto badge = Sprite(slot, {.atlas = tableAtlas, .sprite = name});
    // Shifts the badge by half its size, so that the slot's origin is its left end in a row and
    // its top left corner in a column. A badge of 40 x 30 sits at (20, 0) in a row and at (20,
    // -15) in a column.
    badge->node().SetLocalPosition(badge->size() * Vec2{0.5f, strip.isHorizontal ? 0 : -0.5f});
    badge->node().Add<ClipPlayer>().Add({
        .name = FieldStatusView::appearClip,
        .tracks = {{.node = badge->node(),
                    .scale = {{0, 2.2f}, {0.35f, 1, Ease::Back}},
                    .alpha = {{0, 0}, {0.15f, 1}}}},
    });

    auto& offset = slot->Add<FieldStatusOffset>();
    offset.activeTarget = badge->node();
    offset.type = type;
    strip.fieldStatusOffsets.emplace_back(offset);
    return badge;
}

// Needs strip.shibari to be set, because the row of suits is hung below that badge and so moves
// and scales with it.
void AddLockedSuits(FieldStatusView& strip) {
    const auto row = Group(strip.shibari, {.name = "Suits", .at = {0, -23}});
    strip.suitsGrid = row->Add<Grid>();
    strip.suitsGrid->cellWidth = 20;
    const auto suit = [&](const char* name) -> Node& {
        return Sprite(row, {.atlas = tableAtlas, .sprite = name})->node();
    };
    strip.suitS = suit("lock_spade");
    strip.suitC = suit("lock_club");
    strip.suitH = suit("lock_heart");
    strip.suitD = suit("lock_diamond");
    // The badge's parent is the slot that Badge made. The list keeps the order in which the suits
    // were created: spade, club, heart, diamond.
    strip.shibari->node().parent()->Get<FieldStatusOffset>()->suitList = {strip.suitS, strip.suitC, strip.suitH,
                                                                          strip.suitD};
}

}  // namespace

Ref<Node> TopLayer(AnyNode parent, const std::string& name, int depth) {
    Node& layer = Panel(Anchor(parent, gorvex::Anchor::Side::Top), {.name = name, .depth = depth})->node();
    layer.Add<AdjustLayout>();
    return layer;
}

Ref<Node> BottomLayer(AnyNode parent, const std::string& name, int depth) {
    return Panel(Anchor(parent, gorvex::Anchor::Side::Bottom), {.name = name, .depth = depth})->node();
}

Ref<Widget> Felt(AnyNode parent, Color color) {
    const Vec2 view = World::current().viewSize();
    // The two extra units leave a margin of one on each side when the cloth is centred, so that
    // rounding shows no gap at the edge.
    return Picture(parent, {.name = "Felt", .size = view + Vec2{2, 2}, .texture = "table_felt", .color = color});
}

// Wall and fill share one origin. The wall hangs down from it by its top pivot, and the fill of
// the same size stands on it by its bottom pivot.
void Room(AnyNode top, const std::string& texture) {
    const auto room = Picture(top, {.name = "Wall", .texture = texture, .pivot = Pivot::top});
    constexpr float bakedDensity = 1.5f;
    const ImageSize pixels = room->texture->pixels();
    const Vec2 size = Vec2{pixels.width, pixels.height} / bakedDensity;
    // A picture narrower than the view is stretched in width alone. With a view 1280 wide, a
    // texture of 1500 x 600 pixels comes to 1000 x 400 by density and ends as 1280 x 400.
    room->SetSize({std::max(size.x, World::current().viewSize().x), size.y});
    // For the gap above a layer that a tall banner has pushed down.
    Fill(top, {.size = room->size(), .color = theme::ink, .pivot = Pivot::bottom});
}

Ref<FieldStatusView> StatusStrip(AnyNode parent, const StatusStripSpec& spec) {
    using enum FieldStatusOffset::Type;
    const auto node = Group(parent, {.name = "FieldStatus", .at = spec.at, .scale = spec.scale});
    const auto row = Group(node, {.name = "Slots"});

    auto& strip = node->Add<FieldStatusView>();
    strip.isHorizontal = spec.isHorizontal;
    if (spec.isHorizontal) strip.centredRow = row;
    strip.bg = spec.felt;
    strip.colorBgKakumei = kakumeiFelt;
    // Those that last the round come first, so that a cleared field leaves no gap.
    strip.kakumei = Badge(strip, row, "kakumei", Normal);
    strip._666 = Badge(strip, row, "_666", Normal);
    strip.reverse = Badge(strip, row, "reverse", Reverse);
    strip.jback = Badge(strip, row, "jback", Normal);
    strip.shibari = Badge(strip, row, "shibari", Shibari);
    // Has to follow the shibari badge, to which it adds the suits.
    AddLockedSuits(strip);
    return strip;
}

void AddCentre(Table& table, Vec2 at, float scale) {
    const auto layer = Panel(table.uiRoot, {.name = "Centre", .depth = table_layer::pile});
    const auto light = Sprite(layer, {.name = "Spotlight", .atlas = tableAtlas, .sprite = "spotlight", .depth = -2});
    light->SetActive(false);
    const auto node = Group(layer, {.name = "Pile", .at = at, .scale = scale});
    // Must be set before the pile is filled in below, which takes its popupView from here.
    table.popup = Popups(table.uiRoot, {.at = {0, 20}, .depth = table_layer::popups});

    auto& pile = node->Add<SutefudaView>();
    // Creates a node for every card up front, all hidden, so the cache holds exactly cardCount
    // sprites before the first card is played.
    for (int i = 0; i < GxCard::cardCount; ++i) {
        Node& card = node->Instantiate("Card", CardSprite::Template);
        card.SetActive(false);
        pile.cardCache.push_back(card.Get<CardSprite>());
    }
    pile.seDeal = AudioClip::Load("se_deal");
    pile.seMeld = AudioClip::Load("se_meld");
    pile.seRemove = AudioClip::Load("se_remove");
    pile.offsetDistance = 26;
    pile.randomRange = 20;
    pile.spotlight = light->node();
    pile.popupView = table.popup;
    // Lies 140 beyond the right edge, level with the pile: with a view 1280 wide, x is 640 + 140 =
    // 780.
    pile.removePosOutside = Group(layer, {.name = "Outside", .at = {World::current().viewSize().x / 2 + 140, at.y}});
    table.sutefuda = pile;
}

void AddCorners(Table& table, Vec2 streakAt) {
    // The layer's origin is in the middle of the width, so places are counted inward from half the
    // view. At a width of 1280 the edge is 640, which puts the buttons at 508 and 590 and the
    // hearts at -540.
    const float edge = World::current().viewSize().x / 2;
    const auto layer = TopLayer(table.uiRoot, "Corners", table_layer::corners);
    table.buttonRule = Button(layer, {.name = "Rule", .at = {edge - 132, cornerY}, .face = "round_book"});
    table.buttonConfig = Button(layer, {.name = "Config", .at = {edge - 50, cornerY}, .face = "round_gear"});
    table.heartsPlace = Group(layer, {.name = "Hearts", .at = {100 - edge, cornerY}});
    table.streakPlace = Group(layer, {.name = "Streak", .at = streakAt});
}

}  // namespace gorvex::ui
