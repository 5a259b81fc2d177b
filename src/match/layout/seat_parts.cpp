// What seat panels and result rows are made of.
#include <algorithm>

#include "match/input/user_input.h"
#include "match/layout/table_parts.h"

namespace gorvex::ui {

Ref<TefudaView> UserHand(AnyNode panel, Vec2 at) {
    const float widening = World::current().viewSize().x / designSize.x;
    auto& hand = Group(panel, {.name = "Hand", .at = at})->Add<TefudaView>();
    hand.shuffle = false;
    hand.tefudaWidthMaxAuto = true;
    // UserInput pushes the neighbours of a focused card outwards by its focus offset, so the row
    // needs that much free at both ends.
    hand.tefudaWidthMaxAutoSpace = 166 + 2 * UserInput::focusOffsetXDefault;  // room for the ends to make way
    hand.tefudaPitchMax = 76;
    hand.tefudaPitchMin = 31;                         // the width of a card's index
    // The sag of an arc is about its width squared over twice the radius. A screen 1.2 times as
    // wide needs 1.44 times the radius, 3456, to keep the same sag.
    hand.tefudaOriginR = 2400 * widening * widening;  // its ends hang equally low on any screen
    hand.tefudaAngleMax = 10;
    hand.tefudaAnglePitch = 1.6f;
    return hand;
}

Ref<gorvex::Picture> Portrait(AnyNode parent, const PortraitSpec& spec) {
    // The ring is drawn larger than the picture, so it reaches beyond spec.size: a portrait of 116
    // has a ring of 128.
    constexpr float ringShare = 128.f / 116;
    const Vec2 size{spec.size, spec.size};
    const auto icon = Picture(parent, {.name = "Icon", .at = spec.at, .size = size, .round = true});
    // The newer table looks this child up by the name "Ring" and uses the result at once, so the
    // name has to stay.
    Sprite(icon, {.name = "Ring", .size = size * ringShare, .atlas = spec.atlas, .sprite = spec.ring});
    return icon;
}

// A size below leastNameSize becomes its own lower limit, so the least size never exceeds the size
// asked for.
Ref<gorvex::Label> PlayerName(AnyNode parent, Vec2 at, float width, float size) {
    return Label(parent, {.name = "Name",
                          .at = at,
                          .style = theme::label.Sized(size),
                          .maxSize = {width, 0},
                          .leastSize = std::min(size, leastNameSize),
                          .colorMarks = false});
}

// Here at is the left edge and not the centre, hence the shift by half the room. The result row
// passes -94 with a room of 158, so the label is centred at -15 and the text runs from -94 to 64.
Ref<gorvex::Label> PlayerNameOnTwoLines(AnyNode parent, Vec2 at, Vec2 room, float size) {
    return Label(parent, {.name = "Name",
                          .at = at + Vec2{room.x / 2, 0},
                          .style = theme::label.Sized(size),
                          .align = Align::Left,
                          .wrapWidth = room.x,
                          .maxSize = room,
                          .leastSize = leastNameSize,
                          .colorMarks = false});
}

Ref<gorvex::Label> Level(AnyNode parent, Vec2 at) {
    return Label(parent, {.name = "Level",
                          .at = at,
                          .style = theme::label.Sized(20).Colored(theme::gilt),
                          .maxSize = {52, 0},
                          .symbols = {{"L", "Lv", 0.72f}}});
}

// The component goes on the owner and its pictures under the parent. Seat panels pass two
// different nodes, so that the medal is drawn with the face. The pictures start hidden, and the
// component stays on an active owner.
void Medal(Node& owner, AnyNode parent, Vec2 at, float scale) {
    constexpr TextStyle engraved{.font = Font::SansBold, .size = 26, .color = theme::ivory, .outline = 2};

    auto& medal = owner.Add<RankMedalView>();
    medal.medalRoot = Group(parent, {.name = "Medal", .at = at, .scale = scale, .active = false});
    medal.medalRight = Sprite(medal.medalRoot, {.name = "Sprig", .at = {26, 5}, .atlas = tableAtlas});
    medal.medalSprite = Sprite(medal.medalRoot, {.name = "Disc", .atlas = tableAtlas});
    medal.medalNumber = Label(medal.medalRoot, {.name = "Place", .at = {0, 7}});
    medal.fontBronze = engraved;
    // Only the bronze copy gets the brown outline. The grey style is made from the unchanged base.
    medal.fontBronze.outlineColor = Color::Hex(0x3A1C08);
    medal.fontGray = engraved.Colored(Color::Hex(0xDCE0EC));
}

Ref<WinCount> StreakPlaque(AnyNode parent, Vec2 at, float scale) {
    const auto label = Label(parent, {.name = "WinCount",
                                      .at = at,
                                      .style = theme::heading.Sized(32 * scale),
                                      .maxSize = {150 * scale, 0},
                                      .depth = 1,
                                      .active = false});
    // The plaque is a child of the label, one step behind its text, so both are hidden together.
    // At scale 0.5 it measures 90 by 25.
    Sprite(label, {.size = Vec2{180, 50} * scale, .sprite = "plaque", .depth = -1});
    // Added to the parent and not to the label, because the label starts inactive.
    auto& streak = parent->Add<WinCount>();
    streak.winCountLabel = label;
    return streak;
}

Ref<PlayerViewResult> ResultRow(AnyNode parent, Vec2 at) {
    constexpr Vec2 size{540, 88};
    const auto row = Sprite(parent, {.name = "Row", .at = at, .size = size, .sprite = "row"});

    auto& view = row->node().Add<PlayerViewResult>();
    // Covers the whole row and starts hidden. It is made before the medal, the portrait and the
    // texts.
    view.ownMark = Sprite(row, {.size = size, .atlas = tableAtlas, .sprite = "own_row", .active = false})->node();
    Medal(row->node(), row, {-228, -2}, 1);
    // From the centre of the row, the portrait covers -177 to -107 and the name begins at -94, so
    // a larger portrait would need the name moved.
    view.icon = Portrait(row, {.at = {-142, 0}, .size = 70});
    view.nameLabel = PlayerNameOnTwoLines(row, {-94, 0}, {158, 64}, 25);
    view.rankSp = Sprite(row, {.name = "Rank", .at = {168, 0}, .atlas = tableAtlas});
    return view;
}

}  // namespace gorvex::ui
