// Art that needs no code: every folder of assets/art/ becomes an atlas, and textures/ becomes lone pictures.
#include <fmt/core.h>

#include "svg/studio.h"

namespace gorvex::baker {
namespace {

// A drawing and how to bake it: "name", "slice", "density", "trim", "format" and "quality".
struct Piece {
    svg::Drawing drawing;
    // For a table this is the whole row, so it also holds the values that the drawing itself used.
    Row options;
};

// Moves the middle of the view box to the origin, then scales it to the stated size; SVG applies
// the right-hand transform first. A view of "0 0 64 32" shown at 128 by 64 is moved by -32 -16 and
// doubled.
svg::Drawing Centred(const svg::Source& source) {
    const Size size{source.attributes.Number("width"), source.attributes.Number("height")};
    std::vector<double> view = source.attributes.Numbers("viewBox");
    // Without a usable view box the content is taken to be in units of the stated size, and the
    // scale becomes 1.
    if (view.size() != 4) view = {0, 0, size.width, size.height};
    return {size, fmt::format(R"x(<g transform="scale({:g} {:g}) translate({:g} {:g})">{}</g>)x", size.width / view[2],
                              size.height / view[3], -view[0] - view[2] / 2, -view[1] - view[3] / 2, source.content)};
}

std::vector<Piece> ReadSvg(const fs::path& file) {
    constexpr std::string_view optionPrefix = "data-";
    const svg::Source source = svg::ReadSource(file);
    // The file's name is only the default: a data-name attribute replaces it in the loop below.
    Row options{{"name", file.stem()}};
    for (const auto& [name, value] : source.attributes.values()) {
        if (name.starts_with(optionPrefix)) options.Set(name.substr(optionPrefix.size()), value);
    }
    return {{Centred(source), options}};
}

std::vector<Piece> ReadTable(const fs::path& file, const svg::Studio& studio) {
    std::vector<Piece> pieces;
    for (const Row& row : ReadRows(file)) {
        pieces.push_back({studio.Draw(row), row});
        // Each state is drawn anew from a copy of the row, beside the plain one. A row "play" with
        // the states "pressed disabled" gives play, play_pressed and play_disabled.
        for (const std::string& state : row.Words("states")) {
            Row variant = row;
            variant.Set("name", row.Text("name") + "_" + state);
            variant.Set("state", state);
            pieces.push_back({studio.Draw(variant), variant});
        }
    }
    return pieces;
}

// Sorts pieces by folder. Textures go to the plan at once, while sprites wait in atlases_, because
// an atlas can only be added when all its files have been taken. AddAtlases therefore comes once,
// after the last Take.
class Collector {
public:
    explicit Collector(Plan& plan) : plan_(plan), studio_(plan) {}

    // The folder is relative to the art folder and must not be empty, as its first part decides
    // between texture and sprite. Files of other types are passed over.
    void Take(const fs::path& file, const fs::path& folder) {
        if (file.extension() != ".svg" && file.extension() != ".json") return;
        for (const Piece& piece : file.extension() == ".svg" ? ReadSvg(file) : ReadTable(file, studio_))
            Take(piece, folder);
    }

    void AddAtlases() {
        for (const auto& [name, sprites] : atlases_) AddAtlas(plan_, name, sprites);
    }

private:
    void Take(const Piece& piece, const fs::path& folder) {
        const Row& options = piece.options;
        const fs::path path = folder / options.Text("name");
        const JobRef picture = studio_.Picture(path, piece.drawing, options.Number("density", pixelsPerUnit));
        if (*folder.begin() == "textures") {
            // The leading "textures" is dropped from the name and the format becomes the
            // extension: textures/wood/oak turns into wood/oak.png unless the row asks for another
            // format.
            AddTexture(plan_,
                       {.name = path.lexically_relative("textures").string() + "." + options.Text("format", "png"),
                        .picture = picture,
                        .quality = static_cast<int>(options.Number("quality", PictureFile{}.quality))});
        } else {
            atlases_[folder].push_back({options.Text("name"), picture, piece.drawing.size, options.Numbers("slice"),
                                        options.Text("trim", "true") == "true"});
        }
    }

    Plan& plan_;
    svg::Studio studio_;
    // Keyed by the whole relative folder, so a folder inside another gets an atlas of its own.
    std::map<std::string, std::vector<Sprite>> atlases_;
};

void PlanSprites(Plan& plan) {
    const fs::path art = plan.sources() / "art";
    Collector collector(plan);
    for (const fs::path& file : ListFiles(art)) {
        const fs::path relative = file.lexically_relative(art);
        // Files at the top are the tables of concerns that draw in C++.
        if (!relative.has_parent_path() || *relative.begin() == "parts") continue;
        // Errors from deep inside a drawing do not know their file, so its path is put in front.
        try {
            collector.Take(file, relative.parent_path());
        } catch (const std::exception& error) {
            throw std::runtime_error(relative.string() + ": " + error.what());
        }
    }
    collector.AddAtlases();
}

const Concern sprites("sprites", PlanSprites);

}  // namespace
}  // namespace gorvex::baker
