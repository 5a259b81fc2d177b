/*
 * Works out how long an ABC score lasts and renders it to a wave. The length comes from the text
 * alone: bars are counted for each voice and turned into seconds by metre and tempo. The sound
 * takes another path, through files in the scratch folder: abc2midi turns the text into MIDI, and
 * FluidSynth plays that into raw floats. A looping sound needs both, since the rendered notes ring
 * on past the length that the bars give.
 */
#include "sound/score.h"

#include <algorithm>
#include <sstream>

#include "core/process.h"

namespace gorvex::baker {
namespace {

constexpr const char* soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// "3/4" as a number of whole notes.
double ReadFraction(const std::string& text) {
    // stod stops at the first character that is no number, so the slash and whatever follows the
    // second number, such as "=90", do no harm.
    return std::stod(text) / std::stod(text.substr(text.find('/') + 1));
}

}  // namespace

double ScoreSeconds(const std::string& score) {
    double barLength = 0, wholeNotesPerMinute = 0;
    std::vector<ptrdiff_t> barsOfVoices;
    std::istringstream lines(score);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("M:")) {
            barLength = ReadFraction(line.substr(2));
        } else if (line.starts_with("Q:")) {
            // "Q:1/4=90" gives 0.25 * 90 = 22.5 whole notes a minute.
            wholeNotesPerMinute = ReadFraction(line.substr(2)) * std::stod(line.substr(line.find('=') + 1));
        } else if (line.starts_with("V:")) {
            barsOfVoices.push_back(0);
        } else if (!line.starts_with('%') && !barsOfVoices.empty()) {
            // Bar lines count for the voice named last; lines before the first V: are skipped.
            barsOfVoices.back() += std::ranges::count(line, '|');
        }
    }
    if (barLength == 0 || wholeNotesPerMinute == 0 || barsOfVoices.empty()) {
        throw std::runtime_error("a score needs M:, Q: and V: lines");
    }
    const auto [fewest, most] = std::ranges::minmax(barsOfVoices);
    if (fewest != most) throw std::runtime_error("the voices differ in their number of bars");
    // Eight bars of 3/4 at 22.5 whole notes a minute last 8 * 0.75 / 22.5 * 60 = 16 seconds.
    return static_cast<double>(most) * barLength / wholeNotesPerMinute * 60;
}

Wave PlayScore(const std::string& score, const fs::path& scratch) {
    const fs::path source = scratch / "score.abc", midi = scratch / "score.mid", raw = scratch / "score.raw";
    WriteFile(source, score);
    const std::string said = RunProgram({"abc2midi", source, "-o", midi});
    // Stops here with the tool's whole output as the message, before FluidSynth plays a faulty
    // MIDI file.
    if (said.find("Warning") != said.npos || said.find("Error") != said.npos) throw std::runtime_error(said);

    // The empty command file keeps the user's own FluidSynth settings out.
    RunProgram({"fluidsynth", "-niq", "-f", "/dev/null", "--reverb=0", "--chorus=0", "--gain=0.3", "-r",
                std::to_string(sampleRate), "-T", "raw", "-O", "float", "-F", raw, soundFont, midi});
    return ReadRaw(raw);
}

}  // namespace gorvex::baker
