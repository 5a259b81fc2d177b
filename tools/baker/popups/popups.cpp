// The match's popups: for each row of the table an atlas that ships, and a bundle with the same sheet.
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "image/compact_png.h"
#include "popups/motion.h"

namespace gorvex::baker::popups {
namespace {

template <class Enum>
Enum Choice(const std::string& word, std::initializer_list<std::string_view> words) {
    // The position in the list becomes the enum's value, so the words must stand in the order of
    // the enumerators: "medal" is at 2, which is Shape::medal. A word that is not in the list
    // throws.
    const auto* found = std::ranges::find(words, word);
    if (found == words.end()) throw std::runtime_error("a popup cannot be \"" + word + "\"");
    return static_cast<Enum>(found - words.begin());
}

// The frames' moments and the painting are kept apart, so that Shoot can compare moments before it
// paints.
struct Film {
    int frames = 0;
    Size size;
    std::function<Moment(int frame)> momentOf;
    std::function<Image(Moment)> paint;
};

Sheet Shoot(const std::string& prefix, const Film& film) {
    Sheet sheet{.isCompact = true};
    std::vector<Moment> painted;
    for (int frame = 0; frame < film.frames; ++frame) {
        const Moment moment = film.momentOf(frame);
        // The moment at an index of `painted` belongs to the picture at the same index, so the two
        // lists must grow together. A moment not found yields the list's size, which is the index
        // its picture is about to get. The doubles compare exactly because equal phases come from
        // the same arithmetic. A band of 39 frames needs 19 pictures this way: 9 entering, 1 at
        // rest, 5 shining and 4 leaving.
        const auto index = static_cast<size_t>(std::ranges::find(painted, moment) - painted.begin());
        if (index == painted.size()) {
            painted.push_back(moment);
            // The sheets are downloaded, and only the resting frame is seen long enough to show coarse shades.
            Coarsen(sheet.pictures.emplace_back(film.paint(moment)), moment == Moment{} ? 2 : 6);
        }
        // Each frame gets a sprite, even where it shares a picture, and all have the film's size
        // although their pictures differ in density.
        sheet.sprites.push_back({.name = fmt::format("{}_{:03}", prefix, frame), .size = film.size});
        sheet.pictureOfSprite.push_back(index);
    }
    return sheet;
}

// Lacks only its `make`.
Job AtlasJob(Plan& plan, const std::string& stem, const Layers& layers) {
    Job job{.name = stem, .outputs = {stem + ".json", stem + ".png"}, .key = plan.Code("image")};
    job.key = job.key.With(plan.Code("popups"));
    // The order of the map is the order in which LoadProps counts the inputs, so nothing may be
    // put before or between them.
    for (const auto& [name, layer] : layers) job.inputs.push_back(layer.picture);
    return job;
}

std::string LowerCase(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

void AddPopup(Plan& plan, const svg::Studio& studio, const Row& row) {
    const Popup popup(row);
    const Layers layers = DrawLayers(studio, popup);
    const std::string stem = "atlases/Popup/" + popup.name;
    const std::string bundle = "bundles/" + LowerCase(popup.name) + ".zip";

    Job job = AtlasJob(plan, stem, layers);
    // The row also steers the job directly, through its frames, entrance, scale and shift, so the
    // key takes it in beside the layers.
    job.key = job.key.With(row.Dump()).With(plan.Code("core/files.cpp"));
    job.outputs.push_back(bundle);
    // Copies what it captures, since the job is moved into the plan and outlives this call. The
    // film's own lambdas may capture by reference, as the film is used up before `make` returns.
    job.make = [=](const Bench& bench) {
        const Props props = LoadProps(bench, layers);
        const Size seen = FrameSize(popup);
        const Film film{.frames = popup.frames,
                        .size = {seen.width / popup.scale, seen.height / popup.scale},
                        .momentOf = [&](int frame) { return MomentOf(popup, frame); },
                        .paint = [&](Moment moment) { return PaintPopup(popup, props, moment); }};
        const fs::path sheetFile = bench.folder / (stem + ".png");
        // The atlas comes first, because the bundle packs the sheet that it writes.
        WriteAtlas(Shoot(popup.name, film), sheetFile);
        WriteZip(bench.folder / bundle, {{popup.name + ".png", sheetFile}});
    };
    plan.Add(std::move(job));
}

void AddFrameEffect(Plan& plan, const svg::Studio& studio) {
    const Layers layers = DrawFrameEffectLayers(studio);
    Job job = AtlasJob(plan, "atlases/PopupFrame", layers);
    job.make = [layers](const Bench& bench) {
        const Props props = LoadProps(bench, layers);
        const Film film{.frames = frameEffectFrames,
                        .size = frameEffectSize,
                        .momentOf = FrameEffectMoment,
                        .paint = [&](Moment moment) { return PaintFrameEffect(props, moment); }};
        // This path must match the stem given to AtlasJob, from which the job's outputs are named.
        WriteAtlas(Shoot("rays", film), bench.folder / "atlases/PopupFrame.png");
    };
    plan.Add(std::move(job));
}

void PlanPopups(Plan& plan) {
    const svg::Studio studio(plan);
    for (const Row& row : ReadRows(plan.sources() / "popups/popups.json")) AddPopup(plan, studio, row);
    AddFrameEffect(plan, studio);
}

const Concern concern("popups", PlanPopups);

}  // namespace

// A row without an emblem gets an empty one, which makes DrawEmblem return early and puts all the
// cards on the left only when one is named. The scale must not be 0, as AddPopup divides the
// frame's size by it.
Popup::Popup(const Row& row)
    : name(row.Text("name")),
      title(row.Text("title")),
      line(row.Text("line")),
      color(row.Text("color")),
      pattern(row.Text("pattern", "rays")),
      emblem(row.Text("emblem", "")),
      cards(row.Words("cards")),
      shape(Choice<Shape>(row.Text("shape"), {"band", "grand", "medal"})),
      entrance(Choice<Entrance>(row.Text("entrance", "strike"), {"strike", "flip", "slide", "drop", "rise", "spin"})),
      frames(static_cast<int>(row.Number("frames"))),
      scale(row.Number("scale")),
      shift(row.Number("shift", 0)) {}

}  // namespace gorvex::baker::popups
