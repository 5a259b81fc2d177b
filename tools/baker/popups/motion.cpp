/*
 * Turns a frame's number into a moment and paints the picture of that moment by posing still
 * layers. The painting is given the moment and not the frame's number, so frames with equal
 * moments can share one picture. The three parts of a moment feed the poses together, so a part
 * that is not moving has to hold its resting value: 1 for enter, 0 for shine and leave. The layers
 * go onto one canvas from back to front, and a shift or tilt of it holds for what is drawn later,
 * so the order of the calls matters.
 */
#include "popups/motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gorvex::baker::popups {
namespace {

constexpr double pi = std::numbers::pi;
constexpr int enterFrames = 10;
constexpr int shineFrames = 5;
constexpr int leaveFrames = 4;
constexpr int secondShineFrame = 24;  // in the popups that are long enough
// With 39 frames the leaving starts at frame 35, so the second shine, on frames 24 to 28, is over
// by then.
constexpr int secondShineNeeds = 39;
constexpr double impact = 0.6;  // of the entrance: the lettering lands
constexpr double rayPitch = 360.0 / rayCount;
constexpr double flankX = 248;

// How far t has come between two marks.
double Between(double from, double to, double t) {
    // The marks must differ, as their distance is the divisor. Outside them the result stays at 0
    // or 1: Between(0.1, 0.6, 0.35) is 0.5, and a t past 0.6 gives 1.
    return std::clamp((t - from) / (to - from), 0.0, 1.0);
}

double EaseOut(double t) {
    // Fast at first, then slowing: half the time covers 0.875 of the way.
    return 1 - std::pow(1 - t, 3);
}

double Overshoot(double t) {
    // Runs from 0 to 1 but passes its goal on the way, with a peak of about 1.1 near t = 0.58.
    return 1 + 2.7 * std::pow(t - 1, 3) + 1.7 * std::pow(t - 1, 2);
}

// A value from 0 to 1 that is spread evenly over the indices, and the same in every bake.
double Scatter(int index, double step) {
    return std::fmod((index + 1) * step, 1.0);
}

// The eye follows a moving frame too briefly to miss its detail, and a sheet is in memory twice while it loads.
double DensityOf(Shape shape, Moment moment) {
    const double share = shape == Shape::band ? 1 : 0.9;
    // Leaving is tested first, because a leaving moment has enter at 1 and shine at 0 and would
    // otherwise get the density of the rest.
    if (moment.leave > 0 || moment.enter <= impact) return 0.54 * share;
    if (moment.enter < 1) return 0.8 * share;
    return (moment.shine > 0 ? 1.02 : 1.55) * share;
}

// The rays turn by whole pitches, so that they rest where they started.
Pose HaloPose(Size size, const Prop& halo, Moment moment) {
    // The stretch fits the halo to the given size, whatever size its layer has.
    return {.scale = 0.5 + 0.5 * EaseOut(moment.enter),
            .stretchX = size.width / halo.size().width,
            .stretchY = size.height / halo.size().height,
            .turn = rayPitch * (moment.enter + moment.shine + moment.leave / 2),
            .alpha = Between(0, impact, moment.enter) * (1 - moment.leave)};
}

// They fly out from the middle and twinkle on a ring that fits the size.
void DrawSparkles(cairo_t* canvas, const Prop& sparkle, Size size, Moment moment, int count) {
    // Up to enter 0.45 the spread is 0, which makes the scale 0, and Draw then leaves the sparkle
    // out.
    const double spread = EaseOut(Between(impact - 0.15, 1, moment.enter));
    for (int i = 0; i < count; ++i) {
        // Angle, reach, phase and size each have a step of their own, so that they do not vary in
        // unison over the indices.
        const double angle = 2 * pi * Scatter(i, 0.618034);
        const double reach = (0.8 + 0.2 * Scatter(i, 0.754878)) * (0.4 + 0.6 * spread);
        // The sine has a period of 1 in shine, so falling back from nearly 1 to 0 shows no jump.
        const double twinkle = 0.75 + 0.45 * std::sin(2 * pi * (moment.shine + Scatter(i, 0.414214)));
        sparkle.Draw(canvas, {.x = std::cos(angle) * reach * size.width / 2,
                              .y = std::sin(angle) * reach * size.height / 2,
                              .scale = (0.22 + 0.4 * Scatter(i, 0.569840)) * twinkle * spread,
                              .alpha = 1 - moment.leave});
    }
}

class Performance {
public:
    Performance(cairo_t* canvas, const Popup& popup, const Props& props, Moment moment)
        : canvas_(canvas), popup_(popup), props_(props), moment_(moment) {}

    void Draw() const {
        // A popup may lack a halo, and at() would throw there.
        if (const auto halo = props_.find("halo"); halo != props_.end()) {
            halo->second.Draw(canvas_, HaloPose(StageSize(popup_.shape), halo->second, moment_));
        }
        // The impact jolts all that stands before the rays.
        cairo_translate(canvas_, 0, 6 * recoil() * std::cos(moment_.enter * enterFrames * pi));
        // The jolt changes sign with each frame while it dies away: 6 units at enter 0.6, then
        // -4.5, 3, -1.5 and 0.
        if (popup_.shape == Shape::medal) {
            DrawMedal();
        } else {
            DrawBand();
        }
    }

private:
    double entered(double from, double to) const { return Between(from, to, moment_.enter); }
    // 1 at the impact, dying away.
    double recoil() const { return moment_.enter < impact - 0.01 ? 0 : 1 - entered(impact, 1); }
    // Squared, so that the leaving starts gently: 0.95 on its first frame and 0.24 on its last.
    double presence() const { return 1 - moment_.leave * moment_.leave; }

    void DrawBand() const {
        const double height = BandHeight(popup_.shape);
        // The cards, emblem, sparkles and lettering are tilted along with the band, as they are
        // drawn on the same canvas afterwards.
        cairo_rotate(canvas_, bandTilt * pi / 180);
        const Pose band{.x = -520 * (1 - EaseOut(entered(0, 0.35))),
                        .stretchY = (0.08 + 0.92 * Overshoot(entered(0.1, 0.55))) * presence(),
                        .alpha = 1 - moment_.leave / 2};
        props_.at("back").Draw(canvas_, band);
        // The first flash has faded by enter 0.5, and the impact at 0.6 brings it back at half
        // strength.
        props_.at("back").Flash(canvas_, band, 1 - entered(0.1, 0.5) + 0.5 * recoil());

        DrawCards();
        DrawEmblem({.x = flankX + 200 * moment_.leave * moment_.leave, .scale = 0.88});
        DrawSparkles(canvas_, props_.at("sparkle"), {640, height + (popup_.shape == Shape::grand ? 140 : 60)}, moment_,
                     22);
        DrawTitle(-4);
        DrawLine(height / 2 + 8);
    }

    void DrawMedal() const {
        // Leave plays no part in this pose, as MomentOf gives a medal none.
        const Pose medal{.scale = 0.3 + 0.7 * Overshoot(entered(0, 0.7)), .alpha = entered(0, 0.3)};
        props_.at("back").Draw(canvas_, medal);
        props_.at("back").Flash(canvas_, medal, 0.5 * recoil());
        DrawEmblem({.y = -188, .scale = 0.68});
        // The ranks that sink get no glitter.
        if (popup_.entrance != Entrance::drop) DrawSparkles(canvas_, props_.at("sparkle"), {560, 420}, moment_, 28);
        DrawTitle(48);
        DrawLine(136);
    }

    // Beside an emblem they are one fan on the left; without one they are shared between the two sides.
    void DrawCards() const {
        const int count = static_cast<int>(popup_.cards.size());
        // An odd card goes to the left: three cards without an emblem make a fan of two and a fan
        // of one.
        const int onLeft = popup_.emblem.empty() ? (count + 1) / 2 : count;
        for (int i = 0; i < count; ++i) {
            const bool isLeft = i < onLeft;
            const int fan = isLeft ? onLeft : count - onLeft;
            // Counted from the fan's middle: -1, 0, 1 for three cards, -0.5 and 0.5 for two.
            const double place = (isLeft ? i : i - onLeft) - (fan - 1) / 2.0;
            // Each card starts 0.07 after the one before it, so the fourth lands at 0.96, just
            // within the entrance.
            const double arrived = EaseOut(entered(0.25 + 0.07 * i, 0.75 + 0.07 * i));
            // Leaving adds to the same distance, so the cards go out the way they came in.
            const double away = 1 - arrived + moment_.leave * moment_.leave;
            const double side = isLeft ? -1 : 1;
            const double pitch = fan > 2 ? 21 : 36;
            props_.at("card" + std::to_string(i))
                .Draw(canvas_, {.x = side * (flankX + 120 * away) + place * pitch * arrived + (fan > 1 ? 5 : 0),
                                .y = place * place * 4,
                                .scale = 1.1 - 0.09 * fan,
                                .turn = side * (2 + 70 * away) + place * 11 * arrived,
                                .alpha = std::min(1.0, 2 * arrived) * presence()});
        }
    }

    // The caller's position is kept and its scale multiplied, but its turn and alpha are
    // overwritten.
    void DrawEmblem(Pose pose) const {
        if (popup_.emblem.empty()) return;
        const double arrived = entered(0.4, 1);
        pose.scale *= Overshoot(arrived) * (1 + 0.08 * std::sin(pi * moment_.shine));
        pose.turn = (popup_.entrance == Entrance::spin ? 240 : -40) * (1 - EaseOut(arrived));
        pose.alpha = presence();
        props_.at("emblem").Draw(canvas_, pose);
    }

    // `away` is 1 at the start of the entrance and 0 at the impact.
    Pose TitlePose(double away) const {
        // Each entrance ends in the neutral pose at away 0, so nothing jumps at the impact, and a
        // new one has to do the same. The flip starts almost upside down, at a stretch of -0.95,
        // and is edge-on near away 0.45. The square roots make the lettering fastest just as it
        // lands.
        switch (popup_.entrance) {
            case Entrance::flip: return {.scale = 1 + 0.25 * away, .stretchY = std::cos(pi * away * 1.1)};
            case Entrance::slide: return {.x = -330 * away, .stretchX = 1 + 0.7 * away};
            case Entrance::drop: return {.y = -120 * std::sqrt(away), .turn = -8 * away};
            case Entrance::rise: return {.y = 110 * away, .scale = 1 - 0.6 * away};
            case Entrance::spin: return {.scale = 1 - 0.9 * away, .turn = 200 * away * away};
            case Entrance::strike: break;
        }
        return {.scale = 1 + 0.95 * std::sqrt(away)};
    }

    void DrawTitle(double y) const {
        const Prop& title = props_.at("title");
        Pose pose = TitlePose(1 - entered(0.1, impact));
        pose.y += y;
        pose.scale *= 1 - 0.07 * recoil() * recoil();
        pose.stretchX *= 1 + 0.4 * moment_.leave * moment_.leave;
        pose.stretchY *= presence();
        // On frame 0 enter is 0.1 and this is 0, so the lettering first shows on frame 1.
        pose.alpha = entered(0.1, 0.4) * presence();

        // The echo grows from 1.15 to 1.5 while it fades. At rest recoil and shine are both 0, so
        // the echo, flash, glint and sparkle drop out and the plain title is left.
        const Pose echo{.y = y, .scale = 1.5 - 0.35 * recoil(), .alpha = recoil()};
        title.Flash(canvas_, echo, 0.45);
        title.Draw(canvas_, pose);
        title.Flash(canvas_, pose, 0.9 * recoil());
        title.Glint(canvas_, pose, moment_.shine);
        props_.at("sparkle").Draw(canvas_, {.x = (moment_.shine - 0.42) * title.size().width * 0.9,
                                            .y = y - title.size().height * 0.2,
                                            .scale = 1.3 * std::sin(pi * moment_.shine),
                                            .turn = 90 * moment_.shine});
    }

    void DrawLine(double y) const {
        const double arrived = EaseOut(entered(0.45, 0.85));
        props_.at("line").Draw(canvas_, {.y = y * (0.5 + 0.5 * presence()),
                                         .stretchX = 0.4 + 0.6 * arrived,
                                         .alpha = arrived * (1 - moment_.leave)});
    }

    cairo_t* canvas_;
    // Held by reference, so both must outlive this object; PaintPopup uses it up within one
    // statement.
    const Popup& popup_;
    const Props& props_;
    Moment moment_;
};

}  // namespace

Moment MomentOf(const Popup& popup, int frame) {
    // Frame 9 reaches enter 1, which is already the resting moment.
    if (frame < enterFrames) return {.enter = (frame + 1.0) / enterFrames};
    const int leaving = frame - (popup.frames - leaveFrames);
    // Tested before the shine, so leaving wins where the two overlap. The added 0.6 ends it at 4 /
    // 4.6 = 0.87, so the last frame still shows a faint popup.
    if (leaving >= 0 && popup.shape != Shape::medal) return {.leave = (leaving + 1) / (leaveFrames + 0.6)};
    const bool isSecond = popup.frames >= secondShineNeeds && frame >= secondShineFrame;
    // Both shines run through the same values, 1/6 to 5/6, so the second one needs no new
    // pictures.
    const int shining = frame - (isSecond ? secondShineFrame : enterFrames);
    return shining < shineFrames ? Moment{.shine = (shining + 1.0) / (shineFrames + 1)} : Moment{};
}

Size FrameSize(const Popup& popup) {
    const Size stage = StageSize(popup.shape);
    // Widened on both sides to keep the origin in the middle: a stage of 800 with a shift of 30
    // gets 860, and PaintPopup's move by -30 still fits.
    return {stage.width + 2 * std::abs(popup.shift), stage.height};
}

Image PaintPopup(const Popup& popup, const Props& props, Moment moment) {
    return PaintStage(FrameSize(popup), DensityOf(popup.shape, moment), [&](cairo_t* canvas) {
        cairo_translate(canvas, -popup.shift, 0);
        Performance(canvas, popup, props, moment).Draw();
    });
}

// It stays in memory for the whole match, so its middle is one short cycle.
Moment FrameEffectMoment(int frame) {
    constexpr int fadeFrames = 4;
    constexpr int cycle = 7;
    if (frame < fadeFrames) return {.enter = (frame + 1.0) / (fadeFrames + 1)};
    const int leaving = frame - (frameEffectFrames - fadeFrames);
    if (leaving >= 0) return {.leave = (leaving + 1.0) / (fadeFrames + 1)};
    // The 22 frames between the fades are three cycles and one frame, so frame 25 is back at shine
    // 0 when the leaving starts.
    return {.shine = 1.0 * ((frame - fadeFrames) % cycle) / cycle};
}

Image PaintFrameEffect(const Props& props, Moment moment) {
    const bool isFading = moment.enter < 1 || moment.leave > 0;
    return PaintStage(frameEffectSize, isFading ? 0.22 : 0.45, [&](cairo_t* canvas) {
        props.at("halo").Draw(canvas, HaloPose(frameEffectSize, props.at("halo"), moment));
        DrawSparkles(canvas, props.at("sparkle"), {620, 440}, moment, 20);
    });
}

}  // namespace gorvex::baker::popups
