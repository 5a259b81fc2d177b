/*
 * Builds the triangles that show a stretched sprite, a texture or a plain rectangle. For a sprite,
 * Cut works out the cut lines of one axis at a time, and Sprite::Draw crosses columns with rows
 * into a grid of at most nine cells, sent to the list in one call. The setters go through Resolve,
 * which refreshes the pointers into the atlas that Draw reads. A round picture becomes a fan with
 * a soft rim instead of a quad.
 */
#include "platform/ui/sprite.h"

#include <array>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace gorvex {
namespace {

constexpr Color pressedShade = Color::Grey(0.72f);
constexpr Color disabledShade = Color::Grey(0.45f);
constexpr int ellipseCorners = 64;

// One direction of a sprite, in units from its left or top.
struct Axis {
    // The borders are widths, the end one measured back from the far side; trimFrom and trimTo are
    // positions.
    float natural;
    float startBorder;
    float endBorder;
    float trimFrom;
    float trimTo;

    bool isSliced() const { return startBorder + endBorder > 0; }
};

// The lines along which a sprite is cut: where each falls as a share of the widget, and of the sprite's pixels.
struct Cuts {
    // Four is the most there can be: the two ends of the trim and the two borders.
    std::array<float, 4> widget{};
    std::array<float, 4> pixels{};
    int count = 0;
};

// Borders keep their size times the scale, and the middle takes the rest. A sprite 100 long with
// borders of 20, drawn 300 long at scale 1, is cut at 0, 20, 280 and 300. Drawn 30 long, the scale
// drops to 0.75, so that the borders of 15 just meet.
Cuts Cut(const Axis& axis, float length, float borderScale) {
    const float borders = axis.startBorder + axis.endBorder;
    const float scale = axis.isSliced() ? std::min(borderScale, length / borders) : 1;
    const float middleEnd = axis.natural - axis.endBorder;
    const auto place = [&](float at) {
        if (at <= axis.startBorder) return at * scale;
        if (at >= middleEnd) return length - (axis.natural - at) * scale;
        // Reached only strictly between the borders, so the divisor is above 0. Without borders
        // this is a plain stretch.
        return axis.startBorder * scale +
               (at - axis.startBorder) / (axis.natural - borders) * (length - borders * scale);
    };
    Cuts cuts;
    const auto add = [&](float at, float placed) {
        cuts.widget[cuts.count] = placed / length;
        cuts.pixels[cuts.count++] = (at - axis.trimFrom) / (axis.trimTo - axis.trimFrom);
    };
    // A border on or beyond the edge of the trim adds no cut, which would give an empty strip or a
    // share outside the pixels. The cuts must be added in rising order, as Draw joins neighbours.
    const auto isInside = [&](float at) { return at > axis.trimFrom && at < axis.trimTo; };
    add(axis.trimFrom, place(axis.trimFrom));
    if (isInside(axis.startBorder)) add(axis.startBorder, axis.startBorder * scale);
    if (isInside(middleEnd)) add(middleEnd, length - axis.endBorder * scale);
    add(axis.trimTo, place(axis.trimTo));
    return cuts;
}

}  // namespace

void Sprite::SetAtlas(AtlasPtr atlas) {
    atlas_ = std::move(atlas);
    Resolve();
}

void Sprite::SetSpriteName(std::string name) {
    if (name == spriteName_) return;
    spriteName_ = std::move(name);
    Resolve();
}

void Sprite::SetLook(Look look) {
    if (std::exchange(look_, look) != look) Resolve();
}

void Sprite::Resolve() {
    // Both pointers lead into atlas_, so they are looked up again whenever the atlas, the name or
    // the look changes. A missing variant stays null, which tells Draw to darken the sprite.
    sprite_ = atlas_ ? atlas_->Find(spriteName_) : nullptr;
    const bool wantsVariant = sprite_ && look_ != Look::Normal;
    variant_ = wantsVariant ? atlas_->Find(spriteName_ + (look_ == Look::Pressed ? "_pressed" : "_disabled")) : nullptr;
}

Vec2 Sprite::naturalSize() const {
    return sprite_ ? sprite_->size : Vec2{0, 0};
}

void Sprite::Draw(DrawList& list, Color tint) {
    const Rect box = localRect();
    const Vec2 extent = box.size();
    if (!sprite_ || !atlas_->texture || extent.x <= 0 || extent.y <= 0) return;
    const AtlasSprite& shown = variant_ ? *variant_ : *sprite_;
    // With the check above, this keeps Cut from dividing by a zero length or a zero trim.
    if (shown.trim.size().x <= 0 || shown.trim.size().y <= 0) return;
    if (!variant_ && look_ != Look::Normal) tint = tint * (look_ == Look::Pressed ? pressedShade : disabledShade);

    // A sprite that is sliced one way only keeps the proportions of its ends.
    const Axis across{shown.size.x, shown.slice.left, shown.slice.right, shown.trim.min.x, shown.trim.max.x};
    const Axis down{shown.size.y, shown.slice.top, shown.slice.bottom, shown.trim.min.y, shown.trim.max.y};
    // Sliced across only, a sprite 40 high that is drawn 80 high gets a border scale of 2, so its
    // ends grow twice as wide too.
    const Cuts columns = Cut(across, extent.x, down.isSliced() ? 1 : extent.y / shown.size.y);
    const Cuts rows = Cut(down, extent.y, across.isSliced() ? 1 : extent.x / shown.size.x);

    const Affine& pose = node().pose();
    const uint32_t rgba = Pack(tint);
    std::array<Vertex, 16> vertices;
    std::array<int, 54> indices;
    int vertexCount = 0;
    size_t indexCount = 0;
    for (int row = 0; row < rows.count; ++row) {
        for (int column = 0; column < columns.count; ++column) {
            // Rows count from the top but the box from the bottom, hence 1 minus the row's share.
            // A flip mirrors the positions alone; the uvs stay with their cuts.
            const Vec2 share{flipX ? 1 - columns.widget[column] : columns.widget[column],
                             flipY ? rows.widget[row] : 1 - rows.widget[row]};
            const Vec2 uv = shown.uv.min + Vec2{columns.pixels[column], rows.pixels[row]} * shown.uv.size();
            const int here = vertexCount++;
            vertices[here] = {pose.Flat(box.min + share * extent), rgba, uv};
            if (row == 0 || column == 0) continue;
            // Vertices are stored row by row, so the one above lies a full row of columns back.
            // Each vertex past the first row and column closes the cell between it and its
            // neighbours above and to the left.
            const int above = here - columns.count;
            for (const int corner : {above - 1, above, here, above - 1, here, here - 1}) indices[indexCount++] = corner;
        }
    }
    list.AddTriangles(atlas_->texture, std::span(vertices).first(vertexCount), std::span(indices).first(indexCount),
                      blend);
}

Vec2 Picture::naturalSize() const {
    return texture ? texture->size() * uv.size() : Vec2{0, 0};
}

void Picture::Draw(DrawList& list, Color tint) {
    const Rect box = localRect();
    if (!texture || box.size().x <= 0 || box.size().y <= 0) return;
    const Affine& pose = node().pose();
    if (!round) return list.AddQuad(texture, pose, box, uv, tint, blend);

    // A fan, and around it a ring of one pixel that fades out.
    const float radiusInPixels = box.size().x / 2 * glm::length(pose.x) * list.pixelsPerUnit;
    // A radius of 50 pixels gives 0.98. At one pixel or less the share is 0, never negative, and
    // the whole ellipse fades from its centre.
    const float solidShare = 1 - 1 / std::max(radiusInPixels, 1.f);
    const auto vertexAt = [&](Vec2 direction, Color color) {
        return Vertex{pose.Flat(box.centre() + direction * box.size() * 0.5f), Pack(color),
                      uv.centre() + Vec2{direction.x, -direction.y} * uv.size() * 0.5f};
    };
    std::vector<Vertex> vertices{vertexAt({0, 0}, tint)};
    std::vector<int> indices;
    for (int corner = 0; corner < ellipseCorners; ++corner) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(corner) / ellipseCorners;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        vertices.push_back(vertexAt(direction * solidShare, tint));
        vertices.push_back(vertexAt(direction, tint.WithAlpha(0)));
        // Vertex 0 is the centre, and corner k has its inner vertex at 1 + 2k and its clear one
        // right after. The remainder joins the last corner to the first.
        const int inner = 1 + 2 * corner;
        const int next = 1 + 2 * ((corner + 1) % ellipseCorners);
        indices.insert(indices.end(), {0, inner, next, inner, inner + 1, next + 1, inner, next + 1, next});
    }
    list.AddTriangles(texture, vertices, indices, blend);
}

void Fill::Draw(DrawList& list, Color tint) {
    list.AddQuad(nullptr, node().pose(), localRect(), {}, tint);
}

}  // namespace gorvex
