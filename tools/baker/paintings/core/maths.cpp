/*
 * Supplies the colour shifts, the seeded random numbers and the noise. Random carries a state that
 * each draw advances, so the order of draws decides the result. The noise functions keep no state:
 * Noise blends fixed slopes from a table, Fractal and Ridged add up turned octaves of it, and
 * CellAt hashes whole coordinates.
 */
#include "paintings/core/maths.h"

#include <array>

namespace gorvex::baker::paint {
namespace {

constexpr int latticeSize = 64;

const auto slopes = [] {
    std::array<Vec, latticeSize * latticeSize> table;
    for (int i = 0; i < std::ssize(table); ++i) {
        table[i] = Polar(Hash(i, 7) * tau, 1.6);
    }
    return table;
}();

// Each octave is turned as well as halved, so that the lattice never shows.
Vec NextOctave(Vec at) {
    // The axis is about 2.03 long, which roughly halves the wavelength. Noise is 0 at whole
    // coordinates, so without the shift the origin would map to itself and be 0 in every octave.
    return at.Along({1.66, 1.17}) + Vec(11.3, 5.7);
}

}  // namespace

Colour Colour::Saturated(double factor) const {
    const double grey = luma();
    return Mix(Colour(grey, grey, grey, a), *this, factor);
}

Colour Colour::HueTurned(double angle) const {
    const double grey = (r + g + b) / 3.0;
    // Turns the colour about the grey axis and keeps the mean of the channels: pure red turned by
    // a third of a circle becomes pure green.
    const Colour sideways = Colour(b - g, r - b, g - r) * (std::sin(angle) * std::numbers::inv_sqrt3);
    return Mix(Colour(grey, grey, grey, a), *this, std::cos(angle)) + sideways;
}

Random::Random(std::string_view seed) {
    for (const char letter : seed) {
        state_ = state_ * 1099511628211U + static_cast<unsigned char>(letter);
    }
}

std::uint32_t Random::Next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15U;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9U;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111ebU;
    return bits >> 32;
}

Vec Random::InDisc(double radius) {
    while (true) {
        // Braces fix the order of the two draws, x before y; in parentheses it would be up to the
        // compiler.
        const Vec point{Spread(1), Spread(1)};
        if (point.Dot(point) <= 1) {
            return point * radius;
        }
    }
}

Colour Random::Vary(Colour colour, double amount) {
    const Colour turned = colour.HueTurned(Spread(amount * 2));
    return turned * (1 + Spread(amount));
}

double Noise(Vec at) {
    const int left = Floor(at.x);
    const int top = Floor(at.y);
    const Vec inside = at - Vec(left, top);
    const auto corner = [&](int x, int y) {
        // The mask wraps negative coordinates too, -1 to 63, so the pattern repeats every 64
        // units.
        const int index = ((top + y) & (latticeSize - 1)) * latticeSize + ((left + x) & (latticeSize - 1));
        return slopes[index].Dot(inside - Vec(x, y));
    };
    const Vec ease = inside * inside * (Vec(3, 3) - inside * 2);
    return Mix(Mix(corner(0, 0), corner(1, 0), ease.x), Mix(corner(0, 1), corner(1, 1), ease.x), ease.y);
}

double Fractal(Vec at, int octaves) {
    double sum = 0;
    for (double weight = 0.7; octaves > 0; --octaves, weight *= 0.52, at = NextOctave(at)) {
        sum += weight * Noise(at);
    }
    return sum;
}

double Ridged(Vec at, int octaves) {
    double sum = 0;
    double above = 1;
    for (double weight = 0.55; octaves > 0; --octaves, weight *= 0.5, at = NextOctave(at)) {
        const double crest = Square(1 - std::abs(Noise(at)));
        sum += weight * crest * above;
        above = Clamp(0.3 + crest * 1.2);
    }
    return sum;
}

Cell CellAt(Vec at) {
    Cell cell;
    double nearest = 9;
    double second = 9;
    for (int y = Floor(at.y) - 1; y <= Floor(at.y) + 1; ++y) {
        for (int x = Floor(at.x) - 1; x <= Floor(at.x) + 1; ++x) {
            const double chance = Hash(x, y);
            const Vec centre(x + chance, y + Fraction(chance * 311));
            const double distance = (centre - at).Dot(centre - at);
            // Must come before nearest changes, so that a beaten nearest becomes the second.
            // Squared distances 4 then 1 leave second at 4 and nearest at 1, and so an edge of
            // 0.5.
            second = std::min(second, std::max(distance, nearest));
            if (distance < nearest) {
                nearest = distance;
                cell = {centre, Fraction(chance * 4099)};
            }
        }
    }
    cell.edge = (std::sqrt(second) - std::sqrt(nearest)) / 2;
    return cell;
}

}  // namespace gorvex::baker::paint
