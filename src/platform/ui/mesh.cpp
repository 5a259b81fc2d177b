/*
 * Turns geometry in the scene into flat triangles for the draw list. A Mesh looks for a Camera
 * among its parents and projects its vertices through it, or drops the depth if there is none.
 * MaskedPicture draws its box as a grid and carries the mask in the alpha of the corners.
 */
#include "platform/ui/mesh.h"

#include <cmath>
#include <stdexcept>

#include <glm/trigonometric.hpp>

#include "platform/graphics/texture_backing.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr float nearestDistance = 0.3f;
// The renderers take one texture at a time, so a mask becomes the alpha of the corners of a fine grid.
constexpr int maskCells = 48;

float MaskAlpha(const TexturePtr& mask, Vec2 place) {
    if (!mask) return 1;
    const Texels& texels = mask->backing().Decoded();
    if (texels.empty()) return 1;
    const Image& image = texels.front();
    const auto x = std::lround(place.x * static_cast<float>(image.width - 1));
    // Places count from the bottom and image rows from the top: a y of 1 reads row 0.
    const auto y = std::lround((1 - place.y) * static_cast<float>(image.height - 1));
    return static_cast<float>(image.rgba[(y * image.width + x) * 4 + 3]) / 255;
}

}  // namespace

std::optional<Camera::Projection> Camera::Project(Vec3 world) const {
    const Vec3 seen = node().ToLocal(world) - eye;
    if (seen.z < nearestDistance) return std::nullopt;
    // With a field of 90 degrees and a view 10 high, a point at depth 5 is drawn at scale 1 and
    // one at depth 10 at 0.5. The limit above keeps the division away from 0.
    const float scale = World::current().viewSize().y / 2 / std::tan(glm::radians(fieldOfView) / 2) / seen.z;
    return Projection{Vec2(node().position()) + Vec2(seen) * scale, scale};
}

void Mesh::Clear() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
}

void Mesh::SetQuad(const Atlas& atlas, std::string_view spriteName, float height) {
    const AtlasSprite* sprite = atlas.Find(spriteName);
    if (!sprite) throw std::invalid_argument("unknown sprite " + std::string(spriteName));
    // height is that of the whole sprite, of which the quad covers only the trim: 100 by 150 out
    // of a sprite 200 high, at height 2, gives 1 by 1.5.
    const Vec2 half = sprite->trim.size() * (height / sprite->size.y / 2);
    const Rect& uv = sprite->uv;
    texture = atlas.texture;
    vertices = {{-half.x, half.y, 0}, {half.x, half.y, 0}, {-half.x, -half.y, 0}, {half.x, -half.y, 0}};
    uvs = {uv.min, {uv.max.x, uv.min.y}, {uv.min.x, uv.max.y}, uv.max};
    colors.clear();
    triangles = {0, 1, 2, 2, 1, 3};
}

void Mesh::Draw(DrawList& list, Color tint) {
    if (triangles.empty()) return;
    const Ref<Camera> camera = node().GetInParents<Camera>();
    std::vector<Vertex> drawn;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 world = node().ToWorld(vertices[i]);
        const auto seen = camera ? camera->Project(world) : Camera::Projection{Vec2(world), 1};
        // Triangles are not clipped here, so one vertex too near the camera drops the whole mesh.
        if (!seen) return;
        drawn.push_back(
            {seen->position, Pack(colors.empty() ? tint : colors.at(i) * tint), uvs.empty() ? Vec2{0, 0} : uvs.at(i)});
    }
    list.AddTriangles(texture, drawn, triangles, blend);
}

void MaskedPicture::Draw(DrawList& list, Color tint) {
    if (!material) return Picture::Draw(list, tint);
    if (!material->mainTex) return;

    const Rect box = localRect();
    std::vector<Vertex> corners;
    std::vector<int> indices;
    for (int row = 0; row <= maskCells; ++row) {
        for (int column = 0; column <= maskCells; ++column) {
            const Vec2 place = Vec2{column, row} / static_cast<float>(maskCells);
            const Vec2 shown = material->offset + material->scale * place;
            // Only the alpha of the tint is used, and the mask ignores the material's offset and
            // scale.
            const Color corner = material->mainColor.WithAlpha(tint.a * MaskAlpha(material->maskTex, place));
            corners.push_back({node().pose().Flat(box.min + box.size() * place), Pack(corner), {shown.x, 1 - shown.y}});
            if (row == 0 || column == 0) continue;
            const int own = static_cast<int>(corners.size()) - 1;
            const int below = own - maskCells - 1;
            // With 49 corners a row, corner 50 closes the cell of 0, 1, 49 and 50.
            indices.insert(indices.end(), {below - 1, below, own - 1, own - 1, below, own});
        }
    }
    list.AddTriangles(material->mainTex, corners, indices, blend);
}

}  // namespace gorvex
