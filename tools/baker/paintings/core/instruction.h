// One line of a recipe: `subject @x,y,size name=value flag : x,y x,y`. docs/paintings.md describes the language.
#pragma once

#include <map>
#include <string>

#include "paintings/core/path.h"

namespace gorvex::baker::paint {

struct Placement {
    Vec at;
    double size = 100;
    double turn = 0;
};

class Instruction {
public:
    explicit Instruction(const std::string& line);

    bool Has(const std::string& name) const { return values_.contains(name); }
    std::string Text(const std::string& name, const std::string& fallback = "") const;
    double Number(const std::string& name, double fallback) const;
    std::vector<double> Numbers(const std::string& name) const;
    Vec Point(const std::string& name, Vec fallback) const;
    Ramp Colours(const std::string& name, const std::string& fallback) const;
    Colour Tint(const std::string& name, const std::string& fallback) const { return Colours(name, fallback)[0]; }

    // The points after the colon: smooth except at a "!", or all straight with the flag `sharp`.
    Path Curve(bool closed = false) const;

    std::string text;
    std::string subject;
    std::vector<Placement> placements;
    Path points;
    std::vector<Instruction> parts;  // A motif's own lines.

private:
    std::map<std::string, std::string> values_;
    Path knots_;
};

// Reads "rrggbb" or "rrggbbaa", several of them apart by commas.
Ramp ParseColours(const std::string& text);

}  // namespace gorvex::baker::paint
