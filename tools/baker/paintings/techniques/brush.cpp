/*
 * Turns a stage's picture into strokes on a canvas that starts as a blurred copy of it. The
 * constructor derives a reduced grid of flow directions; Cover then scatters starting points,
 * Sweep traces a path along the flow from each one that is accepted, and Lay paints it into both
 * canvas and thickness. Each Cover compares with what earlier calls left on the canvas, so their
 * order matters, and Refine only affects strokes already laid. The easel keeps a reference to the
 * stage, which must outlive it.
 */
#include "paintings/techniques/brush.h"

#include <array>

namespace gorvex::baker::paint {
namespace {

constexpr int flowReduction = 2;

}  // namespace

// Members are initialised in the order of their declaration, so `canvas` must stay declared before
// `thickness`, which takes its size from it.
Easel::Easel(const Stage& stage)
    : canvas(stage.picture.Blurred(2)), thickness(canvas.width(), canvas.height()), stage_(stage) {
    // Strokes follow the subject's own flow, and its edges where those are strong.
    const Field tones =
        stage.picture.Reduced(flowReduction).Map([](int, int, Colour colour) -> float { return colour.luma(); });
    flow_ = tones
                .Map([&](int x, int y, float) {
                    const Vec edge = SlopeAt(tones, x, y).across();
                    // Multiplying the edge by itself doubles its angle and squares its length, so
                    // a slope of 0.1 weighs 2.6 against the mark's own flow and one of 0.02 only
                    // about 0.1.
                    return edge.Along(edge) * 260 + Polar(2 * stage.marks(x * flowReduction, y * flowReduction).flow);
                })
                .Blurred(2);
}

// Adding the x axis to a unit vector halves its angle: a doubled 120 degrees becomes 60. The tiny
// y keeps the sum from vanishing when the doubled angle is exactly 180.
Vec Easel::HeadingAt(Vec at) const {
    const Vec doubled = flow_.Nearest(at / flowReduction);
    return (doubled.unit() + Vec(1, 1e-6)).unit();
}

// Walks from `start` one way, reverses the path so that `start` is last again, then walks the
// other way. With radius 4.5 and length 3 the stride is 5.4, which allows one or two steps each
// way.
Path Easel::Sweep(const Picture& subject, Vec start, const Brush& brush, Random& random) const {
    const Colour colour = subject.Nearest(start);
    const Vec waver = Polar(random.Spread(brush.waver));
    const double stride = std::max(2.5, brush.radius * 1.2);
    const double steps = brush.length * brush.radius * random(0.6, 1.3) / stride / 2;
    Path spine{start};
    for (const double way : {1, -1}) {
        Vec heading = HeadingAt(start) * way;
        for (int step = 0; step < steps; ++step) {
            const Vec local = HeadingAt(spine.back());
            // The flow has no sign, so it is flipped to agree with the current heading; otherwise
            // a stroke could double back on itself.
            heading = (heading + local * (local.Dot(heading) < 0 ? -1 : 1)).unit();
            const Vec next = spine.back() + heading.Along(waver) * stride;
            if (Difference(subject.Nearest(next), colour) > 0.33) {
                break;
            }
            spine.push_back(next);
        }
        std::ranges::reverse(spine);
    }
    // Lay paints the segments between points, so a lone point would leave no mark.
    if (spine.size() == 1) {
        spine.push_back(start + HeadingAt(start) * (brush.radius * 0.6));
    }
    return spine;
}

void Easel::Lay(const Path& spine, double radius, Colour colour, Colour streak, Random& random) {
    std::array<float, 16> bristles;
    for (float& bristle : bristles) {
        bristle = random();
    }
    const double level = random(0.3, 1);
    const double last = static_cast<double>(spine.size() - 1);
    for (std::size_t i = 1; i < spine.size(); ++i) {
        const Vec from = spine[i - 1];
        const Vec to = spine[i];
        const double length = (to - from).length();
        const Vec axis = (to - from) / length;
        const int right = std::min(canvas.width() - 1, Floor(std::max(from.x, to.x) + radius + 1));
        const int bottom = std::min(canvas.height() - 1, Floor(std::max(from.y, to.y) + radius + 1));
        for (int y = std::max(0, Floor(std::min(from.y, to.y) - radius)); y <= bottom; ++y) {
            for (int x = std::max(0, Floor(std::min(from.x, to.x) - radius)); x <= right; ++x) {
                const Vec offset = Vec(x, y) - from;
                const double along = offset.Dot(axis);
                const double across = offset.Dot(axis.across());
                // Inner joints are cut 0.4 pixels past the segment so that neighbours barely
                // overlap. Only the stroke's two ends keep the pixels beyond, which form its
                // ragged tips.
                if (std::abs(across) > radius + 0.5 || (along < -0.4 && i > 1) ||
                    (along > length + 0.4 && i + 1 < spine.size())) {
                    continue;
                }
                const double t = Clamp((static_cast<double>(i) - 1 + along / length) / last);
                const double hair = (across + radius + 1) * 0.6;
                const double bristle = Mix(bristles[Floor(hair) % bristles.size()],
                                           bristles[(Floor(hair) + 1) % bristles.size()], Fraction(hair));
                const double beyond = std::max({0.0, -along, along - length}) * (1.9 - bristle);
                const double inside = radius * (1 - 0.35 * t * t) - std::sqrt(across * across + beyond * beyond) + 0.5;
                // The brush runs dry towards the end of the stroke.
                const double cover = Clamp(inside) * Clamp(2.6 - t * 2.2 + bristle * 1.5 - 0.6) * colour.a;
                if (cover <= 0) {
                    continue;
                }
                canvas(x, y) = Mix(canvas(x, y), Mix(colour, streak, bristle), cover);
                thickness(x, y) = Mix(thickness(x, y), level + bristle * 0.4 + std::min(inside, 2.0) * 0.2, cover);
            }
        }
    }
}

void Easel::Cover(const Brush& brush, Random& random) {
    const Picture subject = brush.radius > 3 ? stage_.picture.Blurred(Floor(brush.radius / 3)) : stage_.picture;
    const double area = canvas.width() * canvas.height();
    // Without a tolerance, radius 4.5 and length 3 give one stroke per 81 pixels. With one, length
    // is ignored, and many of the starts may be skipped below.
    const double strokes = area / (Square(brush.radius) * (brush.tolerance > 0 ? 3 : brush.length + 1));
    for (int i = 0; i < strokes; ++i) {
        const Vec start{random() * canvas.width(), random() * canvas.height()};
        const Colour colour = subject.Nearest(start);
        const double detail = stage_.marks.Nearest(start).detail;
        if (Difference(colour, canvas.Nearest(start)) < brush.tolerance * (1.6 - detail * 1.2)) {
            continue;
        }
        const Colour load = random.Vary(colour, brush.variety * (1.25 - 0.6 * colour.luma()));
        const Path spine = Sweep(subject, start, brush, random);
        const double radius = brush.radius * random(0.75, 1.15);
        const Colour streak = random.Vary(load, brush.variety * 0.8);
        Lay(spine, radius, load.Faded(brush.opacity), streak, random);
    }
}

void Easel::Refine(double amount) {
    const Field detail = stage_.marks.Map([](int, int, const Mark& mark) { return mark.detail; }).Blurred(1);
    canvas.Each([&](int x, int y, Colour& colour) {
        colour = Mix(colour, stage_.picture(x, y), amount * Smooth(0.2, 1, detail(x, y)));
    });
}

}  // namespace gorvex::baker::paint
