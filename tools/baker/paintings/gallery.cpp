// Plans the gallery from the collection table: every picture, sheet and caption.
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "paintings/captions.h"
#include "paintings/core/studio.h"
#include "paintings/motifs.h"
#include "paintings/sheet.h"

namespace gorvex::baker::paint {
namespace {

using nlohmann::json;

// At 2.4 pixels per unit these are the 400 and 300 units of a stage.
constexpr int longSide = 960;
constexpr int shortSide = 720;

Image ToImage(const Picture& picture) {
    // Clamping comes first because a float outside the byte's range has no defined conversion.
    // Adding 0.5 rounds to the nearest: 0.5 becomes 128, and 1 becomes 255.5, which is cut to 255.
    const auto byte = [](float value) { return static_cast<std::uint8_t>(Clamp(value) * 255 + 0.5); };
    Image image(picture.width(), picture.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Colour colour = picture(x, y);
            image.at(x, y) = {byte(colour.r), byte(colour.g), byte(colour.b), 255};
        }
    }
    return image;
}

// Gathers what a picture depends on, so that it is painted again only when one of these changes.
void Describe(Plan& plan, const Instruction& line, const Craft* craft, std::string& description) {
    // The braces record nesting, so a line with a part reads differently from the same two lines
    // side by side.
    description += line.text + "{";
    // A motif has no craft. Its content still counts, because its unfolded lines are described as
    // parts below.
    if (craft != nullptr) {
        for (const std::string& source : craft->sources) {
            description += plan.Code(source).hex();
        }
    }
    for (const Instruction& part : line.parts) {
        Describe(plan, part, Subjects::Find(part.subject), description);
    }
    description += "}";
}

// Whatever can change the pixels has to enter this key, or an outdated picture would be kept: the
// seed, the filled-in lines, the code of the crafts they name, the shared core and the size.
Key KeyOf(Plan& plan, const Recipe& recipe) {
    std::string description = recipe.seed;
    Describe(plan, recipe.technique, &Technique::Named(recipe.technique.subject), description);
    for (const Instruction& line : recipe.scene) {
        Describe(plan, line, Subjects::Find(line.subject), description);
    }
    return plan.Code("paintings/core").With(description).With(recipe.width).With(recipe.height);
}

// A format other than "wide" is taken as upright. The id doubles as the seed, so renaming a
// picture also changes its chance. The scene is unfolded with a caller that carries the title,
// which lets lines use $title.
Recipe RecipeOf(const json& set, const json& item, const Motifs& motifs) {
    const bool isWide = item.at("format") == "wide";
    const std::string id = item.at("id");
    const std::vector<std::string> scene = item.at("scene");
    // A blank sheet would ship as a prize, so a picture without a scene fails the bake.
    if (scene.empty()) throw std::runtime_error("the picture " + id + " has no scene");
    return {.seed = id,
            .width = isWide ? longSide : shortSide,
            .height = isWide ? shortSide : longSide,
            .technique = Instruction(set.at("technique").get<std::string>() + " " + item.value("finish", "")),
            .scene = motifs.Unfold(scene, Instruction(id + " title=" + item.at("title").get<std::string>()))};
}

// Plans one job per picture and per caption, then the sheet that takes them all as inputs.
// Pictures and captions are gathered in the order of the table's items.
void PlanSet(Plan& plan, const json& set, const Motifs& motifs) {
    const std::string setId = set.at("id");
    const std::string folder = "paintings/" + setId + "/";
    std::vector<SheetPicture> pictures;
    std::vector<PictureFile> captions;
    for (const json& item : set.at("items")) {
        const std::string id = item.at("id");
        try {
            const Recipe recipe = RecipeOf(set, item, motifs);
            // The job holds its own copy of the recipe, since this one is gone after the loop's
            // turn.
            const JobRef picture =
                AddPicture(plan, folder + id, KeyOf(plan, recipe), [recipe] { return ToImage(PaintPicture(recipe)); });
            pictures.push_back({"item_" + id, picture, recipe.width, recipe.height});
            captions.push_back({"name_" + id + ".png", AddTitleCaption(plan, folder + "name_" + id, item.at("title"))});
        } catch (const std::exception& error) {
            // Names the picture at fault, as errors from deeper down may speak only of a line or a
            // subject.
            throw std::runtime_error(id + ": " + error.what());
        }
    }
    AddSheet(plan, setId, pictures, captions);
    AddTexture(plan,
               {"Collection/artist_" + setId + ".png", AddArtistCaption(plan, folder + "artist", set.at("artist"))});
}

// Has to run after the subjects have been announced, because both loading the motifs and unfolding
// them look names up in that table.
void PlanGallery(Plan& plan) {
    const Motifs motifs(plan.sources() / "paintings");
    const fs::path tables = plan.sources() / "tables";
    // Kept in a variable because the loop walks a reference into it.
    const json index = json::parse(ReadFile(tables / "collection.json"));
    for (const std::string id : index.at("sets")) {
        PlanSet(plan, json::parse(ReadFile(tables / "collection" / (id + ".json"))), motifs);
    }
}

const Concern gallery("paintings", PlanGallery);

}  // namespace
}  // namespace gorvex::baker::paint
