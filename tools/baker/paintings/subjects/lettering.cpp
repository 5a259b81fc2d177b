// Words inside a picture.
#include <fmt/core.h>

#include "image/image.h"
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// Splits UTF-8 into characters. A byte of the form 10xxxxxx continues the letter before it, and
// any other starts a new one, so three bytes of a Chinese character make one letter. The text must
// therefore begin with a starting byte.
std::vector<std::string> LettersOf(const std::string& text) {
    std::vector<std::string> letters;
    for (const char byte : text) {
        if ((byte & 0xc0) != 0x80) {
            letters.emplace_back();
        }
        letters.back() += byte == '_' ? ' ' : byte;
    }
    return letters;
}

// Sets `text` ("_" is a blank) 100 high, centred on the origin or with `down` in a column below it.
void Lettering(Stage& stage, const Instruction& line, Random&) {
    const std::vector<std::string> letters = LettersOf(line.Text("text"));
    const double count = static_cast<double>(letters.size());
    const double spacing = line.Number("spacing", 0);
    const bool down = line.Has("down");
    const Box box = down ? Box{{-60, 0}, {60, count * 105 + 10}}
                         : Box{{-count * (55 + spacing), -70}, {count * (55 + spacing), 70}};
    std::string text;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Each letter's own `x` starts a new run, which the middle anchor centres by itself. CDATA
        // lets `&` and `<` stand as they are, and one section for each letter keeps a "]]>" in the
        // text from ending it early.
        text += down ? fmt::format(R"(<tspan x="0" y="{}"><![CDATA[{}]]></tspan>)", 90 + i * 105, letters[i])
                     : "<![CDATA[" + letters[i] + "]]>";
    }
    std::string font = line.Text("font", "Noto_Serif_CJK_JP");
    std::ranges::replace(font, '_', ' ');
    // The words are rendered at the size they take up in the picture, and the added pixel rounds
    // up.
    const Vec pixels = box.size() / stage.pixel();
    const Image image = RenderSvg(
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{2}" height="{3}" viewBox="{0} {1} {2} {3}">
<text y="36" font-family="'{4}'" font-weight="{5}" font-size="100" letter-spacing="{6}" text-anchor="middle">{7}</text></svg>)",
                    box.low.x, box.low.y, box.size().x, box.size().y, font, line.Text("weight", "bold"), spacing, text),
        Floor(pixels.x) + 1, Floor(pixels.y) + 1);
    Field cover(image.width(), image.height());
    // Only the coverage is kept; the tint is laid on below.
    cover.Each([&](int x, int y, float& value) { value = image.at(x, y).a / 255.0F; });
    const Colour colour = line.Tint("c", "1c1a24");
    stage.pose.detail = 1;
    stage.Fill(Rectangle(box.low, box.high),
               [&](Vec at) { return colour.Faded(cover.Sample((at - box.low) / stage.pixel() - Vec(0.5, 0.5))); });
}

// A print's title slip, hanging from the origin, with letters 100 high.
void Cartouche(Stage& stage, const Instruction& line, Random& random) {
    const double length = static_cast<double>(LettersOf(line.Text("text")).size()) * 105;
    stage.pose.foot.reset();
    stage.Fill(Rectangle({-82, -40}, {82, length + 45}), line.Tint("edge", "9c2f22"));
    stage.Fill(Rectangle({-72, -30}, {72, length + 35}),
               Gradient(ParseColours("f8eacb,f8eacb,f0c898"), {}, {0, length}));
    // Only the text is handed on, so font, weight and colour are Lettering's defaults. `length`
    // above counts the same 105 for each letter as its column does.
    Lettering(stage, Instruction("lettering down text=" + line.Text("text")), random);
}

const Subjects subjects({{"lettering", Lettering}, {"cartouche", Cartouche}});

}  // namespace
}  // namespace gorvex::baker::paint
