// Every row of assets/sounds/sounds.json becomes one sound: its score and its foley, in a room, at its loudness.
#include "core/plan.h"
#include "core/process.h"
#include "sound/foley.h"
#include "sound/score.h"

namespace gorvex::baker {
namespace {

using Arguments = std::vector<std::string>;

// Silence added behind the sound before the reverb, so that its tail is still recorded after the
// last note or stroke.
constexpr double ringSeconds = 4;
// About as long as the ear sums up a short sound.
constexpr double effectWindowSeconds = 0.2;

struct Sound {
    Row row;
    std::string score;
    std::vector<Row> strokes;

    bool isMusic() const { return row.Flag("loop"); }
    std::string output() const { return "sounds/" + row.Text("name") + (isMusic() ? ".ogg" : ".wav"); }
};

// Hands the wave to sox as a headerless file. Such a file says nothing of its rate or channels, so
// both are named before the input; rest then holds the output, with its format options before it
// or its effects behind it.
void RunSox(const Wave& wave, const fs::path& scratch, const Arguments& rest) {
    const fs::path input = scratch / "in.f32";
    WriteRaw(input, wave);
    // -R fixes the dither and the Ogg serial number, so that equal sources give equal files.
    Arguments arguments = {"sox", "-R", "-r", std::to_string(sampleRate), "-c", "2", input};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    RunProgram(arguments);
}

Wave InRoom(Wave wave, const Row& row, const fs::path& scratch) {
    const fs::path output = scratch / "out.f32";
    const std::string damping = "55", scale = "90", width = "100", delay = "16";
    wave.resize(wave.size() + FramesOf(ringSeconds));
    RunSox(wave, scratch,
           {output, "highpass", "35", "reverb", row.Text("room"), damping, scale, width, delay, row.Text("wet")});
    return ReadRaw(output);
}

// Dry parts are mixed first, so that score and foley share one room. The length is settled before
// the level, because folding the tail and fading the end both change what Normalise measures.
void Make(const Sound& sound, const Bench& bench) {
    Wave wave = PlayFoley(sound.strokes);
    if (!sound.score.empty()) MixInto(wave, PlayScore(sound.score, bench.scratch));
    wave = InRoom(std::move(wave), sound.row, bench.scratch);

    const double loudness = sound.row.Number("loudness");
    const fs::path output = bench.folder / sound.output();
    if (sound.isMusic()) {
        // A looping sound must have a score: ScoreSeconds throws on an empty one.
        FoldTail(wave, FramesOf(ScoreSeconds(sound.score)));
        // Music is measured over its whole loop, an effect over its loudest 0.2 seconds, which is
        // 8820 frames.
        Normalise(wave, loudness, wave.size());
        RunSox(wave, bench.scratch, {"-C", "5", "--comment", "", output});
    } else {
        TrimTail(wave, FramesOf(sound.row.Number("seconds")));
        Normalise(wave, loudness, FramesOf(effectWindowSeconds));
        RunSox(wave, bench.scratch, {"-b", "16", output});
    }
}

void PlanSounds(Plan& plan) {
    const fs::path folder = plan.sources() / "sounds";
    const std::vector<Row> foley = ReadRows(folder / "foley.json");
    for (const Row& row : ReadRows(folder / "sounds.json")) {
        const std::string& name = row.Text("name");
        const fs::path score = folder / (name + ".abc");
        // The score is optional: without a file it stays empty, and Make plays the foley alone.
        Sound sound = {.row = row, .score = fs::exists(score) ? ReadFile(score) : ""};
        // The key takes in this row, its score and its own strokes in table order. A stroke of
        // another sound leaves it unchanged.
        Key key = plan.Code("sound").With(row.Dump()).With(sound.score);
        for (const Row& stroke : foley) {
            if (stroke.Text("sound") != name) continue;
            sound.strokes.push_back(stroke);
            key = key.With(stroke.Dump());
        }
        // The sound is captured by value, since the local one is gone at the end of this turn of
        // the loop.
        plan.Add({.name = name, .outputs = {sound.output()}, .key = key, .make = [sound](const Bench& bench) {
                      Make(sound, bench);
                  }});
    }
}

const Concern sounds("sounds", PlanSounds);

}  // namespace
}  // namespace gorvex::baker
