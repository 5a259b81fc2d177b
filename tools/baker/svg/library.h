// The shared parts and definitions of assets/art/parts/, and the shorthand that every SVG source may use.
// docs/assets.md describes both.
#pragma once

#include "svg/kinds.h"

namespace gorvex::baker::svg {

// An element taken apart.
struct Source {
    Row attributes;
    Markup content;
};

// The root element of an SVG file.
Source ReadSource(const fs::path& file);

class Library {
public:
    explicit Library(const fs::path& folder);

    // Draws the kind or the part that the row names. The markup may still hold shorthand.
    Drawing Draw(const Row& row) const;

    // Plain SVG for markup with shorthand.
    Markup Expand(const Markup& markup) const;

    // Every shared definition that expanded markup refers to, directly or not.
    Markup DefinitionsFor(const Markup& markup) const;

private:
    std::map<std::string, Source> parts_;
    std::map<std::string, Markup> definitions_;
};

}  // namespace gorvex::baker::svg
