/*
 * Collects the characters that the controls' texts contain and bakes just those, with plain ASCII,
 * into one texture. Ask only notes characters; Refresh does the work, and only when the set has
 * grown. Until something has been asked for, ImGui's built-in font serves and no font file is
 * read.
 */
#include "platform/ui/debug_font.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/files.h"

namespace gorvex {
namespace {

// The layout is stretched over the screen, so the letters are drawn larger than they are laid out.
constexpr float oversize = 3;

Bytes ReadFontFile() {
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("M PLUS 1:lang=ja")), FcPatternDestroy);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
    FcChar8* path = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &path) != FcResultMatch) {
        throw std::runtime_error("there is no font for the debug controls");
    }
    // The path belongs to the pattern, so the file is read while the pattern still lives.
    return Files::Read(reinterpret_cast<const char*>(path));
}

TexturePtr Bake(ImFontAtlas& atlas) {
    Image image;
    uint8_t* pixels = nullptr;
    atlas.GetTexDataAsRGBA32(&pixels, &image.width, &image.height);
    image.rgba.assign(pixels, pixels + static_cast<ptrdiff_t>(image.width) * image.height * Image::channels);
    // Frees ImGui's pixels, so they must have been copied by now.
    atlas.ClearTexData();
    return Texture::FromImage(std::move(image));
}

}  // namespace

void DebugFont::Ask(const std::string& text) {
    const char* const end = text.data() + text.size();
    for (const char* next = text.data(); next < end;) {
        unsigned character = 0;
        // A step of at least one byte keeps the loop from standing still.
        next += std::max(ImTextCharFromUtf8(&character, next, end), 1);
        if (character >= ' ') characters_.insert(character);
    }
}

void DebugFont::Refresh(ImFontAtlas& atlas) {
    // Characters are never removed, so an equal count means an equal set.
    if (texture_ && builtCharacters_ == characters_.size()) return;
    builtCharacters_ = characters_.size();

    std::vector<ImWchar> ranges{' ', '~'};
    // Each character is a range whose first and last are the same: あ adds 0x3042 twice.
    for (const unsigned character : characters_) ranges.insert(ranges.end(), 2, static_cast<ImWchar>(character));
    ranges.push_back(0);
    ImFontConfig config;
    // 54 pixels, which the scale of a third at the end brings back to 18 units.
    config.SizePixels = size * oversize;
    config.OversampleH = 1;
    config.GlyphRanges = ranges.data();

    if (file_.empty() && !characters_.empty()) file_ = ReadFontFile();
    atlas.Clear();
    atlas.TexGlyphPadding = 2;
    atlas.Flags = ImFontAtlasFlags_NoBakedLines | ImFontAtlasFlags_NoMouseCursors;
    ImFont* font = nullptr;
    if (file_.empty()) {
        font = atlas.AddFontDefault(&config);
    } else {
        // file_ serves later builds too, so the atlas must not free it.
        config.FontDataOwnedByAtlas = false;
        font = atlas.AddFontFromMemoryTTF(file_.data(), static_cast<int>(file_.size()), config.SizePixels, &config);
    }
    texture_ = Bake(atlas);
    font->Scale = 1 / oversize;
}

}  // namespace gorvex
