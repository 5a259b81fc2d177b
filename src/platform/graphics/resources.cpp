#include "platform/graphics/resources.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/graphics/texture_backing.h"

namespace gorvex::Resources {
namespace {

namespace fs = std::filesystem;

template <class T>
using Shelf = std::map<std::string, std::shared_ptr<T>, std::less<>>;

PerRun<Shelf<Atlas>> atlases;
PerRun<Shelf<Texture>> textures;

template <class T>
std::shared_ptr<T> Fetch(Shelf<T>& shelf, std::string_view name, std::shared_ptr<T> (*read)(std::string_view)) {
    const auto found = shelf.find(name);
    return found != shelf.end() ? found->second : shelf.emplace(name, read(name)).first->second;
}

// Some names come from saves and servers, so none may lead out of its folder.
fs::path Locate(std::string_view folder, std::string_view name, std::initializer_list<std::string_view> endings) {
    if (name.find("..") == std::string_view::npos) {
        for (const std::string_view ending : endings) {
            fs::path path = Device::current().assetsPath() / fmt::format("{}/{}{}", folder, name, ending);
            if (Files::Exists(path)) return path;
        }
    }
    throw std::invalid_argument(fmt::format("there is no \"{}\" among the {}", name, folder));
}

Vec2 ReadPair(const nlohmann::json& numbers, size_t first = 0) {
    return {numbers.at(first).get<float>(), numbers.at(first + 1).get<float>()};
}

Rect ReadRect(const nlohmann::json& numbers) {
    return {ReadPair(numbers), ReadPair(numbers) + ReadPair(numbers, 2)};
}

AtlasSprite ReadSprite(const nlohmann::json& row, Vec2 pixels) {
    const Rect rect = ReadRect(row.at("rect"));
    AtlasSprite sprite{
        .name = row.at("name"), .size = ReadPair(row.at("size")), .uv = {rect.min / pixels, rect.max / pixels}};
    sprite.trim = row.contains("trim") ? ReadRect(row["trim"]) : Rect{.max = sprite.size};
    if (row.contains("slice")) {
        const auto [left, top, right, bottom] = row["slice"].get<std::array<float, 4>>();
        sprite.slice = {left, top, right, bottom};
    }
    return sprite;
}

// The texels a unit of most of the sheet, by area. Glows are baked coarser than the rest and sliced borders stretch, so
// the densest sprite says little.
float DensityOf(const std::vector<AtlasSprite>& sprites, Vec2 pixels) {
    std::vector<std::pair<float, float>> densities;  // and areas in texels
    float area = 0;
    for (const AtlasSprite& sprite : sprites) {
        const Vec2 texels = sprite.uv.size() * pixels, units = sprite.trim.size();
        if (units.x <= 0 || texels.x <= 0) continue;
        densities.emplace_back(texels.x / units.x, texels.x * texels.y);
        area += texels.x * texels.y;
    }
    std::ranges::sort(densities);
    for (const auto& [density, part] : densities) {
        // Art is baked at this density unless it says otherwise; a sheet with finer parts keeps it for the rest.
        constexpr float bakedDensity = 2;
        if ((area -= 2 * part) <= 0) return std::min(density, bakedDensity);
    }
    return 0;
}

// The popups are drawn larger than their sprites' sizes, by their own scales, and come and go too quickly to be
// read again: they keep every texel until whoever shows one tells its scale.
bool IsDrawnLarger(std::string_view name) {
    return name.starts_with("Popup");
}

AtlasPtr ReadAtlas(std::string_view name) {
    const fs::path path = Locate("atlases", name, {".json"});
    const auto description = nlohmann::json::parse(Files::ReadText(path));
    const Vec2 pixels = ReadPair(description.at("pixels"));
    std::vector<AtlasSprite> sprites;
    for (const auto& row : description.at("sprites")) sprites.push_back(ReadSprite(row, pixels));
    TexturePtr texture = Texture::FromFile(path.parent_path() / description.at("image").get<std::string>(), 2,
                                           DensityOf(sprites, pixels));
    if (IsDrawnLarger(name)) texture->backing().largestScale = 0;
    return std::make_shared<Atlas>(std::string(name), std::move(texture), std::move(sprites));
}

// The pictures at the top of the folder are backdrops; portraits and paintings, in folders of their own, are drawn
// at several sizes and keep every texel.
TexturePtr ReadTexture(std::string_view name) {
    const fs::path path = Locate("textures", name, {".png", ".jpg"});
    return name.find('/') == std::string_view::npos ? Texture::BackdropFromFile(path) : Texture::FromFile(path);
}

}  // namespace

AtlasPtr LoadAtlas(std::string_view name) {
    return Fetch(*atlases, name, ReadAtlas);
}

TexturePtr LoadTexture(std::string_view name) {
    return Fetch(*textures, name, ReadTexture);
}

void ReleaseUnused() {
    const auto isUnused = [](const auto& entry) { return entry.second.use_count() == 1; };
    std::erase_if(*atlases, isUnused);
    std::erase_if(*textures, isUnused);
}

}  // namespace gorvex::Resources
