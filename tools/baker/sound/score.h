// ABC scores, played on the General MIDI sound font.
#pragma once

#include "sound/wave.h"

namespace gorvex::baker {

// From the first bar line to the last. Throws unless all voices have equally many bars.
double ScoreSeconds(const std::string& score);

// Dry, with room to spare below full scale. Throws on whatever abc2midi warns of, such as a bar of the wrong length.
Wave PlayScore(const std::string& score, const fs::path& scratch);

}  // namespace gorvex::baker
