/*
 * Mixes colours and turns gradients and blurs into shared SVG definitions. Define stores the text
 * under an id derived from it and returns a url(#id) for use in markup; Definition finds the text
 * again by the bare id. The same text gives the same id, so repeated paints share one entry. A
 * mutex guards the map, which both functions use.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include "core/key.h"
#include "svg/svg.h"

namespace gorvex::baker::svg {
namespace {

// Ids come from the text, so the order in which threads define things changes nothing.
std::mutex definitionsMutex;
std::map<std::string, Markup> definitions;

// The index is 0 to 2 for red, green and blue: index 1 of "#1B2A5E" reads "2A", which is 42.
// Paints such as url(#gold) throw.
int Channel(const std::string& color, int index) {
    if (color.size() != 7 || color[0] != '#') throw std::runtime_error("not a #RRGGBB colour: " + color);
    return std::stoi(color.substr(1 + 2 * index, 2), nullptr, 16);
}

Markup Stops(const std::vector<Stop>& stops) {
    Markup markup;
    // At least 1, so that a single stop lands at 0 instead of dividing by zero. Three stops fall
    // at 0, 0.5 and 1; one with its own position still counts in the spacing of the others.
    const double last = std::max(1.0, static_cast<double>(stops.size()) - 1);
    for (int i = 0; const Stop& stop : stops) {
        markup += fmt::format(R"(<stop offset="{:g}" stop-color="{}" stop-opacity="{:g}"/>)",
                              stop.at < 0 ? i / last : stop.at, stop.color, stop.opacity);
        ++i;
    }
    return markup;
}

}  // namespace

// The amount is clamped to 0..1 and each channel is rounded: black and white at 0.5 give 127.5,
// hence "#808080".
std::string Mix(const std::string& from, const std::string& to, double amount) {
    std::string mixed = "#";
    for (int i = 0; i < 3; ++i) {
        mixed += fmt::format("{:02X}",
                             std::lround(std::lerp(Channel(from, i), Channel(to, i), std::clamp(amount, 0.0, 1.0))));
    }
    return mixed;
}

std::string Lighter(const std::string& color, double amount) {
    return Mix(color, "#FFFFFF", amount);
}

std::string Darker(const std::string& color, double amount) {
    return Mix(color, "#000000", amount);
}

std::string Linear(const std::vector<Stop>& stops, double x1, double y1, double x2, double y2) {
    return Define("linearGradient", fmt::format(R"(x1="{:g}" y1="{:g}" x2="{:g}" y2="{:g}">{}</linearGradient>)", x1,
                                                y1, x2, y2, Stops(stops)));
}

std::string Across(const std::vector<Stop>& stops) {
    return Linear(stops, 0, 0, 1, 0);
}

std::string Radial(const std::vector<Stop>& stops, double x, double y, double radius) {
    return Define("radialGradient",
                  fmt::format(R"(cx="{:g}" cy="{:g}" r="{:g}">{}</radialGradient>)", x, y, radius, Stops(stops)));
}

std::string Blur(double deviation) {
    // The region is fixed in user units, since one relative to the shape's box would cut off wide
    // blurs and vanish for a perfectly flat line.
    return Define("filter",
                  fmt::format(R"(filterUnits="userSpaceOnUse" x="-2000" y="-2000" width="4000" height="4000" )"
                              R"(color-interpolation-filters="sRGB"><feGaussianBlur stdDeviation="{:g}"/></filter>)",
                              deviation));
}

std::string Define(const std::string& tag, const std::string& rest) {
    // An XML id may not start with a digit, and a hex digest can, hence the "d".
    const std::string id = "d" + Key(tag + rest).hex().substr(0, 12);
    const std::lock_guard lock(definitionsMutex);
    // The rest must bring its own closing bracket and end tag, as only the opening is written
    // here. An entry that already exists is kept.
    definitions.try_emplace(id, fmt::format(R"(<{} id="{}" {})", tag, id, rest));
    return "url(#" + id + ")";
}

Markup Definition(const std::string& id) {
    const std::lock_guard lock(definitionsMutex);
    const auto found = definitions.find(id);
    return found == definitions.end() ? "" : found->second;
}

}  // namespace gorvex::baker::svg
