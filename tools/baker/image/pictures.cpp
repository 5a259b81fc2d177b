/*
 * Plans the jobs that draw pictures and those that encode them for the game. A picture job leaves
 * a lossless PNG under one fixed name in its folder; texture and bundle jobs take such jobs as
 * inputs, load them with InputPicture and pass them to Encode.
 */
#include "image/pictures.h"

#include <cmath>

namespace gorvex::baker {
namespace {

// Shared by AddPicture, which writes it, and InputPicture, which reads it.
constexpr const char* pictureName = "picture.png";

// Covers how a picture is encoded, not what it shows; the picture itself goes in as an input of
// the job.
Key EncodingKey(Plan& plan, const PictureFile& file) {
    return plan.Code("image/pictures.cpp").With(file.name).With(file.quality);
}

void Encode(Image image, const PictureFile& file, const fs::path& to) {
    // A name may contain folders, which have to exist before the file is written.
    fs::create_directories(to.parent_path());
    if (file.name.ends_with(".jpg")) {
        WriteJpeg(to, image, file.quality);
    } else {
        // Needed for PNG alone, since a JPEG has no alpha.
        image.Bleed();
        WritePng(to, image);
    }
}

}  // namespace

JobRef AddPicture(Plan& plan, const std::string& name, const Key& key, std::function<Image()> draw) {
    return plan.Add({
        .name = name,
        .key = key.With(plan.Code("image/image.cpp")).With(plan.Code("image/codecs.cpp")),
        .make = [draw = std::move(draw)](const Bench& bench) { WritePng(bench.folder / pictureName, draw()); },
    });
}

JobRef AddSvgPicture(Plan& plan, const std::string& name, const std::string& document, Size size, double density) {
    // A width of 33.3 units at density 2 is 66.6 and becomes 67 pixels. The key takes these
    // rounded sizes, so density needs no place of its own in it.
    const int width = static_cast<int>(std::lround(size.width * density));
    const int height = static_cast<int>(std::lround(size.height * density));
    return AddPicture(plan, name, Key(document).With(width).With(height),
                      [=] { return RenderSvg(document, width, height); });
}

Image InputPicture(const Bench& bench, size_t index) {
    return ReadPng(bench.inputs.at(index) / pictureName);
}

void AddTexture(Plan& plan, const PictureFile& file) {
    const std::string output = "textures/" + file.name;
    plan.Add({
        .name = output,
        .outputs = {output},
        .key = EncodingKey(plan, file),
        .inputs = {file.picture},
        .make = [=](const Bench& bench) { Encode(InputPicture(bench, 0), file, bench.folder / output); },
    });
}

void AddBundle(Plan& plan, const std::string& name, const std::vector<PictureFile>& entries) {
    const std::string output = "bundles/" + name + ".zip";
    Job job{.name = output, .outputs = {output}, .key = plan.Code("core/files.cpp")};
    for (const PictureFile& entry : entries) {
        job.key = job.key.With(EncodingKey(plan, entry));
        // Keeps inputs in step with entries, since the job looks up both by the same index.
        job.inputs.push_back(entry.picture);
    }
    job.make = [=](const Bench& bench) {
        std::vector<ZipEntry> files;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Encoded files are made in the scratch folder, so just the zip lands among the
            // outputs. The entry's name is also its path in the zip.
            files.push_back({entries[i].name, bench.scratch / entries[i].name});
            Encode(InputPicture(bench, i), entries[i], files.back().file);
        }
        WriteZip(bench.folder / output, files);
    };
    plan.Add(std::move(job));
}

}  // namespace gorvex::baker
