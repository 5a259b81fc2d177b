/*
 * Holds the arithmetic on stereo frames that finishes a sound: raw file exchange, mixing, cutting
 * to length and setting the level. The steps change a wave in place and build on each other,
 * FoldTail on MixInto, and both TrimTail and Normalise on Peak. Peak throws on silence, so neither
 * of these two scales or trims by a peak of zero.
 */
#include "sound/wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace gorvex::baker {
namespace {

// Leaves the mixer room for an effect over the music.
constexpr double ceiling = -4;
// Measured from the sound's own peak: -54 dB is about 0.002 of it.
constexpr double audibleRange = -54;
constexpr double bassCutoff = 120;
constexpr double longestFade = 0.4;

double Gain(double decibels) {
    return std::pow(10, decibels / 20);
}

float Magnitude(StereoFrame frame) {
    return std::max(std::abs(frame.left), std::abs(frame.right));
}

float Peak(const Wave& wave) {
    float peak = 0;
    for (const StereoFrame frame : wave) peak = std::max(peak, Magnitude(frame));
    if (peak == 0) throw std::runtime_error("the sound is silent");
    return peak;
}

void Scale(StereoFrame& frame, double gain) {
    frame = {static_cast<float>(frame.left * gain), static_cast<float>(frame.right * gain)};
}

// Gives the root mean square of the loudest window. A simple low-pass filter follows the bass of
// each channel, and subtracting it leaves what counts. A sound shorter than the window is still
// divided by the full window, so it measures quieter.
double LoudestWindow(const Wave& wave, size_t windowFrames) {
    const double follow = 2 * std::numbers::pi * bassCutoff / sampleRate;
    // Running sums, with entry n holding the energy of the first n frames. A window of 3 frames
    // ending at 5 is entry 5 less entry 2, so the cost does not grow with the window.
    std::vector<double> energyBefore = {0};
    double leftBass = 0, rightBass = 0, most = 0;
    for (const StereoFrame frame : wave) {
        leftBass += follow * (frame.left - leftBass);
        rightBass += follow * (frame.right - rightBass);
        const double energy = (std::pow(frame.left - leftBass, 2) + std::pow(frame.right - rightBass, 2)) / 2;
        energyBefore.push_back(energyBefore.back() + energy);
        const size_t end = energyBefore.size() - 1;
        most = std::max(most, energyBefore[end] - energyBefore[end - std::min(end, windowFrames)]);
    }
    return std::sqrt(most / static_cast<double>(windowFrames));
}

}  // namespace

size_t FramesOf(double seconds) {
    return std::lround(seconds * sampleRate);
}

Wave ReadRaw(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    // The division drops an incomplete frame at the end of the file.
    Wave wave(bytes.size() / sizeof(StereoFrame));
    std::memcpy(wave.data(), bytes.data(), wave.size() * sizeof(StereoFrame));
    return wave;
}

void WriteRaw(const fs::path& file, const Wave& wave) {
    WriteFile(file, {reinterpret_cast<const char*>(wave.data()), wave.size() * sizeof(StereoFrame)});
}

void MixInto(Wave& mix, const Wave& part) {
    mix.resize(std::max(mix.size(), part.size()));
    for (size_t i = 0; i < part.size(); ++i) {
        mix[i].left += part[i].left;
        mix[i].right += part[i].right;
    }
}

void FoldTail(Wave& wave, size_t loopFrames) {
    // The tail is a copy, because MixInto writes to the wave it came from. A wave shorter than the
    // loop has no tail and is filled up with silence below.
    const Wave tail(wave.begin() + static_cast<ptrdiff_t>(std::min(loopFrames, wave.size())), wave.end());
    MixInto(wave, tail);
    wave.resize(loopFrames);
}

void TrimTail(Wave& wave, size_t mostFrames) {
    // The floor is set from the whole sound, before anything is cut.
    const double floor = Peak(wave) * Gain(audibleRange);
    while (wave.size() > mostFrames || Magnitude(wave.back()) < floor) wave.pop_back();

    // The fade takes at most a quarter of the sound: one second fades over 11025 frames, not
    // 17640. Its last frame is scaled to zero.
    const size_t fadeFrames = std::min(FramesOf(longestFade), wave.size() / 4);
    for (size_t left = 0; left < fadeFrames; ++left) {
        Scale(wave[wave.size() - 1 - left], static_cast<double>(left) / static_cast<double>(fadeFrames));
    }
}

void Normalise(Wave& wave, double loudness, size_t windowFrames) {
    // The smaller gain wins. With a target of -16 dBFS, a window at 0.1 asks for 1.58, but a peak
    // of 0.5 allows only 0.631 / 0.5 = 1.26.
    const double gain = std::min(Gain(loudness) / LoudestWindow(wave, windowFrames), Gain(ceiling) / Peak(wave));
    for (StereoFrame& frame : wave) Scale(frame, gain);
}

}  // namespace gorvex::baker
