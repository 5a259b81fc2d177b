/*
 * Turns one line of text into a subject, placements, named values and points, then answers typed
 * questions about them. The constructor splits the line at white space and parses placements and
 * points at once; named values stay text until a getter asks for them, so a bad number or colour
 * there throws only then. ParseNumbers and ParseColours do the checking and throw
 * std::runtime_error.
 */
#include "paintings/core/instruction.h"

#include <sstream>
#include <stdexcept>

namespace gorvex::baker::paint {
namespace {

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    // Empty text gives no pieces and a trailing comma adds none, but "1,,2" gives an empty middle
    // piece, which both parsers reject.
    for (std::string piece; std::getline(stream, piece, ',');) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<double> ParseNumbers(const std::string& text, std::size_t least) {
    std::vector<double> numbers;
    for (const std::string& piece : SplitAtCommas(text)) {
        char* end = nullptr;
        // strtod stops at the first character that doesn't fit, which is what lets a point such as
        // "3,4!" through with its corner mark.
        numbers.push_back(std::strtod(piece.c_str(), &end));
        if (end == piece.c_str()) {
            throw std::runtime_error("not a number: " + text);
        }
    }
    if (numbers.size() < least) {
        throw std::runtime_error("too few numbers: " + text);
    }
    return numbers;
}

Placement ParsePlacement(const std::string& text) {
    const std::vector<double> numbers = ParseNumbers(text, 2);
    return {
        {numbers[0], numbers[1]}, numbers.size() > 2 ? numbers[2] : 100, numbers.size() > 3 ? numbers[3] * degree : 0};
}

}  // namespace

Ramp ParseColours(const std::string& text) {
    Ramp ramp;
    for (const std::string& piece : SplitAtCommas(text)) {
        if ((piece.size() != 6 && piece.size() != 8) ||
            piece.find_first_not_of("0123456789abcdef") != std::string::npos) {
            throw std::runtime_error("not a colour: " + piece);
        }
        const double opacity = piece.size() == 8 ? std::stoi(piece.substr(6), nullptr, 16) / 255.0 : 1;
        ramp.stops.push_back(Hex(std::stoul(piece.substr(0, 6), nullptr, 16)).Faded(opacity));
    }
    if (ramp.stops.empty()) {
        throw std::runtime_error("a colour is missing");
    }
    // The ramp has at least one stop here, as Ramp's operators need: they divide by the number of
    // stops or subtract one from it.
    return ramp;
}

Instruction::Instruction(const std::string& line) : text(line) {
    std::istringstream words(line);
    words >> subject;
    std::string word;
    while (words >> word && word != ":") {
        if (word[0] == '@') {
            placements.push_back(ParsePlacement(word.substr(1)));
        } else {
            const std::size_t equals = word.find('=');
            // A bare flag is stored as "1", so Number reads it as 1. Only the first "=" splits the
            // word, and a repeated name keeps its last value.
            values_[word.substr(0, equals)] = equals == std::string::npos ? "1" : word.substr(equals + 1);
        }
    }
    while (words >> word) {
        const std::vector<double> numbers = ParseNumbers(word, 2);
        points.emplace_back(numbers[0], numbers[1]);
        // A corner goes in twice, because Spline turns a doubled point into a corner; points keeps
        // it once for straight paths.
        knots_.insert(knots_.end(), word.ends_with('!') ? 2 : 1, points.back());
    }
}

std::string Instruction::Text(const std::string& name, const std::string& fallback) const {
    return Has(name) ? values_.at(name) : fallback;
}

double Instruction::Number(const std::string& name, double fallback) const {
    return Has(name) ? ParseNumbers(Text(name), 1)[0] : fallback;
}

std::vector<double> Instruction::Numbers(const std::string& name) const {
    return ParseNumbers(Text(name), 0);
}

Vec Instruction::Point(const std::string& name, Vec fallback) const {
    if (!Has(name)) {
        return fallback;
    }
    const std::vector<double> numbers = ParseNumbers(Text(name), 1);
    // A single number serves for both axes: "4" gives (4, 4) and "4,6" gives (4, 6).
    return {numbers.front(), numbers.back()};
}

Ramp Instruction::Colours(const std::string& name, const std::string& fallback) const {
    return ParseColours(Text(name, fallback));
}

Path Instruction::Curve(bool closed) const {
    if (points.size() < 2) {
        throw std::runtime_error("too few points: " + text);
    }
    Path knots = Has("sharp") ? points : knots_;
    if (Has("mirror")) {
        // Walking backwards carries the outline on round the other side. Points on the axis aren't
        // doubled, as that would make corners of them: (0,0), (5,3), (0,9) gains only (-5,3).
        for (std::size_t i = knots.size(); i-- > 0;) {
            if (knots[i].x != 0) {
                knots.emplace_back(-knots[i].x, knots[i].y);
            }
        }
    }
    return Has("sharp") ? knots : Spline(knots, closed);
}

}  // namespace gorvex::baker::paint
