/*
 * Composes a playing card from its name as paper, figure and two corner indices, all centred on
 * the origin. PlayingCard calls Face, which picks a joker, a back, a court figure, an ace or a
 * layout of pips. Most artwork is named through Art and drawn later by Library::Expand, whereas
 * the rank letters are written as text here.
 */
#include "svg/playing_card.h"

#include <fmt/core.h>

#include "svg/ornaments.h"

namespace gorvex::baker::svg {
namespace {

// Cards are drawn 200 wide and then scaled down.
constexpr Size cardSize{124, 174};
// The scale is 124 / 200 = 0.62, so the height of 174 gives about 280.6 units to draw in, or 140
// either side of the centre.
constexpr double drawnWidth = 200;

// The index stays within 22 units of the edge: that is all that shows of a card in a full hand.
constexpr double indexX = -78.5;

Markup Pip(char suit, double size, const Place& place) {
    return Art("suit", place, {{"suit", {suit}}, {"size", fmt::format("{:g}", size)}});
}

// Half a turn about the card's centre, not a mirror image, so the rank still reads correctly when
// the card is turned round.
Markup BothWaysUp(const Markup& half) {
    return half + Group(half, {.turn = 180});
}

// Placed by its left edge, because librsvg centres squeezed text wrongly.
Markup Glyph(const std::string& text, const std::string& color, double left, double squeeze) {
    const bool hasTail = text == "J" || text == "Q";
    // The shift comes before the squeeze, so left is in card units and stays put whatever the
    // squeeze. Tailed letters are smaller and sit 3 units higher.
    return fmt::format(R"x(<g transform="translate({:g} {:g}) scale({:g} 1)">{}</g>)x", left, hasTail ? -111.0 : -108.0,
                       squeeze, Text(text, {.size = hasTail ? 50.0 : 56.0, .fill = color, .anchor = "start"}));
}

// Left edge and squeeze are set for each glyph. The 10 is two narrow digits 15 units apart, which
// keeps it about as wide as the others.
Markup Rank(int face, const std::string& color) {
    switch (face) {
        case 1: return Glyph("A", color, -94.5, 0.8);
        case 10: return Glyph("1", color, -97, 0.62) + Glyph("0", color, -82, 0.62);
        case 11: return Glyph("J", color, -88, 1);
        case 12: return Glyph("Q", color, -95, 0.84);
        case 13: return Glyph("K", color, -95, 0.77);
        default: return Glyph(std::to_string(face), color, -94.5, 0.98);
    }
}

Markup Index(char suit, int face) {
    return Rank(face, suit == 'H' || suit == 'D' ? suitRed : suitBlack) +
           Pip(suit, suit == 'D' ? 36 : 32, {.x = indexX, .y = -61});
}

// Takes 2 to 10; any other count throws at the lookup. The outer heights describe one column that
// is mirrored, so 7 is 3 + 3 + 1.
Markup Pips(char suit, int count) {
    // The heights of the pips in the two outer columns and in the middle one.
    struct Layout {
        std::vector<double> outer, middle;
    };
    static const std::map<int, Layout> layouts = {
        {2, {{}, {-76, 76}}},           {3, {{}, {-80, 0, 80}}},        {4, {{-80, 80}, {}}},
        {5, {{-80, 80}, {0}}},          {6, {{-82, 0, 82}, {}}},        {7, {{-82, 0, 82}, {-41}}},
        {8, {{-82, 0, 82}, {-41, 41}}}, {9, {{-93, -31, 31, 93}, {0}}}, {10, {{-93, -31, 31, 93}, {-62, 62}}},
    };
    constexpr double columnX = 32;
    const double size = (count <= 3 ? 54 : count <= 8 ? 43 : 38) * (suit == 'D' ? 1.12 : 1);
    const auto column = [&](double x, const std::vector<double>& heights) {
        Markup pips;
        // Pips below the middle stand on their heads; one at exactly 0 stays upright.
        for (const double y : heights) pips += Pip(suit, size, {.x = x, .y = y, .turn = y > 0 ? 180.0 : 0});
        return pips;
    };
    const Layout& layout = layouts.at(count);
    return Mirrored(column(columnX, layout.outer)) + column(0, layout.middle);
}

Markup Face(const std::string& name) {
    // The special names must go first, because the code below reads a suit letter and a number:
    // "S01" is 'S' and 1, but "JK" has no number to read.
    if (name == "JK") return Art("joker_card");
    if (name == "card00") return Art("card_back", {}, {{"color", "#A81C38"}, {"boss", navy}});
    if (name == "card_reverse") return Art("card_back", {}, {{"color", "#2C4094"}, {"boss", "#8E1128"}});

    const char suit = name.at(0);
    const int face = std::stoi(name.substr(1));
    const Row values{{"suit", {suit}}};
    const Markup indices = BothWaysUp(Index(suit, face));
    if (face > 10) return Art("court_" + name) + indices;
    return Art("card_rules") + (face == 1 ? Art("ace", {}, values) : Pips(suit, face)) + indices;
}

}  // namespace

Drawing PlayingCard(const std::string& name) {
    return {cardSize, Group(Art("card_paper") + Face(name), {.scale = cardSize.width / drawnWidth})};
}

}  // namespace gorvex::baker::svg
