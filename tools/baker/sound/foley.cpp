/*
 * Synthesises a sound from rows of strokes, each a gliding tone or filtered noise, and mixes them
 * into one stereo wave. PlayFoley repeats and varies each row, ReadStroke turns it into numbers,
 * and Strike adds the result to the wave. A single generator with a fixed seed runs through all of
 * it, so the same rows give the same sound, and the order of the random draws is part of the
 * result.
 */
#include "sound/foley.h"

#include <cmath>
#include <numbers>
#include <random>

namespace gorvex::baker {
namespace {

using std::numbers::pi;

// A stroke of gain 1 is about as loud as a rendered instrument.
constexpr double unitLevel = 0.1;
constexpr double decayRate = 5;

// From -1 to 1. The standard fixes the generator's values, but not those of its distributions.
double Signed(std::mt19937& chance) {
    return static_cast<double>(chance()) / std::mt19937::max() * 2 - 1;
}

// A state-variable filter, which stays steady while its pitch sweeps.
class BandPass {
public:
    explicit BandPass(double sharpness) : damping_(1 / sharpness) {}

    double Next(double input, double pitch) {
        // The pitch must lie above 0 and below half the sample rate: the tangent runs away at the
        // upper end, and the last line divides by the step.
        const double step = std::tan(pi * pitch / sampleRate);
        const double band = (band_ + step * (input - low_)) / (1 + step * (step + damping_));
        // Both states are updated from the new band value, so it has to be worked out from the old
        // ones first.
        band_ = 2 * band - band_;
        low_ += 2 * step * band;
        // So that a narrow or low band carries the same power as any other.
        return band * std::sqrt(damping_ / step);
    }

private:
    double damping_;
    double band_ = 0;
    double low_ = 0;
};

struct Stroke {
    bool isTone;
    double at, attack, length;
    double pitch, glide, sharpness;
    double gain, pan;

    double Envelope(double time) const {
        // Rises smoothly from 0 to 1, with 0.5 halfway through the attack. The decay alone would
        // end at exp(-5), about 0.007, so the second factor brings it to 0 without a click. The
        // length must exceed the attack.
        if (time < attack) return std::pow(std::sin(pi / 2 * time / attack), 2);
        const double through = (time - attack) / (length - attack);
        return std::exp(-decayRate * through) * (1 - through);
    }
};

Stroke ReadStroke(const Row& row) {
    const bool isTone = row.Has("tone");
    const double pitch = row.Number(isTone ? "tone" : "noise");
    // The glide is the ratio of the last pitch to the first: from 100 to 200 it is 2, and without
    // "to" it is 1.
    return {.isTone = isTone,
            .at = row.Number("at", 0),
            .attack = row.Number("attack", 0.001),
            .length = row.Number("length"),
            .pitch = pitch,
            .glide = row.Number("to", pitch) / pitch,
            .sharpness = row.Number("q", 1),
            .gain = row.Number("gain", 1),
            .pan = row.Number("pan", 0)};
}

void Strike(Wave& wave, const Stroke& stroke, std::mt19937& chance) {
    // Scatter can move a stroke before the start, hence the lower bound of 0.
    const size_t start = FramesOf(std::max(stroke.at, 0.0)), frames = FramesOf(stroke.length);
    wave.resize(std::max(wave.size(), start + frames));
    // Keeps the power equal across the pan: -1 is all left, 0 gives both sides 0.707, and 1 is all
    // right.
    const double angle = (stroke.pan + 1) * pi / 4;
    BandPass filter(stroke.sharpness);
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double time = static_cast<double>(i) / sampleRate;
        const double pitch = stroke.pitch * std::pow(stroke.glide, time / stroke.length);
        // The phase is summed up step by step, so the tone stays continuous while its pitch
        // glides.
        phase += 2 * pi * pitch / sampleRate;
        const double source = stroke.isTone ? std::sin(phase) : filter.Next(Signed(chance), pitch);
        const double value = source * stroke.Envelope(time) * stroke.gain * unitLevel;
        wave[start + i].left += static_cast<float>(value * std::cos(angle));
        wave[start + i].right += static_cast<float>(value * std::sin(angle));
    }
}

}  // namespace

Wave PlayFoley(const std::vector<Row>& strokes) {
    Wave wave;
    std::mt19937 chance(1);
    for (const Row& row : strokes) {
        const double count = row.Number("count", 1), every = row.Number("every", 0);
        const double scatter = row.Number("scatter", 0), lastGain = row.Number("swell", 1);
        for (int repeat = 0; repeat < count; ++repeat) {
            Stroke stroke = ReadStroke(row);
            // The draws stand in separate statements to fix their order, and they are made even
            // when scatter is 0.
            stroke.at += every * (repeat + scatter * Signed(chance));
            stroke.pitch *= std::exp2(scatter * Signed(chance) / 2);
            // Four repeats with a swell of 0.5 get gains of 1, 0.84, 0.71 and 0.59.
            stroke.gain *= std::pow(lastGain, repeat / count) * (1 + scatter * Signed(chance) / 2);
            stroke.pan += scatter * Signed(chance) / 2;
            Strike(wave, stroke, chance);
        }
    }
    return wave;
}

}  // namespace gorvex::baker
