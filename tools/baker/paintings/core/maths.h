// The painter's small change: points, colours, ramps, seeded chance and noise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace gorvex::baker::paint {

constexpr double pi = std::numbers::pi;
constexpr double tau = 2 * pi;
constexpr double degree = pi / 180;

inline double Clamp(double value, double low = 0, double high = 1) {
    return std::min(std::max(value, low), high);
}
inline double Mix(double from, double to, double t) {
    return from + (to - from) * t;
}
inline double Square(double value) {
    return value * value;
}
inline double Bell(double value) {
    return std::exp(-value * value);
}
inline int Floor(double value) {
    const int whole = static_cast<int>(value);
    return whole - (value < whole);
}
inline double Fraction(double value) {
    return value - Floor(value);
}
// Eases from 0 at `from` to 1 at `to`, which may lie on either side.
inline double Smooth(double from, double to, double value) {
    const double t = Clamp((value - from) / (to - from));
    return t * t * (3 - 2 * t);
}

// A point or a direction; y grows downwards.
struct Vec {
    double x = 0;
    double y = 0;

    constexpr Vec() = default;
    constexpr Vec(auto across, auto down) : x(across), y(down) {}
    Vec operator+(Vec other) const { return {x + other.x, y + other.y}; }
    Vec operator-(Vec other) const { return {x - other.x, y - other.y}; }
    Vec operator*(double factor) const { return {x * factor, y * factor}; }
    Vec operator*(Vec other) const { return {x * other.x, y * other.y}; }
    Vec operator/(double divisor) const { return *this * (1 / divisor); }
    Vec& operator+=(Vec other) { return *this = *this + other; }
    double Dot(Vec other) const { return x * other.x + y * other.y; }
    double length() const { return std::sqrt(Dot(*this)); }
    double angle() const { return std::atan2(y, x); }
    Vec unit() const { return *this / (length() + 1e-9); }
    Vec across() const { return {-y, x}; }
    // This vector in the frame whose x axis is `axis`.
    Vec Along(Vec axis) const { return axis * x + axis.across() * y; }
};

inline Vec Polar(double angle, double radius = 1) {
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}
inline Vec Mix(Vec from, Vec to, double t) {
    return from + (to - from) * t;
}

// Display values from 0 to 1. Arithmetic leaves the opacity of its left side alone.
struct Colour {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Colour() = default;
    constexpr Colour(auto red, auto green, auto blue) : r(red), g(green), b(blue) {}
    constexpr Colour(auto red, auto green, auto blue, auto opacity) : r(red), g(green), b(blue), a(opacity) {}
    Colour operator+(Colour other) const { return {r + other.r, g + other.g, b + other.b, a}; }
    Colour operator-(Colour other) const { return {r - other.r, g - other.g, b - other.b, a}; }
    Colour operator*(Colour other) const { return {r * other.r, g * other.g, b * other.b, a}; }
    Colour operator*(float factor) const { return {r * factor, g * factor, b * factor, a}; }
    Colour& operator+=(Colour other) { return *this = *this + other; }
    Colour Faded(double opacity) const { return {r, g, b, a * opacity}; }
    double luma() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
    Colour Saturated(double factor) const;
    Colour HueTurned(double angle) const;
};

constexpr Colour Hex(std::uint32_t rgb) {
    return {(rgb >> 16) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0};
}
constexpr Colour white = Hex(0xffffff);
constexpr Colour black = Hex(0x000000);

inline Colour Mix(Colour from, Colour to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
inline Colour Screen(Colour base, Colour light) {
    return base + (white - base) * light;
}
inline double Difference(Colour one, Colour other) {
    return std::abs(one.r - other.r) + std::abs(one.g - other.g) + std::abs(one.b - other.b);
}

// Colours at even steps from 0 to 1.
struct Ramp {
    std::vector<Colour> stops;

    Colour operator()(double t) const {
        const double place = Clamp(t) * static_cast<double>(stops.size() - 1);
        const auto index = static_cast<std::size_t>(place);
        return Mix(stops[index], stops[std::min(index + 1, stops.size() - 1)], Fraction(place));
    }
    Colour operator[](std::size_t index) const { return stops[index % stops.size()]; }
};

// The same numbers from the same seed on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    explicit Random(std::string_view seed);

    std::uint32_t Next();
    double operator()() { return Next() / 4294967296.0; }
    double operator()(double low, double high) { return Mix(low, high, (*this)()); }
    double Spread(double reach) { return (*this)(-reach, reach); }
    bool Chance(double odds) { return (*this)() < odds; }
    Vec InDisc(double radius = 1);
    Colour Pick(const Ramp& ramp) { return ramp[Next()]; }
    // A neighbour of the colour, as a brush loaded again would give.
    Colour Vary(Colour colour, double amount);

private:
    std::uint64_t state_ = 0;
};

// A fixed value from 0 to 1 for a pair of whole numbers.
inline double Hash(int x, int y) {
    std::uint32_t bits = static_cast<std::uint32_t>(x) * 0x8da6b343U + static_cast<std::uint32_t>(y) * 0xd8163841U;
    bits = (bits ^ bits >> 15) * 0x2c1b3c6dU;
    bits = (bits ^ bits >> 12) * 0x297a2d39U;
    return (bits >> 8) / 16777216.0;
}

// Smooth noise of about -1 to 1, with one feature to the unit.
double Noise(Vec at);
double Fractal(Vec at, int octaves = 4);
// Sharp crests and round valleys, from 0 to about 1.
double Ridged(Vec at, int octaves = 4);

// The nearest of a scatter of points, one to the unit square.
struct Cell {
    Vec centre;
    double tone = 0;  // From 0 to 1, the same all over the cell.
    double edge = 0;  // The distance to the next cell.
};
Cell CellAt(Vec at);

}  // namespace gorvex::baker::paint
