// Library::Expand: writes the shorthand of our SVG sources out as plain SVG.
#include <sstream>

#include "svg/library.h"
#include "svg/ornaments.h"
#include "svg/xml.h"

namespace gorvex::baker::svg {
namespace {

// "down(#A #B/0.5@0.8)": stops are colour[/opacity][@position]. Anything else is left as it is.
std::string PaintOf(const std::string& paint) {
    // A plain colour has no bracket, so the whole text becomes the form; url(#gold) gives "url".
    // Both fall through unchanged.
    const size_t open = paint.find('(');
    const std::string form = paint.substr(0, open);
    if (form != "down" && form != "across" && form != "radial" && form != "ball") return paint;

    std::vector<Stop> stops;
    std::istringstream words(paint.substr(open + 1, paint.rfind(')') - open - 1));
    for (std::string word; words >> word;) {
        const auto numberAfter = [&](char mark, double fallback) {
            const size_t at = word.find(mark);
            return at == std::string::npos ? fallback : std::stod(word.substr(at + 1));
        };
        stops.push_back({word.substr(0, word.find_first_of("/@")), numberAfter('/', 1), numberAfter('@', -1)});
    }
    if (form == "down") return Linear(stops);
    if (form == "across") return Across(stops);
    // A ball has its bright centre up and to the left, and a radius large enough to reach across
    // the shape.
    return form == "radial" ? Radial(stops) : Radial(stops, 0.38, 0.3, 0.78);
}

// Runs on every element before its tag is looked at, so the shorthand tags accept these attributes
// too: a clip may give its outline as "half" and find it under "d".
Row PlainAttributes(const Row& attributes) {
    Row plain;
    for (const auto& [name, value] : attributes.values()) {
        if (name == "half") {
            plain.Set("d", Symmetric(value));
        } else if (name == "blur") {
            plain.Set("filter", Blur(attributes.Number(name)));
        } else if (name == "line") {
            // The width follows the last space, since the paint may hold spaces itself: "down(#A
            // #B) 3" splits into "down(#A #B)" and "3".
            const size_t space = value.rfind(' ');
            plain.Set("stroke", PaintOf(value.substr(0, space)));
            plain.Set("stroke-width", value.substr(space + 1));
            // SVG fills shapes with black by default, which would turn a mere line into a blot.
            if (!attributes.Has("fill")) plain.Set("fill", "none");
        } else {
            plain.Set(name, name == "fill" || name == "stroke" ? PaintOf(value) : value);
        }
    }
    return plain;
}

Markup Placed(const Markup& content, const Row& row) {
    // The flip is innermost, so it mirrors the content about its own x = 0 and leaves x, y and
    // turn as written.
    return Group(row.Flag("flip") ? Flipped(content) : content,
                 {row.Number("x", 0), row.Number("y", 0), row.Number("scale", 1), row.Number("turn", 0),
                  row.Number("opacity", 1), row.Text("filter", "")});
}

// Copy i is moved by i steps and turned by from + i * turn: count 3, from 10 and turn 120 give 10,
// 130 and 250 degrees. The copies start at 0, so the first is not moved.
Markup Repeated(const Markup& content, const Row& row) {
    Markup copies;
    for (int i = 0; i < row.Number("count"); ++i) {
        copies += Group(content, {.x = i * row.Number("dx", 0),
                                  .y = i * row.Number("dy", 0),
                                  .turn = row.Number("from", 0) + i * row.Number("turn", 0)});
    }
    return copies;
}

// An empty kind draws nothing, which lets a part leave a piece out.
Markup ExpandArt(Row row, const Markup& content, const Library& library) {
    if (row.Text("kind").empty()) return "";
    // The children are already expanded and travel in the row, where the part that is drawn can
    // pick them up.
    row.Set("content", content);
    // What Draw returns may name further parts, so it is expanded in turn; such a chain has to end
    // somewhere. The same row supplies the values for the drawing and its placement.
    return Placed(library.Expand(library.Draw(row).markup), row);
}

// Declared early because ExpandNode and ExpandChildren call each other.
Markup ExpandChildren(pugi::xml_node parent, const Library& library);

Markup ExpandNode(pugi::xml_node node, const Library& library) {
    if (node.type() != pugi::node_element) return MarkupOf(node);
    const std::string tag = node.name();
    const Row row = PlainAttributes(AttributesOf(node));
    // Children come first, so each tag below wraps content that is already plain.
    const Markup content = ExpandChildren(node, library);
    if (tag == "art") return ExpandArt(row, content, library);
    if (tag == "at") return Placed(content, row);
    if (tag == "mirror") return Mirrored(content);
    if (tag == "repeat") return Repeated(content, row);
    if (tag == "clip") return Clipped(row.Text("d"), content);
    if (tag == "gilt") return Gilded(content);

    // Any other tag is ordinary SVG and is written back with its converted attributes.
    Markup element = "<" + tag;
    for (const auto& [name, value] : row.values()) element += " " + name + "=\"" + Escaped(value) + "\"";
    return element + (content.empty() ? "/>" : ">" + content + "</" + tag + ">");
}

Markup ExpandChildren(pugi::xml_node parent, const Library& library) {
    Markup markup;
    for (const pugi::xml_node child : parent.children()) markup += ExpandNode(child, library);
    return markup;
}

}  // namespace

// Expands the children of the parsed result one after another, so pieces that were simply added
// together can be passed in.
Markup Library::Expand(const Markup& markup) const {
    return ExpandChildren(ParseXml(markup, "markup"), *this);
}

}  // namespace gorvex::baker::svg
