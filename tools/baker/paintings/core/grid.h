// A value for every pixel: pictures, masks and height fields.
#pragma once

#include "paintings/core/maths.h"

namespace gorvex::baker::paint {

// Keeps a value per pixel, row by row in one vector, with clamped reading, visiting and box
// blurring on top. Plain indexing checks nothing; Nearest and Sample clamp to the edge instead, so
// they need a grid that isn't empty. Map and Reduced fill a fresh grid through Each, while Blurred
// runs the two private passes in place on a copy. SlopeAt reads a height field through Nearest.
template <typename T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, T value = {})
        : width_(width), height_(height), values_(static_cast<std::size_t>(width) * height, value) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool Holds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    T& operator()(int x, int y) { return values_[y * width_ + x]; }
    const T& operator()(int x, int y) const { return values_[y * width_ + x]; }

    // Outside the grid these two repeat its edge.
    const T& Nearest(Vec at) const {
        return (*this)(std::clamp(Floor(at.x), 0, width_ - 1), std::clamp(Floor(at.y), 0, height_ - 1));
    }
    T Sample(Vec at) const {
        // Stopping short of the last column keeps left + 1 inside the row: in a grid 10 wide, x is
        // held to 8.999, so left is 8 and its neighbour 9. Width and height must both be at least
        // 2.
        const float x = Clamp(at.x, 0, width_ - 1.001);
        const float y = Clamp(at.y, 0, height_ - 1.001);
        const int left = static_cast<int>(x);
        const int top = static_cast<int>(y);
        const auto row = [&](int line) {
            return (*this)(left, line) * (left + 1 - x) + (*this)(left + 1, line) * (x - left);
        };
        return row(top) * (top + 1 - y) + row(top + 1) * (y - top);
    }

    // Calls visit(x, y, value) on every pixel.
    void Each(auto visit) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                visit(x, y, (*this)(x, y));
            }
        }
    }

    // A new grid of convert(x, y, value).
    auto Map(auto convert) const {
        // values_[0] is named only for its type and never read, so an empty grid maps to an empty
        // one.
        Grid<decltype(convert(0, 0, values_[0]))> result(width_, height_);
        result.Each([&](int x, int y, auto& value) { value = convert(x, y, (*this)(x, y)); });
        return result;
    }

    // Two box blurs each way, which is round enough for paint.
    Grid Blurred(int radiusX, int radiusY) const {
        Grid result = *this;
        for (int pass = 0; pass < 2; ++pass) {
            result.BlurAcross(radiusX);
            result.BlurDown(radiusY);
        }
        return result;
    }
    Grid Blurred(int radius) const { return Blurred(radius, radius); }

    // The mean of every block of factor by factor pixels.
    Grid Reduced(int factor) const {
        // Pixels left over by the division are dropped: a width of 10 and a factor of 4 give 2
        // blocks, and the last 2 columns go unread.
        Grid small(width_ / factor, height_ / factor);
        small.Each([&](int x, int y, T& value) {
            for (int i = 0; i < factor * factor; ++i) {
                value += (*this)(x * factor + i % factor, y * factor + i / factor);
            }
            value = value * (1.0F / (factor * factor));
        });
        return small;
    }

private:
    void BlurAcross(int radius) {
        const float share = 1.0F / (2 * radius + 1);
        // padded[i] is pixel i - radius with the ends repeated, and it keeps the old values while
        // the row is overwritten. With radius 1 the row 3, 0, 0 pads to 3, 3, 0, 0, 0, 0 and comes
        // out as 2, 1, 0.
        std::vector<T> padded(width_ + 2 * radius + 1);
        for (int y = 0; y < height_ && radius > 0; ++y) {
            for (int i = 0; i < std::ssize(padded); ++i) {
                padded[i] = (*this)(std::clamp(i - radius, 0, width_ - 1), y);
            }
            T sum{};
            for (int i = 0; i <= 2 * radius; ++i) {
                sum += padded[i];
            }
            for (int x = 0; x < width_; ++x) {
                (*this)(x, y) = sum * share;
                sum += padded[x + 2 * radius + 1] - padded[x];
            }
        }
    }

    void BlurDown(int radius) {
        const float share = 1.0F / (2 * radius + 1);
        std::vector<T> sums(width_);
        for (int y = -radius; y <= radius; ++y) {
            for (int x = 0; x < width_; ++x) {
                sums[x] += (*this)(x, std::clamp(y, 0, height_ - 1));
            }
        }
        // The rows that have been overwritten but have yet to leave the sums.
        Grid kept(width_, radius + 1);
        for (int y = 0; y < height_ && radius > 0; ++y) {
            T* row = &(*this)(0, y);
            // The old row must be saved before it is overwritten, since it leaves the sums only
            // radius rows later. With radius 2, row 5 goes to slot 2, and row 3, which leaves now,
            // is still in slot 0.
            std::copy_n(row, width_, &kept(0, y % (radius + 1)));
            const T* leaving = &kept(0, std::max(y - radius, 0) % (radius + 1));
            const T* entering = &(*this)(0, std::min(y + radius + 1, height_ - 1));
            for (int x = 0; x < width_; ++x) {
                const T sum = sums[x];
                sums[x] = sum + (entering[x] - leaving[x]);
                row[x] = sum * share;
            }
        }
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<T> values_;
};

using Picture = Grid<Colour>;
using Field = Grid<float>;

// How fast a field rises to the right and downwards.
inline Vec SlopeAt(const Field& field, int x, int y) {
    // At the border Nearest repeats the edge, so the slope there comes out halved: heights 0, 2, 6
    // give 1 in the first column and 3 in the middle.
    return {(field.Nearest({x + 1, y}) - field.Nearest({x - 1, y})) / 2,
            (field.Nearest({x, y + 1}) - field.Nearest({x, y - 1})) / 2};
}

}  // namespace gorvex::baker::paint
