// Stereo sound in memory, and the steps of finishing it.
#pragma once

#include <string>
#include <vector>

#include "core/files.h"

namespace gorvex::baker {

constexpr int sampleRate = 44100;

struct StereoFrame {
    float left = 0, right = 0;
};

using Wave = std::vector<StereoFrame>;

size_t FramesOf(double seconds);

// Raw 32-bit floats, as FluidSynth and sox exchange them.
Wave ReadRaw(const fs::path& file);
void WriteRaw(const fs::path& file, const Wave& wave);

// The first grows to hold the second.
void MixInto(Wave& mix, const Wave& part);

// Lays all that rings on past the loop's end over its start, where it would be heard.
void FoldTail(Wave& wave, size_t loopFrames);

// Ends the sound where it has died away, or fades it out by the given length.
void TrimTail(Wave& wave, size_t mostFrames);

// Scales the sound until its loudest window has this loudness (dBFS, deep bass aside), or its peak meets the ceiling.
void Normalise(Wave& wave, double loudness, size_t windowFrames);

}  // namespace gorvex::baker
