/*
 * Keeps a table of subjects and one of techniques, filled by constants elsewhere as they are
 * constructed, and paints recipes with them. PaintPicture looks up the technique, has DrawLines
 * draw the scene on one stage, runs the steps left for afterwards and lets the technique rework
 * the result. DrawLines calls itself for lines with parts, and the stage's pose hands position,
 * opacity and haze down to them. Chance is seeded here from the recipe alone.
 */
#include "paintings/core/studio.h"

#include <stdexcept>

namespace gorvex::baker::paint {
namespace {

// A static inside a function is built at its first use, so constants in other files can announce
// themselves whatever order they are initialised in.
std::map<std::string, Craft>& AllSubjects() {
    static std::map<std::string, Craft> subjects;
    return subjects;
}

std::map<std::string, Craft>& AllTechniques() {
    static std::map<std::string, Craft> techniques;
    return techniques;
}

void Announce(std::map<std::string, Craft>& crafts, const std::string& name, Craft craft, const Uses& uses,
              std::source_location location) {
    const std::string folder = "paintings/";
    const std::string file = location.file_name();
    // Keeps the path from the last "paintings/" on, so that
    // "/src/tools/baker/paintings/subjects/brushwork.cpp" becomes
    // "paintings/subjects/brushwork.cpp" wherever the tree was built.
    craft.sources.push_back(file.substr(file.rfind(folder)));
    for (const std::string& used : uses) {
        craft.sources.push_back(folder + used);
    }
    if (!crafts.emplace(name, std::move(craft)).second) {
        throw std::logic_error(name + " is announced twice");
    }
}

// The line's own placements, and with `scatter=count,smallest,largest` more of them within its first two points.
std::vector<Placement> PlacementsOf(const Instruction& line, Random& random) {
    std::vector<Placement> placements = line.placements;
    const std::vector<double> scatter = line.Numbers("scatter");
    if (scatter.empty()) {
        return placements;
    }
    for (int i = 0; i < scatter.at(0); ++i) {
        // Each placement gets its own slice of the depth, so they come out back to front. With
        // scatter=4,10,30 and a draw of 0.5, i = 2 gives (2 + 0.5) / 4 = 0.625 and a size of 22.5
        // before the last variation.
        const double nearness = (i + random()) / scatter[0];
        const Vec at = line.points.at(0) +
                       (line.points.at(1) - line.points[0]) * Vec(Fraction(i * 0.618 + random(0, 0.3)), nearness);
        const double size = Mix(scatter.at(1), scatter.at(2), nearness) * random(0.85, 1.15);
        const bool mirrored = !line.Has("oneway") && random.Chance(0.5);
        placements.push_back({at, mirrored ? -size : size, random.Spread(line.Number("tumble", 0)) * degree});
    }
    return placements;
}

// Most values replace the inherited ones, but opacity multiplies: alpha=0.5 inside a motif with
// alpha=0.5 draws at 0.25. A part cannot bring back contours that its caller left out.
void TakePose(Stage& stage, const Instruction& line) {
    Pose& pose = stage.pose;
    pose.far = line.Number("far", pose.far);
    pose.opacity *= line.Number("alpha", 1);
    pose.glow = line.Number("glow", pose.glow);
    pose.detail = line.Number("detail", pose.detail);
    pose.flow = line.Number("flow", pose.flow / degree) * degree;
    pose.inked = pose.inked && !line.Has("bare");
    if (line.Has("foot")) {
        pose.foot = line.Number("foot", 0) * pixelsPerUnit;
    }
}

void DrawLines(Stage& stage, const std::vector<Instruction>& lines, const std::string& seed, bool isScene) {
    // Each subject has chance of its own, so that adding a line leaves the others as they were.
    std::map<std::string, int> uses;
    for (const Instruction& line : lines) {
        // Numbering the uses per subject keeps two equal lines from looking alike, and a new line
        // can only shift the chance of later lines with the same subject.
        const std::string ownSeed = seed + line.subject + std::to_string(uses[line.subject]++) + line.Text("seed");
        Random random(ownSeed);
        const auto draw = [&](const std::optional<Placement>& placement) {
            const KeptPose kept(stage);
            if (isScene) {
                // Set before TakePose so that the line's own `foot` wins, and only for scene
                // lines, so that a motif's parts share its waterline.
                stage.pose.foot = (placement ? placement->at.y : stage.light.horizon) * pixelsPerUnit;
            }
            if (placement) {
                stage.Place(placement->at, placement->size, placement->turn);
                stage.pose.axisX = stage.pose.axisX * line.Number("stretch", 1);
                stage.pose.detail = std::max(stage.pose.detail, line.parts.empty() ? 0.7 : 1);
            }
            TakePose(stage, line);
            // One draw per placement seeds a separate stream, so the numbers that one placement
            // uses up do not change the next.
            Random own(random.Next());
            if (line.parts.empty()) {
                Subjects::Find(line.subject)->draw(stage, line, own);
            } else {
                DrawLines(stage, line.parts, std::to_string(own.Next()), false);
            }
        };
        const std::vector<Placement> placements = PlacementsOf(line, random);
        // A line without placements is drawn once, in the pose it inherits.
        if (placements.empty()) {
            draw(std::nullopt);
        }
        std::ranges::for_each(placements, draw);
    }
}

}  // namespace

Subjects::Subjects(const std::map<std::string, Draw>& subjects, const Uses& uses, std::source_location file) {
    for (const auto& [name, draw] : subjects) {
        Announce(AllSubjects(), name, {.draw = draw}, uses, file);
    }
}

// Null means that no subject has the name. The pointer stays valid when more are announced, as a
// std::map does not move its elements.
const Craft* Subjects::Find(const std::string& name) {
    const auto found = AllSubjects().find(name);
    return found == AllSubjects().end() ? nullptr : &found->second;
}

Technique::Technique(const std::string& name, Manner manner, Draw finish, const Uses& uses, std::source_location file) {
    Announce(AllTechniques(), name, {.draw = finish, .manner = manner}, uses, file);
}

const Craft& Technique::Named(const std::string& name) {
    const auto found = AllTechniques().find(name);
    if (found == AllTechniques().end()) {
        throw std::runtime_error("no technique is called " + name);
    }
    return found->second;
}

Picture PaintPicture(const Recipe& recipe) {
    const Craft& technique = Technique::Named(recipe.technique.subject);
    Stage stage(recipe.width, recipe.height, technique.manner);
    DrawLines(stage, recipe.scene, recipe.seed, true);
    // A step must not add to `afterwards`, as growing the vector would invalidate this loop.
    for (const auto& step : stage.afterwards) {
        step(stage);
    }
    Random random(recipe.seed);
    technique.draw(stage, recipe.technique, random);
    // A member of a local is not moved on return by itself, so without std::move the whole picture
    // would be copied.
    return std::move(stage.picture);
}

}  // namespace gorvex::baker::paint
